#include "worksheets/frmpurinto.h"

#include "shell/modules.h"
#include "shell/outputfile.h"
#include "shell/seams.h"
#include "shell/topics.h"
#include "shell/wholefile.h"
#include "worksheets/layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>

namespace m6 {

namespace {

Frmpurinto::Dialogs& dialogs() {
    static Frmpurinto::Dialogs d;
    return d;
}

constexpr int kPreviewWidth = 300;
const QString kTitle = QStringLiteral("プリントを作る");

worksheets::PrintOutcome printThroughModule(QWidget* parent, const QString& docName,
                                            const worksheets::PagePainter& paint) {
    auto print = reinterpret_cast<M6PrintPages>(resolve_module(
        QStringLiteral("m6print"), "m6_print_pages", QStringLiteral(M6_PRINT_MODULE_BUILD_PATH)));
    if (print != nullptr)
        return print(parent, docName, paint);
    return worksheets::PrintOutcome{
        worksheets::PrintResult::Failed,
        QStringLiteral("いんさつの部品（m6print）が読みこめません。 / The printing module "
                       "(m6print) cannot be loaded.")};
}

} // namespace

void Frmpurinto::setDialogs(const Dialogs& d) {
    dialogs() = d;
}

Frmpurinto::Frmpurinto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmpurinto"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    cmbtopic_ = new QComboBox(this);
    cmbtopic_->setObjectName(QStringLiteral("cmbtopic"));
    cmbtopic_->setAccessibleName(QStringLiteral("もんだい"));
    for (const Topic& t : topics())
        if (worksheets::printable_topic(t.number))
            cmbtopic_->addItem(t.title, t.number);

    cmbkazu_ = new QComboBox(this);
    cmbkazu_->setObjectName(QStringLiteral("cmbkazu"));
    cmbkazu_->setAccessibleName(QStringLiteral("１まいの問題の数"));
    for (const int n : {10, 20, 30})
        cmbkazu_->addItem(QString::number(n), n);
    cmbkazu_->setCurrentIndex(cmbkazu_->findData(worksheets::kDefaultCount));

    spnmaisu_ = new QSpinBox(this);
    spnmaisu_->setObjectName(QStringLiteral("spnmaisu"));
    spnmaisu_->setAccessibleName(QStringLiteral("まい数"));
    spnmaisu_->setRange(worksheets::kMinCopies, worksheets::kMaxCopies);
    spnmaisu_->setValue(1);

    chkkotae_ = new QCheckBox(QStringLiteral("こたえをつける"), this);
    chkkotae_->setObjectName(QStringLiteral("chkkotae"));
    chkkotae_->setAccessibleName(QStringLiteral("こたえをつける"));
    chkkotae_->setChecked(true);

    chkitiran_ = new QCheckBox(QStringLiteral("こたえ一覧にまとめる"), this);
    chkitiran_->setObjectName(QStringLiteral("chkitiran"));
    chkitiran_->setAccessibleName(QStringLiteral("こたえ一覧にまとめる"));
    chkitiran_->setAccessibleDescription(
        QStringLiteral("すべてのプリントのこたえを、少ないページにまとめます"));

    lblmihon_ = new QLabel(this);
    lblmihon_->setObjectName(QStringLiteral("lblmihon"));
    lblmihon_->setAccessibleName(QStringLiteral("１ページ目の見本"));
    lblmihon_->setFrameShape(QFrame::Box);
    lblmihon_->setAlignment(Qt::AlignCenter);

    cmdmae_ = new QPushButton(QStringLiteral("前のページ"), this);
    cmdmae_->setObjectName(QStringLiteral("cmdmae"));
    cmdmae_->setAccessibleName(QStringLiteral("前のページ"));
    cmdtugi_ = new QPushButton(QStringLiteral("次のページ"), this);
    cmdtugi_->setObjectName(QStringLiteral("cmdtugi"));
    cmdtugi_->setAccessibleName(QStringLiteral("次のページ"));
    lblpeji_ = new QLabel(this);
    lblpeji_->setObjectName(QStringLiteral("lblpeji"));
    lblpeji_->setAccessibleName(QStringLiteral("見ているページ"));
    lblpeji_->setAlignment(Qt::AlignCenter);

    lbljoutai_ = new QLabel(this);
    lbljoutai_->setObjectName(QStringLiteral("lbljoutai"));
    lbljoutai_->setAccessibleName(QStringLiteral("ようす"));
    lbljoutai_->setWordWrap(true);

    cmdpdf_ = new QPushButton(QStringLiteral("PDFに保存"), this);
    cmdpdf_->setObjectName(QStringLiteral("cmdpdf"));
    cmdpdf_->setAccessibleName(QStringLiteral("PDFに保存"));
    cmdinsatu_ = new QPushButton(QStringLiteral("いんさつ"), this);
    cmdinsatu_->setObjectName(QStringLiteral("cmdinsatu"));
    cmdinsatu_->setAccessibleName(QStringLiteral("いんさつ"));
    cmdtojiru_ = new QPushButton(QStringLiteral("とじる"), this);
    cmdtojiru_->setObjectName(QStringLiteral("cmdtojiru"));
    cmdtojiru_->setAccessibleName(QStringLiteral("とじる"));
    cmdpdf_->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("もんだい"), cmbtopic_);
    form->addRow(QStringLiteral("１まいの問題の数"), cmbkazu_);
    form->addRow(QStringLiteral("まい数"), spnmaisu_);
    form->addRow(QString(), chkkotae_);
    form->addRow(QString(), chkitiran_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdpdf_);
    buttons->addWidget(cmdinsatu_);
    buttons->addStretch();
    buttons->addWidget(cmdtojiru_);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(lbljoutai_);
    left->addStretch();
    left->addLayout(buttons);
    auto* pager = new QHBoxLayout;
    pager->addWidget(cmdmae_);
    pager->addWidget(lblpeji_, 1);
    pager->addWidget(cmdtugi_);
    auto* preview = new QVBoxLayout;
    preview->addWidget(lblmihon_);
    preview->addLayout(pager);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(preview);

    // One seed for the window's life, so what is saved or printed is what
    // the preview shows; a run started with --seed keeps its seed here too.
    seed_ = seams().fixedSeed().value_or(worksheets::new_seed());

    connect(cmbtopic_, &QComboBox::currentIndexChanged, this, &Frmpurinto::remake);
    connect(cmbkazu_, &QComboBox::currentIndexChanged, this, &Frmpurinto::remake);
    connect(spnmaisu_, &QSpinBox::valueChanged, this, &Frmpurinto::remake);
    connect(chkkotae_, &QCheckBox::toggled, this, &Frmpurinto::remake);
    connect(chkitiran_, &QCheckBox::toggled, this, &Frmpurinto::remake);
    connect(cmdmae_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(cmdtugi_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(cmdpdf_, &QPushButton::clicked, this, &Frmpurinto::cmdpdf_Click);
    connect(cmdinsatu_, &QPushButton::clicked, this, &Frmpurinto::cmdinsatu_Click);
    connect(cmdtojiru_, &QPushButton::clicked, this, &QDialog::close);
    remake();
}

worksheets::Request Frmpurinto::request() const {
    worksheets::Request r;
    r.topic = cmbtopic_->currentData().toInt();
    r.count = cmbkazu_->currentData().toInt();
    r.copies = spnmaisu_->value();
    r.key = chkkotae_->isChecked();
    r.answerList = r.key && chkitiran_->isChecked();
    r.seed = seed_;
    return r;
}

void Frmpurinto::remake() {
    chkitiran_->setEnabled(chkkotae_->isChecked());
    const worksheets::BuildResult built = worksheets::build(request());
    sheets_ = built.sheets;
    const bool ok = sheets_.has_value();
    cmdpdf_->setEnabled(ok);
    cmdinsatu_->setEnabled(ok);
    if (!ok) {
        pages_ = 0;
        showPage(0);
        lbljoutai_->setText(built.error);
        // A request that cannot be met is told beside the options it is
        // about; a problem set that cannot be used, once per problem, not
        // again on every change of the options.
        if (!built.refused && shownError_ != built.error) {
            shownError_ = built.error;
            seams().message(this, built.error, kTitle, MsgButtons::Ok, MsgIcon::Warning);
        }
        return;
    }
    shownError_.clear();
    pages_ = static_cast<int>(worksheets::paginate(*sheets_).size());
    lbljoutai_->setText(QStringLiteral("%1 ページ（seed %2）").arg(pages_).arg(seed_));
    showPage(page_);
}

void Frmpurinto::showPage(int page) {
    page_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    cmdmae_->setEnabled(sheets_ && page_ > 0);
    cmdtugi_->setEnabled(sheets_ && page_ + 1 < pages_);
    if (!sheets_) {
        lblmihon_->clear();
        lblpeji_->clear();
        return;
    }
    const QVector<worksheets::Page> pages = worksheets::paginate(*sheets_);
    const worksheets::Page& shown = pages.at(page_);
    const QString what = shown.kind == worksheets::PageKind::Sheet
                             ? QStringLiteral("プリント %1").arg(shown.sheet + 1)
                         : shown.kind == worksheets::PageKind::Key
                             ? QStringLiteral("こたえ %1").arg(shown.sheet + 1)
                             : QStringLiteral("こたえ一覧");
    lblpeji_->setText(QStringLiteral("%1 / %2 ページ（%3）").arg(page_ + 1).arg(pages_).arg(what));
    lblmihon_->setPixmap(
        QPixmap::fromImage(worksheets::page_image(*sheets_, page_, kPreviewWidth)));
    lblmihon_->setAccessibleDescription(lblpeji_->text());
}

void Frmpurinto::cmdpdf_Click() {
    if (!sheets_)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = seams().chooseSaveFile(
        this, QStringLiteral("PDFに保存"), QDir(folder).filePath(QStringLiteral("purinto.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    if (const auto refused = output_refusal(path, OutputKind::Pdf)) {
        lbljoutai_->setText(QStringLiteral("保存しませんでした。"));
        seams().message(this, refused->japanese, kTitle, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (write_whole_file(path, worksheets::pdf_bytes(*sheets_)) != WholeFileError::None) {
        lbljoutai_->setText(QStringLiteral("保存できませんでした。"));
        seams().message(
            this,
            QStringLiteral("「%1」に保存できませんでした。\rほかの場所をえらんでください。")
                .arg(shown),
            kTitle, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    lbljoutai_->setText(QStringLiteral("保存しました: %1").arg(shown));
}

void Frmpurinto::cmdinsatu_Click() {
    if (!sheets_)
        return;
    const worksheets::Worksheets w = *sheets_;
    const worksheets::PagePainter paint = [w](QPainter& p, const worksheets::PrintSurface& surface,
                                              const std::function<bool()>& newPage) {
        // A4 as designed, shrunk only where the printer's paper or margins
        // would cut it.
        const QTransform place =
            worksheets::fit_page(surface.paper, surface.printable) *
            QTransform::fromScale(surface.unitsPerPoint, surface.unitsPerPoint);
        return worksheets::paint_pages(p, w, place, newPage);
    };
    const worksheets::PrintOutcome r = dialogs().print ? dialogs().print(this, w.title, paint)
                                                       : printThroughModule(this, w.title, paint);
    switch (r.result) {
    case worksheets::PrintResult::Printed:
        lbljoutai_->setText(QStringLiteral("いんさつしました。"));
        break;
    case worksheets::PrintResult::Cancelled:
        break;
    case worksheets::PrintResult::Failed: {
        const QString why =
            r.why.isEmpty() ? QStringLiteral("プリンターから理由は知らされていません。") : r.why;
        lbljoutai_->setText(QStringLiteral("いんさつできませんでした。%1").arg(why));
        seams().message(this,
                        QStringLiteral("いんさつできませんでした。\r%1\rプリンターの電源と用紙、"
                                       "えらんだプリンターを確かめてください。")
                            .arg(why),
                        kTitle, MsgButtons::Ok, MsgIcon::Warning);
        break;
    }
    }
}

} // namespace m6
