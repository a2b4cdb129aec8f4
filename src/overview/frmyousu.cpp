#include "overview/frmyousu.h"

#include "overview/csvexport.h"
#include "overview/pdfreport.h"
#include "overview/progresschart.h"
#include "overview/tablemodel.h"
#include "shell/fonts.h"
#include "shell/outputfile.h"
#include "shell/paths.h"
#include "shell/seams.h"
#include "shell/style.h"
#include "shell/topics.h"
#include "shell/wholefile.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace m6::overview {

namespace {
const QString kTitle = QStringLiteral("クラスのようす");

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("…")));
    return b;
}
} // namespace

Frmyousu::Frmyousu(const QStringList& folders, QWidget* parent)
    : QMainWindow(parent), folders_(folders) {
    setObjectName(QStringLiteral("frmyousu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(paths::resource(QStringLiteral("pictures/mizumo6.svg"))));
    if (folders_.isEmpty())
        folders_ << paths::dataDir();

    // A teacher's window: most of the screen, its text growing with it.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    setFont(design_font(kGothic, std::max(9.0, 9.0 * avail.height() / 768.0)));

    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("frmyousu_client"));
    setCentralWidget(form);
    auto* layout = new QVBoxLayout(form);

    auto* top = new QHBoxLayout;
    lblfolder_ = new QLabel(form);
    lblfolder_->setObjectName(QStringLiteral("lblfolder"));
    lblfolder_->setWordWrap(true);
    lblfolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdfolder_ = button(QStringLiteral("フォルダを加える(&A)…"), QStringLiteral("cmdfolder"), form);
    cmdfolder_->setToolTip(
        QStringLiteral("ほかのコンピューターの成績のフォルダもいっしょに見ます。"));
    top->addWidget(lblfolder_, 1);
    top->addWidget(cmdfolder_);
    layout->addLayout(top);

    lblmondai_ = new QLabel(form);
    lblmondai_->setObjectName(QStringLiteral("lblmondai"));
    lblmondai_->setWordWrap(true);
    lblmondai_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Dark red on the window's light background: well over 3:1.
    set_text_colour(lblmondai_, QColor(150, 0, 0));
    layout->addWidget(lblmondai_);

    auto* split = new QSplitter(Qt::Vertical, form);
    split->setObjectName(QStringLiteral("splyousu"));
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    tblkurasu_ = new QTableView(split);
    tblkurasu_->setObjectName(QStringLiteral("tblkurasu"));
    tblkurasu_->setAccessibleName(QStringLiteral("クラスの成績の表"));
    model_ = new ClassTableModel(this);
    sorted_ = new ClassTableSort(this);
    sorted_->setSourceModel(model_);
    tblkurasu_->setModel(sorted_);
    tblkurasu_->setSortingEnabled(true);
    tblkurasu_->sortByColumn(-1, Qt::AscendingOrder); // the order of the roster until asked
    tblkurasu_->verticalHeader()->hide();
    tblkurasu_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblkurasu_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblkurasu_->setWordWrap(true);
    connect(tblkurasu_, &QTableView::clicked, this, &Frmyousu::tableClicked);

    auto* chartBox = new QWidget(split);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* choose = new QHBoxLayout;
    auto* lblgurafu = new QLabel(QStringLiteral("グラフ(&G):"), chartBox);
    lblgurafu->setObjectName(QStringLiteral("lblgurafu"));
    cbogurafu_ = new QComboBox(chartBox);
    cbogurafu_->setObjectName(QStringLiteral("cbogurafu"));
    cbogurafu_->setAccessibleName(QStringLiteral("グラフにするもの"));
    lblgurafu->setBuddy(cbogurafu_);
    choose->addWidget(lblgurafu);
    choose->addWidget(cbogurafu_, 1);
    chartLayout->addLayout(choose);
    chart_.reset(load_progress_chart(chartBox));
    if (chart_) {
        chart_->widget()->setFont(font());
        chartLayout->addWidget(chart_->widget(), 1);
    } else {
        auto* none = new QLabel(QStringLiteral("グラフを表示する部品（m6charts）が見つかりません。"
                                               "表と書き出しは使えます。"),
                                chartBox);
        none->setObjectName(QStringLiteral("lblnochart"));
        none->setAlignment(Qt::AlignCenter);
        chartLayout->addWidget(none, 1);
    }
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 5);

    auto* bottom = new QHBoxLayout;
    cmdcsv_ = button(QStringLiteral("CSVに書き出す(&C)…"), QStringLiteral("cmdcsv"), form);
    cmdpdf_ = button(QStringLiteral("PDFに書き出す(&P)…"), QStringLiteral("cmdpdf"), form);
    cmdtojiru_ = button(QStringLiteral("とじる"), QStringLiteral("cmdtojiru"), form);
    bottom->addWidget(cmdcsv_);
    bottom->addWidget(cmdpdf_);
    bottom->addStretch(1);
    bottom->addWidget(cmdtojiru_);
    layout->addLayout(bottom);

    connect(cmdfolder_, &QPushButton::clicked, this, &Frmyousu::addFolder);
    connect(cmdcsv_, &QPushButton::clicked, this, &Frmyousu::exportCsv);
    connect(cmdpdf_, &QPushButton::clicked, this, &Frmyousu::exportPdf);
    connect(cmdtojiru_, &QPushButton::clicked, this, &QWidget::close);
    connect(cbogurafu_, &QComboBox::currentIndexChanged, this, &Frmyousu::showChart);

    const QSize size(avail.width() * 95 / 100, avail.height() * 95 / 100);
    resize(size);
    move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    readBooks();
}

Frmyousu::~Frmyousu() = default;

void Frmyousu::readBooks() {
    gathered_ = gather(folders_);
    table_ = make_table(gathered_);
    model_->setTable(table_);
    tblkurasu_->resizeColumnsToContents();
    tblkurasu_->resizeRowsToContents();

    QStringList shown;
    for (const QString& f : gathered_.folders)
        shown << QDir::toNativeSeparators(f);
    lblfolder_->setText(QStringLiteral("フォルダ: ") + shown.join(QStringLiteral("、")));
    QStringList problems;
    for (const Problem& p : gathered_.problems)
        problems << problem_text(p, false);
    if (table_.unknownTopic > 0)
        problems << QStringLiteral("メニューにない内容の記録が %1 件あります（表には入りません）。")
                        .arg(table_.unknownTopic);
    lblmondai_->setText(problems.join(QLatin1Char('\n')));
    lblmondai_->setVisible(!problems.isEmpty());
    fillChoices();
}

void Frmyousu::fillChoices() {
    const QVariant keep = cbogurafu_->currentData();
    {
        const QSignalBlocker block(cbogurafu_);
        cbogurafu_->clear();
        cbogurafu_->addItem(QStringLiteral("クラス全体（内容ごと）"), QStringLiteral("c"));
        for (const QString& l : gathered_.learners)
            cbogurafu_->addItem(QStringLiteral("学習者: ") + l, QStringLiteral("l") + l);
        for (int k = 1; k <= kTopics; ++k)
            cbogurafu_->addItem(QStringLiteral("内容: ") + topic_titles().at(k - 1),
                                QStringLiteral("t") + QString::number(k));
        const int at = cbogurafu_->findData(keep);
        cbogurafu_->setCurrentIndex(at >= 0 ? at : 0);
    }
    showChart();
}

void Frmyousu::chooseChart(const ChartSelection& s) {
    QString key = QStringLiteral("c");
    if (s.kind == ChartSelection::Learner)
        key = QStringLiteral("l") + s.learner;
    else if (s.kind == ChartSelection::Topic)
        key = QStringLiteral("t") + QString::number(s.topic);
    const int at = cbogurafu_->findData(key);
    if (at >= 0)
        cbogurafu_->setCurrentIndex(at);
}

void Frmyousu::showChart() {
    const QString key = cbogurafu_->currentData().toString();
    ChartSelection s;
    if (key.startsWith(QLatin1Char('l')))
        s = ChartSelection{ChartSelection::Learner, key.mid(1), 0};
    else if (key.startsWith(QLatin1Char('t')))
        s = ChartSelection{ChartSelection::Topic, {}, key.mid(1).toInt()};
    chartShown_ = chart_data(gathered_, s);
    if (chart_)
        chart_->show(chartShown_);
}

void Frmyousu::tableClicked(const QModelIndex& index) {
    const QModelIndex source = sorted_->mapToSource(index);
    if (source.column() == 0) {
        if (model_->isMeanRow(source.row()))
            chooseChart(ChartSelection{});
        else
            chooseChart(ChartSelection{ChartSelection::Learner, model_->learner(source.row()), 0});
    } else if (source.column() <= kTopics) {
        chooseChart(ChartSelection{ChartSelection::Topic, {}, source.column()});
    }
}

void Frmyousu::addFolder() {
    const QString dir =
        seams().chooseFolder(this, QStringLiteral("成績のフォルダを加える"), folders_.constLast());
    if (dir.isEmpty())
        return;
    folders_ << dir;
    readBooks();
}

bool Frmyousu::writeFile(const QString& title, const QString& suggested, const QString& filter,
                         const std::function<QByteArray()>& bytes) {
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(suggested);
    const QString path = seams().chooseSaveFile(this, title, start, filter);
    if (path.isEmpty())
        return false;
    const OutputKind kind =
        suggested.endsWith(QLatin1String(".pdf")) ? OutputKind::Pdf : OutputKind::Csv;
    if (const auto refused = output_refusal(path, kind, folders_)) {
        seams().message(this, refused->japanese, title, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    const QByteArray content = bytes();
    if (content.isEmpty() || write_whole_file(path, content) != WholeFileError::None) {
        seams().message(this,
                        QStringLiteral("書き出すことができませんでした。\r") +
                            QDir::toNativeSeparators(path),
                        title, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    seams().message(this, QStringLiteral("書き出しました。\r") + QDir::toNativeSeparators(path),
                    title, MsgButtons::Ok, MsgIcon::Information);
    return true;
}

void Frmyousu::exportCsv() {
    writeFile(QStringLiteral("CSVに書き出す"), QStringLiteral("クラスのようす.csv"),
              QStringLiteral("CSV (*.csv)"), [this] { return make_csv(gathered_); });
}

void Frmyousu::exportPdf() {
    writeFile(QStringLiteral("PDFに書き出す"), QStringLiteral("クラスのようす.pdf"),
              QStringLiteral("PDF (*.pdf)"),
              [this] { return make_pdf(gathered_, table_, seams().now()); });
}

} // namespace m6::overview
