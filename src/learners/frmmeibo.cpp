#include "learners/frmmeibo.h"

#include "learners/readings.h"
#include "learners/roster.h"
#include "learners/rosterimport.h"
#include "results/kekkafile.h"
#include "shell/fonts.h"
#include "shell/seams.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace m6 {

namespace {
const QString kTitle = QStringLiteral("名簿を読みこむ");

QString shown(const learners::ImportEntry& e) {
    return e.reading.isEmpty() || e.reading == e.name
               ? e.name
               : QStringLiteral("%1（%2）").arg(e.name, e.reading);
}
// The Japanese half of a message made for both languages.
QString japanese(const QString& both) {
    return both.section(QStringLiteral(" / "), 0, 0);
}
} // namespace

Frmmeibo::Frmmeibo(learners::oneroster::Package package, const QString& dataDir, QWidget* parent)
    : QDialog(parent), package_(std::move(package)), dataDir_(dataDir) {
    setObjectName(QStringLiteral("frmmeibo"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    // A teacher's window: the program's text, grown with the screen.
    setFont(screen_text_font());

    cbokurasu_ = new QComboBox(this);
    cbokurasu_->setObjectName(QStringLiteral("cbokurasu"));
    cbokurasu_->setAccessibleName(QStringLiteral("クラス"));
    for (const auto& c : package_.classes)
        cbokurasu_->addItem(QStringLiteral("%1（%2人）").arg(c.title).arg(c.pupils.size()),
                            c.sourcedId);

    lstkuwawaru_ = new QListWidget(this);
    lstkuwawaru_->setObjectName(QStringLiteral("lstkuwawaru"));
    lstkuwawaru_->setAccessibleName(QStringLiteral("加わる人"));
    lblsetumei_ = new QLabel(this);
    lblsetumei_->setObjectName(QStringLiteral("lblsetumei"));
    lblsetumei_->setAccessibleName(QStringLiteral("ようす"));
    lblsetumei_->setWordWrap(true);

    cmdyomikomu_ = new QPushButton(QStringLiteral("読みこむ"), this);
    cmdyomikomu_->setObjectName(QStringLiteral("cmdyomikomu"));
    cmdyomikomu_->setAccessibleName(QStringLiteral("読みこむ"));
    cmdyomikomu_->setDefault(true);
    cmdyameru_ = new QPushButton(QStringLiteral("やめる"), this);
    cmdyameru_->setObjectName(QStringLiteral("cmdyameru"));
    cmdyameru_->setAccessibleName(QStringLiteral("やめる"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("クラス"), cbokurasu_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdyomikomu_);
    buttons->addWidget(cmdyameru_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    auto* caption = new QLabel(QStringLiteral("加わる人"), this);
    caption->setBuddy(lstkuwawaru_);
    all->addWidget(caption);
    all->addWidget(lstkuwawaru_, 1);
    all->addWidget(lblsetumei_);
    all->addLayout(buttons);
    const QSize hint = sizeHint();
    resize(qMax(hint.width(), fontMetrics().horizontalAdvance(QLatin1Char('M')) * 40),
           qMax(hint.height(), fontMetrics().height() * 18));

    connect(cbokurasu_, &QComboBox::currentIndexChanged, this, &Frmmeibo::preview);
    connect(cmdyomikomu_, &QPushButton::clicked, this, &Frmmeibo::cmdyomikomu_Click);
    connect(cmdyameru_, &QPushButton::clicked, this, &QDialog::close);
    preview();
}

const learners::oneroster::SchoolClass* Frmmeibo::chosen() const {
    const int i = cbokurasu_->currentIndex();
    return i >= 0 && i < package_.classes.size() ? &package_.classes.at(i) : nullptr;
}

void Frmmeibo::preview() {
    lstkuwawaru_->clear();
    const auto* c = chosen();
    if (c == nullptr) {
        cmdyomikomu_->setEnabled(false);
        return;
    }
    // Only a look: the roster is read again under the lock when the
    // learners are added. The names as the chooser shows them, so the
    // preview matches the import.
    QStringList names;
    for (const QString& n :
         learners::read_roster_file(QDir(dataDir_).filePath(learners::kRosterFile)).names)
        names << results::writable_text(n);
    const learners::ImportPlan plan =
        learners::plan_import(*c, package_.complete, names, learners::read_learner_infos(dataDir_));
    for (const auto& e : plan.added) {
        const QString text = e.note.isEmpty() ? shown(e)
                                              : QStringLiteral("%1　※名前の字が使えないので読みで"
                                                               "加えます")
                                                    .arg(shown(e));
        lstkuwawaru_->addItem(text);
    }
    QStringList lines;
    lines << QStringLiteral("加わる人 %1人、もういる人 %2人")
                 .arg(plan.added.size())
                 .arg(plan.present.size() + plan.linked.size());
    for (const auto& e : plan.refused)
        lines << QStringLiteral("加えられない人: %1（%2）").arg(e.name, japanese(e.note));
    if (!plan.left.isEmpty())
        lines << QStringLiteral("クラスにいなくなった人（記録は残します）: %1")
                     .arg(plan.left.join(QStringLiteral("、")));
    lblsetumei_->setText(lines.join(QLatin1Char('\n')));
    cmdyomikomu_->setEnabled(!plan.added.isEmpty() || plan.infosChanged);
}

void Frmmeibo::cmdyomikomu_Click() {
    const auto* c = chosen();
    if (c == nullptr)
        return;
    const learners::ImportResult r =
        learners::import_class(dataDir_, *c, package_.complete, seams().now());
    QString text;
    MsgIcon icon = MsgIcon::Warning;
    switch (r.status) {
    case learners::ImportStatus::Saved:
    case learners::ImportStatus::Unchanged: {
        icon = MsgIcon::Information;
        text = r.plan.added.isEmpty()
                   ? QStringLiteral("新しく加わる人はいません。")
                   : QStringLiteral("%1人を学習者に加えました。").arg(r.plan.added.size());
        for (const auto& e : r.plan.byReading)
            text += QStringLiteral("\r%1 は、名前の字が使えないので読みで加えました。").arg(e.name);
        for (const auto& e : r.plan.refused)
            text +=
                QStringLiteral("\r%1 は加えられませんでした（%2）。").arg(e.name, japanese(e.note));
        break;
    }
    case learners::ImportStatus::Busy:
        text = QStringLiteral("ほかのパソコンが学習者の名簿を使っています。\r"
                              "少し待ってから、もう一度やってください。");
        break;
    case learners::ImportStatus::TooMany:
        text = QStringLiteral("学習者は %1人までです。\rだれも加えていません。")
                   .arg(learners::kMaxNames);
        break;
    case learners::ImportStatus::Unreadable:
    case learners::ImportStatus::FileFailed:
    case learners::ImportStatus::CannotWrite:
        text = QStringLiteral("学習者の名簿を書きこむことができませんでした。\r"
                              "名簿は前のままです。");
        break;
    }
    const bool changed = r.status == learners::ImportStatus::Saved;
    seams().message(this, text, kTitle, MsgButtons::Ok, icon);
    if (changed)
        emit imported();
    if (r.status == learners::ImportStatus::Busy) {
        preview();
        return;
    }
    close();
}

} // namespace m6
