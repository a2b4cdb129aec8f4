#include "results/frmkekka.h"

#include "results/kekkafile.h"
#include "results/kekkagrid.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/style.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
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
const QString kTellTeacher = QStringLiteral("先生に知らせてください。");

void tell(QWidget* parent, const QString& text) {
    seams().message(parent, text, kFileTitle, MsgButtons::Ok, MsgIcon::Warning);
}
} // namespace

Frmkekka::Frmkekka(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmkekka"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ミズモ　６年　成績だよ"));
    setWindowIcon(QIcon(paths::resource(QStringLiteral("pictures/mizumo6.svg"))));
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
    lblnamae_ = new QLabel(form);
    lblnamae_->setObjectName(QStringLiteral("lblnamae"));
    txtnamae_ = new QLineEdit(form);
    txtnamae_->setObjectName(QStringLiteral("txtnamae"));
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
    QList<results::Record> records;
    const auto name = results::current_file_name(PASS::kojin, PASS::namae);
    if (!name) {
        // A learner's name that cannot be part of a file name (a roster
        // edited by hand): no file is touched.
        writeBlocked_ = true;
        tell(this, QStringLiteral("この名前では成績のファイルを使えません。\r"
                                  "成績は書きこみません。\r") +
                       kTellTeacher);
    } else {
        path_ = paths::data(*name);
        const results::LoadedKekka loaded = results::read_kekka_file(path_);
        records = loaded.records;
        switch (loaded.state) {
        case results::FileState::Ok:
        case results::FileState::Missing: // an empty book; the next write makes it
            break;
        case results::FileState::Damaged: {
            const QString copy = results::keep_damaged_copy(path_, seams().now());
            if (copy.isEmpty()) {
                writeBlocked_ = true;
                tell(this, QStringLiteral("成績のファイルがこわれています。\r"
                                          "読めたところだけを見せます。\r"
                                          "ファイルを守るため、成績は書きこみません。\r") +
                               kTellTeacher);
            } else {
                tell(this, QStringLiteral("成績のファイルがこわれていました。\r"
                                          "読めたところだけを見せます。\r") +
                               kTellTeacher +
                               QStringLiteral("\r（もとのファイルは「%1」にのこしました）")
                                   .arg(QFileInfo(copy).fileName()));
            }
            break;
        }
        case results::FileState::Unreadable:
            writeBlocked_ = true;
            tell(this, QStringLiteral("成績のファイルを読むことができません。\r"
                                      "ファイルを守るため、成績は書きこみません。\r") +
                           kTellTeacher);
            break;
        }
    }
    PASS::kaisu = static_cast<qint16>(qMin<qsizetype>(records.size(), results::kMaxRecords));
    for (int r = 1; r <= PASS::kaisu; ++r)
        for (int c = 1; c <= results::kFields; ++c)
            Grid1_->setTextMatrix(r, c, records.at(r - 1).at(c - 1));
    txtnamae_->setText(PASS::kaisu > 0 ? Grid1_->textMatrix(PASS::kaisu, 1) : QString());
    if (PASS::kojin)
        txtnamae_->setText(PASS::namae);
    if (PASS::kaisu > 0) {
        Grid1_->setCurrentCell(PASS::kaisu - 1, 0);
        Grid1_->scrollToItem(Grid1_->currentItem());
    }
}

void Frmkekka::add_kekka() {
    if (PASS::kaisu >= kNumberedRows)
        return;
    hiduke_ = results::date_field(seams().now().date());
    PASS::kaisu = static_cast<qint16>(PASS::kaisu + 1);
    const int r = PASS::kaisu;
    Grid1_->setTextMatrix(r, 1, PASS::namae);
    Grid1_->setTextMatrix(r, 2, hiduke_);
    Grid1_->setTextMatrix(r, 3, results::kGrade);
    Grid1_->setTextMatrix(r, 4, PASS::naiyou);
    Grid1_->setTextMatrix(r, 5, results::score_field(PASS::seikaisu));
    Grid1_->setCurrentCell(r - 1, 0);
    Grid1_->scrollToItem(Grid1_->currentItem());
}

bool Frmkekka::save(bool toldAlready) {
    if (PASS::kaisu > results::kMaxRecords)
        return false;
    if (writeBlocked_) {
        if (!toldAlready)
            tell(this, QStringLiteral(
                           "成績のファイルに書きこめないので、成績は書きこみませんでした。\r") +
                           kTellTeacher);
        return false;
    }
    QList<results::Record> records;
    for (int r = 1; r <= PASS::kaisu; ++r) {
        results::Record rec;
        for (int c = 1; c <= results::kFields; ++c)
            rec[c - 1] = Grid1_->textMatrix(r, c);
        records.append(rec);
    }
    if (!results::write_kekka_file(path_, records)) {
        tell(this, QStringLiteral("成績を書きこむことができませんでした。\r"
                                  "前に書きこんだ成績はそのままです。\r") +
                       kTellTeacher);
        return false;
    }
    return true;
}

void Frmkekka::write_kekka(bool toldAlready) {
    save(toldAlready);
    hide();
}

void Frmkekka::cmdok_Click() {
    if (PASS::kaisu >= 1) {
        const QString name = txtnamae_->text();
        if (const auto problem = results::record_name_problem(name)) {
            seams().message(this, *problem, QStringLiteral("名前を変える。"), MsgButtons::Ok,
                            MsgIcon::Warning);
            txtnamae_->setFocus();
            return;
        }
        Grid1_->setTextMatrix(PASS::kaisu, 1, name);
    }
    write_kekka();
    if (!PASS::kaisi)
        unload();
}

void Frmkekka::kesu() {
    if (seams().message(this, QStringLiteral("せいせきをけしていいですか。"),
                        QStringLiteral("みずも６ねん"), MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    if (writeBlocked_) {
        tell(this, QStringLiteral("成績のファイルに書きこめないので、成績は消せませんでした。\r") +
                       kTellTeacher);
        return;
    }
    // Only once the empty book is on disk is anything forgotten here.
    if (!results::write_kekka_file(path_, {})) {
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

void Frmkekka::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button != nullptr && button->window() == this)
            button->click();
        else
            cmdok_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace m6
