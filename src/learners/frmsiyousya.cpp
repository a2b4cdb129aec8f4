#include "learners/frmsiyousya.h"

#include "learners/choosename.h"
#include "learners/frmmeibo.h"
#include "learners/oneroster.h"
#include "learners/roster.h"
#include "results/kekkafile.h"
#include "results/loadreport.h"
#include "shell/datalock.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/seams.h"
#include "shell/style.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace m6 {

namespace {

using results::kTellTeacher;
const QString kRosterTitle = QStringLiteral("学習者の名簿");

// The design's client area; every control keeps its design place.
constexpr int kClientWidth = 456;
constexpr int kClientHeight = 228;

const QString kBusy = QStringLiteral("ほかのパソコンが学習者の名簿を使っています。\r"
                                     "少し待ってから、もう一度やってください。");
} // namespace

Frmsiyousya::Frmsiyousya(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmsiyousya"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("学習者を決めよう"));
    set_program_icon_soon(this);
    setFont(design_font(kMincho, 9));

    auto* mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnuallclear_ = mnufile->addAction(QStringLiteral("学習者をすべて消す"));
    mnuallclear_->setObjectName(QStringLiteral("mnuallclear"));
    mnumeibo_ = mnufile->addAction(QStringLiteral("名簿を読みこむ…"));
    mnumeibo_->setObjectName(QStringLiteral("mnumeibo"));
    mnufile->addSeparator();
    mnugakusyu_ = mnufile->addAction(QStringLiteral("学習をする"));
    mnugakusyu_->setObjectName(QStringLiteral("mnugakusyu"));
    mnufile->addSeparator();
    QAction* mnuend = mnufile->addAction(QStringLiteral("おわり"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    connect(mnuallclear_, &QAction::triggered, this, &Frmsiyousya::mnuallclear_Click);
    connect(mnumeibo_, &QAction::triggered, this, &Frmsiyousya::mnumeibo_Click);
    connect(mnugakusyu_, &QAction::triggered, this, &Frmsiyousya::Command2_Click);
    connect(mnuend, &QAction::triggered, this, [] { seams().quit(); });

    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("frmsiyousya_client"));
    form->setAutoFillBackground(true);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    form->setPalette(pal);
    setCentralWidget(form);

    auto option = [&](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, form);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        colour_button(b, QColor(0, 255, 255));
        b->setFont(design_font(kMincho, 12));
        b->setToolTip(tip);
        return b;
    };
    Option1_ = option("Option1", QStringLiteral("みんなで学習する"),
                      QStringLiteral("いろいろな人が自由にするとき"));
    Option2_ = option("Option2", QStringLiteral("学習者をえらぶ"),
                      QStringLiteral("自分だけの学習の記録をつけるとき"));
    Option3_ =
        option("Option3", QStringLiteral("新しい学習者"), QStringLiteral("学習者が新しくなるとき"));
    cmddel_ = new QPushButton(QStringLiteral("学習者を消す"), form);
    cmddel_->setObjectName(QStringLiteral("cmddel"));
    colour_button(cmddel_, QColor(255, 0, 255));
    cmddel_->setFont(design_font(kMincho, 12));
    cmddel_->setToolTip(QStringLiteral("学習者を消します。"));
    Text1_ = new QLineEdit(form);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setFont(design_font(kMincho, 15.75));
    Text1_->setAccessibleName(QStringLiteral("新しい学習者の名前"));
    Text1_->hide();
    List1_ = new QListWidget(form);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFont(design_font(kMincho, 15.75));
    List1_->setAccessibleName(QStringLiteral("学習者の名前"));
    List1_->hide();
    Command2_ = new QPushButton(QStringLiteral("決定"), form);
    Command2_->setObjectName(QStringLiteral("Command2"));
    colour_button(Command2_, QColor(0, 255, 0));
    Command2_->setFont(design_font(kMincho, 20.25, true));
    Command2_->setToolTip(QStringLiteral("学習を始めます。"));

    set_cont(Option1_, 137, 33, 16, 8);
    set_cont(Option2_, 137, 33, 160, 8);
    set_cont(Option3_, 137, 33, 304, 8);
    set_cont(cmddel_, 137, 33, 304, 48);
    set_cont(Text1_, 217, 33, 16, 48);
    set_cont(List1_, 169, 130, 32, 88);
    set_cont(Command2_, 153, 105, 264, 104);

    connect(Option1_, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2_, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Option3_, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click();
    });
    connect(Text1_, &QLineEdit::textChanged, this, [this] {
        Command2_->setEnabled(true);
        mnugakusyu_->setEnabled(true);
    });
    connect(List1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    connect(Command2_, &QPushButton::clicked, this, &Frmsiyousya::Command2_Click);
    connect(cmddel_, &QPushButton::clicked, this, &Frmsiyousya::cmddel_Click);

    // Load.
    centre_fixed(this, kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    read_roster();
    choose(Option1_);
    PASS::kojin = false;
    PASS::namae.clear();
    sentaku_ = 0;
    if (List1_->count() > 0) {
        PASS::kojin = true;
        choose(Option2_);
        sentaku_ = 1;
        List1_->setCurrentRow(0);
    } else {
        Option2_->hide();
        PASS::kojin = false;
        mnuallclear_->setEnabled(false);
        cmddel_->hide();
    }
}

void Frmsiyousya::read_roster() {
    const learners::Roster r = roster_.load(paths::dataDir(), seams().now());
    // A missing roster is nobody yet; the first learner makes it.
    if (const auto report = results::load_report(
            r.state, r.damagedCopy,
            {QStringLiteral("学習者の名簿"), QStringLiteral("読めた名前だけを見せます。"),
             QStringLiteral("名簿を守るため、学習者を足したり消したりできません。")}))
        refuse(*report);
    show_names();
}

void Frmsiyousya::refuse(const QString& text) {
    seams().message(this, text, kRosterTitle, MsgButtons::Ok, MsgIcon::Warning);
}

void Frmsiyousya::show_names() {
    const QStringList& names = roster_.names();
    bool same = List1_->count() == names.size();
    for (int i = 0; same && i < List1_->count(); ++i)
        same = List1_->item(i)->text() == names.at(i);
    // The list as it is keeps its current row.
    if (same)
        return;
    List1_->clear();
    List1_->addItems(roster_.names());
}

bool Frmsiyousya::roster_changed(const learners::RosterResult& r) {
    switch (r.status) {
    case learners::RosterStatus::Saved:
        // The roster as it is now, with what other programs changed too.
        show_names();
        return true;
    case learners::RosterStatus::Busy:
        refuse(kBusy);
        return false;
    case learners::RosterStatus::Unreadable:
        refuse(QStringLiteral("名簿を守るため、学習者の名簿を書きこむことができませんでした。\r") +
               kTellTeacher);
        return false;
    case learners::RosterStatus::FileFailed:
        refuse(QStringLiteral("学習者の成績のファイルを作ることができませんでした。\r") +
               kTellTeacher);
        return false;
    case learners::RosterStatus::Full:
        refuse(QStringLiteral("学習者は%1人までです。これ以上はふやせません。")
                   .arg(learners::kMaxNames));
        return false;
    case learners::RosterStatus::TooMany:
        refuse(QStringLiteral("学習者の名簿に%1人より多くの名前があります。\r"
                              "名簿を守るため、名簿は書きかえません。\r")
                   .arg(learners::kMaxNames) +
               kTellTeacher);
        return false;
    case learners::RosterStatus::Duplicate:
    case learners::RosterStatus::CannotWrite:
        break;
    }
    // What stands in the lock's place is said, with where, for the teacher.
    const auto inTheWay = lock_place_problem(paths::dataDir());
    refuse(QStringLiteral("学習者の名簿を書きこむことができませんでした。\r"
                          "名簿は前のままです。\r") +
           kTellTeacher + (inTheWay ? QStringLiteral("\r") + *inTheWay : QString()));
    return false;
}

void Frmsiyousya::choose(QPushButton* option) {
    {
        const QSignalBlocker block(option);
        option->setChecked(true);
    }
    if (option == Option1_)
        Option1_Click();
    else if (option == Option2_)
        Option2_Click();
    else
        Option3_Click();
}

void Frmsiyousya::Option1_Click() {
    PASS::kojin = false;
    Command2_->setEnabled(true);
    cmddel_->setEnabled(false);
    sentaku_ = 0;
    PASS::namae.clear();
    Text1_->hide();
    List1_->hide();
}

void Frmsiyousya::List1_Click() {
    Command2_->setEnabled(true);
    mnugakusyu_->setEnabled(true);
    cmddel_->setEnabled(true);
}

void Frmsiyousya::Option2_Click() {
    PASS::kojin = true;
    if (List1_->count() > 0) {
        List1_->show();
        // Selecting by code runs the selection handler, also when the first
        // name was the current one already.
        if (List1_->currentRow() == 0)
            List1_Click();
        else
            List1_->setCurrentRow(0);
        Command2_->setEnabled(true);
    }
    sentaku_ = 1;
    Text1_->hide();
}

void Frmsiyousya::Option3_Click() {
    PASS::kojin = true;
    Command2_->setEnabled(false);
    cmddel_->setEnabled(false);
    Text1_->show();
    Text1_->setFocus();
    sentaku_ = 2;
}

void Frmsiyousya::Command2_Click() {
    if (sentaku_ == 0) {
        PASS::namae.clear();
        close();
        return;
    }
    const bool typed = sentaku_ != 1;
    const learners::NameChoice choice = learners::choose_name(
        typed ? Text1_->text() : roster_.at(List1_->currentRow()),
        typed ? learners::NameSource::Typed : learners::NameSource::Roster, roster_.names());
    switch (choice.outcome) {
    case learners::NameChoice::Outcome::Nothing:
        return;
    case learners::NameChoice::Outcome::Refused:
        seams().message(this, choice.message, choice.title, MsgButtons::Ok,
                        choice.warning ? MsgIcon::Warning : MsgIcon::None);
        if (!typed)
            return;
        if (choice.taken) {
            Text1_->clear();
            Command2_->setEnabled(false);
        }
        Text1_->setFocus();
        PASS::namae.clear();
        return;
    case learners::NameChoice::Outcome::Chosen:
        break;
    }
    PASS::namae = choice.name;
    if (typed) {
        const learners::RosterResult added = roster_.add(choice.name, seams().now());
        if (added.status == learners::RosterStatus::Duplicate) {
            // Another program added the same name meanwhile.
            show_names();
            seams().message(this, QStringLiteral("同じ名前はだめです。"),
                            QStringLiteral("名前を変える。"));
            Text1_->setFocus();
            PASS::namae.clear();
            return;
        }
        if (!roster_changed(added)) {
            // The typed name stays in the box for another try.
            PASS::namae.clear();
            return;
        }
    }
    close();
}

void Frmsiyousya::cmddel_Click() {
    const int row = List1_->currentRow();
    if (row < 0)
        return;
    if (seams().message(this, QStringLiteral("消していいですか。"), QStringLiteral("学習者の削除"),
                        MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    const learners::RosterResult removed = roster_.removeAt(row, seams().now());
    if (!removed.notRemoved.isEmpty()) {
        show_names();
        refuse(QStringLiteral("学習者の成績のファイルを消すことができませんでした。\r") +
               kTellTeacher);
        return;
    }
    if (!roster_changed(removed))
        return;
    if (List1_->count() == 0) {
        List1_->hide();
        choose(Option1_);
        Option2_->hide();
    } else {
        List1_->setCurrentRow(List1_->count() - 1);
    }
}

void Frmsiyousya::mnuallclear_Click() {
    if (seams().message(this, QStringLiteral("消していいですか。"),
                        QStringLiteral("学習者をすべて削除"), MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    // Only the learners this window shows: one another program added
    // meanwhile stays. A learner whose file will not go stays too, so no
    // book is left that nobody can reach.
    const learners::RosterResult removed = roster_.removeAll(seams().now());
    if (!roster_changed(removed))
        return;
    if (!removed.notRemoved.isEmpty()) {
        List1_->setCurrentRow(0);
        refuse(QStringLiteral("消せなかった学習者がいます。\r") + kTellTeacher);
        return;
    }
    if (List1_->count() > 0) {
        List1_->setCurrentRow(List1_->count() - 1);
        return;
    }
    List1_->hide();
    choose(Option1_);
    Option2_->hide();
    mnuallclear_->setEnabled(false);
}

void Frmsiyousya::mnumeibo_Click() {
    const QString title = QStringLiteral("名簿を読みこむ");
    // One dialog serves both forms of a class list: the zip, or the
    // manifest of the folder it was unpacked into.
    const QString picked = seams().chooseOpenFile(
        this, title, QDir::homePath(), QStringLiteral("学校の名簿 OneRoster (*.zip manifest.csv)"));
    if (picked.isEmpty())
        return;
    const QFileInfo info(picked);
    const QString path =
        info.fileName() == QLatin1String("manifest.csv") ? info.absolutePath() : picked;
    const learners::oneroster::ReadResult read = learners::oneroster::read_package(path);
    if (!read.package) {
        seams().message(this,
                        QStringLiteral("この名簿は読みこめません。何も変えていません。\r") +
                            read.fault.text(),
                        title, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (read.package->classes.isEmpty()) {
        seams().message(this, QStringLiteral("この名簿にはクラスがありません。"), title,
                        MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    auto* dialog = new Frmmeibo(*read.package, paths::dataDir(), this);
    connect(dialog, &Frmmeibo::imported, this, &Frmsiyousya::after_import);
    seams().execModal(dialog);
}

void Frmsiyousya::after_import() {
    roster_.load(paths::dataDir(), seams().now());
    show_names();
    if (List1_->count() == 0)
        return;
    Option2_->show();
    cmddel_->show();
    mnuallclear_->setEnabled(true);
    // Someone typing a new name keeps typing; otherwise the list shows.
    if (sentaku_ != 2)
        choose(Option2_);
}

void Frmsiyousya::closeEvent(QCloseEvent* event) {
    if (PASS::namae.isEmpty())
        PASS::kojin = false;
    QMainWindow::closeEvent(event);
}

void Frmsiyousya::keyPressEvent(QKeyEvent* event) {
    // Escape does what the close box does; Enter is "決定".
    if (escape_closes(this, event->key()))
        return;
    if (!enter_rule(this, event->key(), EnterTakes::FocusedButton, [this] { Command2_->click(); }))
        QMainWindow::keyPressEvent(event);
}

} // namespace m6
