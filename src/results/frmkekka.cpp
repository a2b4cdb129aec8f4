#include "results/frmkekka.h"

#include "drill/session.h"
#include "results/bookstore.h"
#include "results/drillrecord.h"
#include "results/kekkafile.h"
#include "results/kekkagrid.h"
#include "results/loadreport.h"
#include "shell/cp932.h"
#include "shell/datalock.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/style.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>

namespace m6 {

const QString kKekkaFormat =
    QStringLiteral("^回　数　|^　　名　　　　前　　　|^学習した日 |^学  年  |"
                   "^    学 習 し た 内 容 　　   |>得　点   ");

namespace {
constexpr int kGridRows = 104; // header, 1回目..101回目, two empty rows
constexpr int kNumberedRows = 101;

const QString kFileTitle = QStringLiteral("成績のファイル");
using results::kTellTeacher;

void tell(QWidget* parent, const QString& text) {
    seams().message(parent, text, kFileTitle, MsgButtons::Ok, MsgIcon::Warning);
}
} // namespace

Frmkekka::Frmkekka(const drill::Drills& drills, QWidget* parent)
    : QMainWindow(parent), drills_(drills) {
    setObjectName(QStringLiteral("frmkekka"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ミズモ　６年　成績だよ"));
    set_program_icon_soon(this);
    setFont(design_font(kGothic, 9));

    auto* mnufile = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    QAction* mnukesu = mnufile->addAction(QStringLiteral("せいせきをけす(&K)"));
    mnukesu->setObjectName(QStringLiteral("mnukesu"));
    mnukesu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QAction* mnuend = mnufile->addAction(QStringLiteral("おわる(&X)"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction* mnuyousu = new QAction(QStringLiteral("クラスのようす(&C)"), mnufile);
    mnuyousu->setObjectName(QStringLiteral("mnuyousu"));
    mnufile->insertAction(mnuend, mnuyousu);
    connect(mnuyousu, &QAction::triggered, this,
            [] { Navigator::instance().exec(screens::frmyousu); });
    QAction* mnuhelp = menuBar()->addAction(QStringLiteral("つかいかた(&H)"));
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
    connect(mnukesu, &QAction::triggered, this, &Frmkekka::kesu);
    connect(mnuend, &QAction::triggered, this, &Frmkekka::mnuend_Click);
    connect(mnuhelp, &QAction::triggered, this, &Frmkekka::mnuhelp_Click);

    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("frmkekka_client"));
    setCentralWidget(form);

    Grid1_ = new results::KekkaGrid(form);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->setAccessibleName(QStringLiteral("成績表"));
    // Tab leaves the grid for the name box and the buttons; the arrow keys
    // move within it.
    Grid1_->setTabKeyNavigation(false);
    lblnamae_ = new QLabel(form);
    lblnamae_->setObjectName(QStringLiteral("lblnamae"));
    txtnamae_ = new QLineEdit(form);
    txtnamae_->setObjectName(QStringLiteral("txtnamae"));
    // A screen reader names the box by the line above it.
    lblnamae_->setBuddy(txtnamae_);
    cmdkesu_ = new QPushButton(QStringLiteral("消す"), form);
    cmdkesu_->setObjectName(QStringLiteral("cmdkesu"));
    colour_button(cmdkesu_, QColor(255, 255, 0));
    cmdok_ = new QPushButton(QStringLiteral("OK"), form);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    colour_button(cmdok_, QColor(0, 255, 0));
    cmdok_->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(lblnamae_), static_cast<QWidget*>(txtnamae_),
                       static_cast<QWidget*>(cmdkesu_), static_cast<QWidget*>(cmdok_)})
        w->setFont(design_font(kPGothic, 9));
    connect(cmdok_, &QPushButton::clicked, this, &Frmkekka::cmdok_Click);
    // The name box would take Ctrl+X as "cut" and Ctrl+K as "delete to the
    // end": the menu's keys work whatever has the focus.
    menuKeys_ = {mnukesu->shortcut(), mnuend->shortcut()};
    txtnamae_->installEventFilter(this);
    connect(cmdkesu_, &QPushButton::clicked, this, &Frmkekka::kesu);

    // Load.
    centre_fixed(this, 640, 480);
    set_layout();
    set_grid();
    read_kekka();
    if (PASS::kaisi) {
        add_kekka();
        write_kekka(true);
    }
    lblnamae_->setText(QStringLiteral("あなたの名前をかいてね。"));
    if (PASS::kojin)
        txtnamae_->setText(PASS::namae);
    setWindowTitle(PASS::namae.isEmpty() ? QStringLiteral("みんなの成績だよ。")
                                         : PASS::namae + QStringLiteral("さんの成績だよ。"));
}

Frmkekka::~Frmkekka() {
    // The drill's record that waited for another program's lock gets one
    // more try when the book goes; nobody is there to answer a message now.
    book_.lastTry(seams().now());
}

void Frmkekka::set_layout() {
    set_cont(Grid1_, 580, 280, 30, 60);
    set_cont(lblnamae_, 200, 20, 50, 20);
    set_cont(txtnamae_, 150, 20, 300, 20);
    set_cont(cmdkesu_, 100, 40, 250, 360);
    set_cont(cmdok_, 100, 40, 400, 360);
}

void Frmkekka::set_grid() {
    Grid1_->setFormatString(kKekkaFormat);
    Grid1_->setRows(kGridRows);
    for (int r = 1; r <= kNumberedRows; ++r)
        Grid1_->setTextMatrix(r, 0, QString::number(r) + QStringLiteral("回目"));
}

void Frmkekka::read_kekka() {
    const auto name = results::current_file_name(PASS::kojin, PASS::namae);
    if (!name) {
        // A learner's name that cannot be part of a file name (a roster
        // edited by hand): no file is touched.
        book_.block();
        tell(this, QStringLiteral("この名前では成績のファイルを使えません。\r"
                                  "成績は書きこみません。\r") +
                       kTellTeacher);
    } else {
        const results::Book book = book_.load(paths::data(*name), seams().now());
        if (PASS::kojin)
            book_.setLearner(PASS::namae);
        // A missing file is an empty book; the next write makes it.
        if (const auto report = results::load_report(
                book.state, book.damagedCopy,
                {QStringLiteral("成績のファイル"), QStringLiteral("読めたところだけを見せます。"),
                 QStringLiteral("ファイルを守るため、成績は書きこみません。")}))
            tell(this, *report);
    }
    show_records();
    txtnamae_->setText(book_.ownName());
    if (PASS::kojin)
        txtnamae_->setText(PASS::namae);
}

void Frmkekka::show_records(bool toNewest) {
    const QList<results::Record>& records = book_.records();
    for (int r = 1; r <= kNumberedRows; ++r)
        for (int c = 1; c <= results::kFields; ++c)
            Grid1_->setTextMatrix(r, c,
                                  r <= records.size() ? records.at(r - 1).at(c - 1) : QString());
    PASS::kaisu = static_cast<qint16>(book_.count());
    if (toNewest)
        show_row(book_.count() - 1);
}

void Frmkekka::show_row(int row) {
    if (row < 0)
        return;
    Grid1_->setCurrentCell(row, 0);
    Grid1_->scrollToItem(Grid1_->currentItem());
}

void Frmkekka::add_kekka() {
    const results::Record record = results::drill_record(
        PASS::namae, seams().now().date(), PASS::naiyou, drills_.points(PASS::seikaisu));
    if (!book_.addDrillRecord(record))
        return;
    hiduke_ = record[1];
    show_records();
}

bool Frmkekka::save(bool toldAlready) {
    const bool overLimit = book_.count() > results::kMaxRecords;
    switch (book_.save(seams().now())) {
    case results::SaveStatus::Saved:
    case results::SaveStatus::Gone:
        show_records();
        return true;
    case results::SaveStatus::Full:
        // A book shown over the limit stays as it is; one that filled
        // meanwhile shows the drill's record as the 101st after the others.
        if (!overLimit) {
            show_records(false);
            show_row(book_.count() - 2);
        }
        return true;
    case results::SaveStatus::Busy:
        tell(this,
             QStringLiteral("ほかのパソコンが成績のファイルを使っています。\r"
                            "成績はまだ書きこんでいません。\r") +
                 (isVisible() ? QStringLiteral("少し待ってから、もう一度「OK」をおしてください。")
                              : QStringLiteral("少し待ってから「せいせきを見る」をおして、"
                                               "「OK」をおしてください。")));
        return false;
    case results::SaveStatus::Unreadable: // also a book that may use no file
        if (!toldAlready)
            tell(this, QStringLiteral(
                           "成績のファイルに書きこめないので、成績は書きこみませんでした。\r") +
                           kTellTeacher);
        return true;
    case results::SaveStatus::NotOnRoster:
        return keep_in_shared_book(toldAlready);
    case results::SaveStatus::CannotWrite:
        break;
    }
    // What stands in the lock's place is said, with where, for the teacher.
    const auto inTheWay = lock_place_problem(paths::dataDir());
    tell(this, QStringLiteral("成績を書きこむことができませんでした。\r"
                              "前に書きこんだ成績はそのままです。\r") +
                   kTellTeacher + (inTheWay ? QStringLiteral("\r") + *inTheWay : QString()));
    return true;
}

bool Frmkekka::keep_in_shared_book(bool toldAlready) {
    // The learner was removed (on another computer, say) while this drill
    // went on: the learner's book is not made again behind the teacher's
    // back, and the pupil decides where the score goes.
    const QString learner = PASS::namae;
    if (seams().message(this,
                        QStringLiteral("「%1」さんは、学習する人の名簿から消されました。\r"
                                       "この成績を「みんなの成績」にのこしますか。")
                            .arg(learner),
                        kFileTitle, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
        book_.dropPending();
        show_records();
        return true;
    }
    // From here the pupil learns as everyone; the record keeps the name.
    PASS::kojin = false;
    PASS::namae.clear();
    setWindowTitle(QStringLiteral("みんなの成績だよ。"));
    const results::SaveStatus moved =
        book_.moveToShared(paths::data(results::kSharedResults), seams().now());
    show_records();
    if (moved == results::SaveStatus::Saved || moved == results::SaveStatus::Full)
        return true;
    return save(toldAlready);
}

bool Frmkekka::write_kekka(bool toldAlready) {
    const bool done = save(toldAlready);
    // A change that waits for another program's lock keeps the book open,
    // so the pupil can press OK again.
    if (done || !isVisible())
        hide();
    return done;
}

void Frmkekka::cmdok_Click() {
    // The newest record as this book shows it: its own drill's, even when
    // another program has stored one after it meanwhile.
    if (book_.ownRow() >= 0) {
        // Stored as it will read back, so the learner's records keep one name.
        const QString name = cp932::round_trip(txtnamae_->text());
        if (const auto problem = results::record_name_problem(name)) {
            seams().message(this, *problem, QStringLiteral("名前を変える。"), MsgButtons::Ok,
                            MsgIcon::Warning);
            txtnamae_->setFocus();
            return;
        }
        book_.setOwnName(name);
        Grid1_->setTextMatrix(book_.ownRow() + 1, 1, name);
    }
    if (!write_kekka())
        return;
    if (!PASS::kaisi)
        unload();
}

void Frmkekka::kesu() {
    if (seams().message(this, QStringLiteral("せいせきをけしていいですか。"),
                        QStringLiteral("みずも６ねん"), MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    if (book_.blocked()) {
        tell(this, QStringLiteral("成績のファイルに書きこめないので、成績は消せませんでした。\r") +
                       kTellTeacher);
        return;
    }
    // Only once the empty book is on disk is anything forgotten here.
    switch (book_.erase(seams().now())) {
    case results::SaveStatus::Saved:
        break;
    case results::SaveStatus::Busy:
        tell(this, QStringLiteral("ほかのパソコンが成績のファイルを使っています。\r"
                                  "成績はまだ消していません。\r"
                                  "少し待ってから、もう一度消してください。"));
        return;
    case results::SaveStatus::Unreadable:
        tell(this, QStringLiteral("成績のファイルに書きこめないので、成績は消せませんでした。\r") +
                       kTellTeacher);
        return;
    default:
        tell(this, QStringLiteral("成績を消すことができませんでした。\r"
                                  "成績はそのままです。\r") +
                       kTellTeacher);
        return;
    }
    PASS::kaisu = 0;
    PASS::kaisi = false;
    unload();
}

void Frmkekka::mnuend_Click() {
    if (PASS::kaisi)
        hide();
    else
        unload();
}

void Frmkekka::mnuhelp_Click() {
    seams().message(this,
                    QStringLiteral("成績は１００回まで記録できます\r"
                                   "成績を部分的に消すことはできません。"),
                    QStringLiteral("成績について"));
}

void Frmkekka::unload() {
    unloading_ = true;
    close();
}

void Frmkekka::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // Once the book is on the screen, so the pupil sees what is full.
    if (PASS::kaisu > results::kMaxRecords)
        seams().singleShot(0, this, [this] {
            if (isVisible())
                seams().message(
                    this,
                    QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"),
                    QStringLiteral("いっぱいだよ"));
        });
}

void Frmkekka::closeEvent(QCloseEvent* event) {
    // While the book belongs to an open score screen it is only put away, as
    // after OK: loading it again would append the drill's record twice.
    if (PASS::kaisi && !unloading_) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool Frmkekka::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtnamae_ && event->type() == QEvent::ShortcutOverride) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (menuKeys_.contains(QKeySequence(ke->keyCombination())))
            return true; // not taken by the box, so the menu's shortcut runs
    }
    return QMainWindow::eventFilter(watched, event);
}

void Frmkekka::keyPressEvent(QKeyEvent* event) {
    // Escape does what the close box does.
    if (escape_closes(this, event->key()))
        return;
    if (!enter_rule(this, event->key(), EnterTakes::FocusedButton, [this] { cmdok_->click(); }))
        QMainWindow::keyPressEvent(event);
}

} // namespace m6
