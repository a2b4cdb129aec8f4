// The results book window: loading, appending a finished drill, the name
// box, the 100-record limit, erasing, its menus, and what happens when its
// file is damaged or cannot be written.

#include "drill/session.h"
#include "learners/roster.h"
#include "results/bookstore.h"
#include "results/frmkekka.h"
#include "results/kekkagrid.h"
#include "results/register.h"
#include "shell/datalock.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/results_util.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using m6test::control;
using m6test::settle;

using m6::MsgResult;
using m6::results::KekkaGrid;
using m6::results::Record;

class TstFrmkekka : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    // Rebuilt in init and dropped in cleanup, so the messages, queued answers, modal list and
    // timers that s() exposes start empty for every test function.
    std::unique_ptr<m6test::ScopedSeams> seams;
    // What the drills share: the score out of 100.
    m6::drill::Drills drills;

    // Dereferences the unique_ptr and then the ScopedSeams, so it is valid only between init and
    // cleanup, while seams holds an object.
    m6test::TestSeams& s() { return **seams; }
    // Every book, roster and damaged copy the tests touch is named inside the environment's data
    // folder, which init resets.
    QString file(const QString& name) const { return QDir(env.dataDir()).filePath(name); }
    // Everyone's book, the file a drill's record goes to when no learner's own book is in use.
    QString shared() const { return file(QStringLiteral("s6seiseki.dat")); }

    // Loads the book as the score screen does: not shown.
    QPointer<QWidget> load() { return m6::Navigator::instance().create(m6::screens::frmkekka); }
    // Loads and shows it as the topic menu does.
    QPointer<QWidget> openFromMenu() {
        // Clearing kaisi makes the navigator treat this as the menu's book rather than a score
        // screen's, which decides whether OK, the close box and Escape unload the window or only
        // hide it. The window is taken from the modals the seams recorded; if none was recorded,
        // null is returned.
        PASS::kaisi = false;
        m6::Navigator::instance().exec(m6::screens::frmkekka);
        return s().modals.isEmpty() ? nullptr : s().modals.last();
    }
    // Looks the grid up by object name, so a renamed widget fails every grid check here instead of
    // only one.
    static KekkaGrid* grid(QWidget* w) { return control<KekkaGrid>(w, "Grid1"); }

    // The state the score screen leaves when a drill of topic 11 ends.
    void finishDrill(int seikaisu) {
        // The expected scores are seikaisu times ten: finishDrill(7) is stored as "70点", 10 as
        // "100点", 0 as "0点". kaisi marks the drill as begun, so the next load() appends a record.
        PASS::seiseki_siyou = true;
        PASS::kaisi = true;
        PASS::naiyou = QStringLiteral("11.比を簡単にする。");
        PASS::seikaisu = static_cast<qint16>(seikaisu);
    }

private slots:
    // Each test starts from a fresh data folder and fresh seams, with the results screens
    // registered against this fixture's drills.
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        m6::register_results(drills);
        // Sets the wait on the data lock that lockHeldByAnotherProgram and
        // unsavedRecordIsTriedOnceMoreWhenTheBookGoes run under, while another QLockFile holds the
        // lock.
        m6::set_data_lock_timeout(50);
    }
    void cleanup() {
        // Drops any roster check a test installed, as learnerRemovedMeanwhile does through
        // guard_books_by_roster, so it does not reach the next test.
        m6::results::set_roster_check(nullptr);
        // Windows are closed while the seams still exist, so anything a closing book does (such as
        // the retried store in unsavedRecordIsTriedOnceMoreWhenTheBookGoes) still goes through the
        // test's seams.
        m6test::close_all_windows();
        seams.reset();
    }

    // A book file holding only the count line "0" gives an empty book. Opened from the menu, it
    // shows every fixed caption and layout, and OK writes the count back unchanged.
    void emptyBookFromTheMenu() {
        m6test::writeBytes(shared(), "0\r\n");
        QPointer<QWidget> book = openFromMenu();
        QVERIFY(book);
        QVERIFY(book->isVisible());
        QCOMPARE(book->windowTitle(), QStringLiteral("みんなの成績だよ。"));
        QCOMPARE(book->size(), QSize(640, 480));
        QCOMPARE(control<QLabel>(book, "lblnamae")->text(),
                 QStringLiteral("あなたの名前をかいてね。"));
        QCOMPARE(control<QLineEdit>(book, "txtnamae")->text(), QString());
        KekkaGrid* g = grid(book);
        // Grid and button positions are exact pixel rectangles inside the fixed 640×480 window.
        QCOMPARE(g->geometry(), QRect(30, 60, 580, 280));
        QCOMPARE(control<QPushButton>(book, "cmdok")->geometry(), QRect(400, 360, 100, 40));
        QCOMPARE(control<QPushButton>(book, "cmdkesu")->text(), QStringLiteral("消す"));
        QCOMPARE(g->formatString(), m6::kKekkaFormat);
        // 104 rows: one header row, 101 rows numbered "1回目" to "101回目" (the 100 the file can keep
        // plus one drill on view), and two blank rows after them, as checked below.
        QCOMPARE(g->rows(), 104);
        QCOMPARE(g->cols(), 6);
        const QStringList headers = {"回　数　", "　　名　　　　前　　　",        "学習した日 ",
                                     "学  年  ", "    学 習 し た 内 容 　　   ", "得　点   "};
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(g->textMatrix(0, c), headers.at(c));
            // Only the score column is right aligned; every other column is centred.
            QCOMPARE(g->columnAlignment(c), c == 5 ? Qt::AlignRight : Qt::AlignHCenter);
        }
        // Each column as wide as its header text.
        const QFontMetrics fm(g->font());
        // Width index 3 is measured against the content header, headers.at(4). It must be at least
        // as wide as that text and less than 12 pixels wider, so widths follow the header captions
        // and not the cells.
        QVERIFY(g->columnWidth(3) >= fm.horizontalAdvance(headers.at(4)));
        QVERIFY(g->columnWidth(3) < fm.horizontalAdvance(headers.at(4)) + 12);
        // The name column is compared with the narrower date column through the same index
        // pattern.
        QVERIFY(g->columnWidth(0) > g->columnWidth(2));
        for (int r = 1; r <= 101; ++r) {
            QCOMPARE(g->textMatrix(r, 0), QStringLiteral("%1回目").arg(r));
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(g->textMatrix(r, c), QString());
        }
        QCOMPARE(g->textMatrix(102, 0), QString());
        QCOMPARE(g->textMatrix(103, 0), QString());
        // Nothing was read and no drill is pending, so the record count the book publishes is
        // zero.
        QCOMPARE(PASS::kaisu, qint16(0));
        // The fixed row and column are cyan; the cells are not.
        const QImage shot = g->grab().toImage();
        // The pixel probes are placed by the header height and the row header width, so they hold
        // for any font size. The first three probes land in the fixed row and column, and the last
        // lands just inside the first cell.
        const int headerH = g->horizontalHeader()->height();
        const int colW = g->verticalHeader()->width();
        // In the corner, right of its caption (whose first glyph fills the
        // top left in the UD Gothic face).
        QCOMPARE(shot.pixelColor(colW - 4, 2), KekkaGrid::fixedColour());
        QCOMPARE(shot.pixelColor(colW + 3, 3), KekkaGrid::fixedColour());
        QCOMPARE(shot.pixelColor(3, headerH + 5), KekkaGrid::fixedColour());
        QVERIFY(shot.pixelColor(colW + 5, headerH + 5) != KekkaGrid::fixedColour());
        // OK writes the count alone and unloads the book.
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        settle();
        QVERIFY(book.isNull());
        // The count line alone is written back; no blank record is added for an empty book.
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
        QCOMPARE(s().messages.size(), 0);
    }

    // With three records on file, loading as the score screen does appends the finished drill
    // straight away and makes it the fourth record, before the window is ever shown.
    void finishedDrillAppendsToThree() {
        const QList<Record> three = m6test::sampleRecords(3);
        m6test::writeBytes(shared(), m6test::bookBytes(three));
        finishDrill(7);
        QPointer<QWidget> book = load();
        QVERIFY(book);
        QVERIFY(!book->isVisible());
        QCOMPARE(PASS::kaisu, qint16(4));
        // bookBytes starts with the record count, so replacing its first byte turns "3" into "4".
        // This works only while the count is one digit. The new record's name field is the empty
        // quoted string.
        const QByteArray expected = m6test::bookBytes(three).replace(0, 1, "4") +
                                    m6test::crlf({"\"\"", "\"26/12/12\"", "\"６年\"",
                                                  "\"11.比を簡単にする。\"", "\"70点\""});
        QCOMPARE(m6test::readBytes(shared()), expected);
        KekkaGrid* g = grid(book);
        QCOMPARE(g->textMatrix(4, 2), QStringLiteral("26/12/12"));
        QCOMPARE(g->textMatrix(4, 5), QStringLiteral("70点"));
        QCOMPARE(g->textMatrix(3, 5), three.at(2).at(4));
        // The name box starts with the newest stored record's name, three.at(2).at(0), not the
        // learner's.
        QCOMPARE(control<QLineEdit>(book, "txtnamae")->text(), three.at(2).at(0));

        // Shown, named and OK: the name goes into the fourth record; the book
        // stays loaded for its score screen.
        m6::seams().execModal(book);
        QVERIFY(book->isVisible());
        auto* box = control<QLineEdit>(book, "txtnamae");
        box->clear();
        m6test::typeText(box, QStringLiteral("山田, 花子"));
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        settle();
        QVERIFY(book);
        QVERIFY(!book->isVisible());
        const auto back = m6::results::read_kekka_file(shared());
        QCOMPARE(back.records.size(), 4);
        QCOMPARE(back.records.at(3).at(0), QStringLiteral("山田, 花子"));
        // The three older records survive the rewrite byte for byte, as read back.
        QCOMPARE(back.records.mid(0, 3), three);
        QCOMPARE(s().messages.size(), 0);
    }

    // With the prefilled name left as it is, Enter in the name box acts as OK, and the new record
    // takes the newest record's name. finishDrill(10) becomes "100点".
    void okWithoutTypingGivesTheLastName() {
        QList<Record> two = m6test::sampleRecords(2); // the newest has a name
        m6test::writeBytes(shared(), m6test::bookBytes(two));
        finishDrill(10);
        QPointer<QWidget> book = load();
        m6::seams().execModal(book);
        QTest::keyClick(control<QLineEdit>(book, "txtnamae"), Qt::Key_Return); // Enter is OK
        const auto back = m6::results::read_kekka_file(shared());
        QCOMPARE(back.records.size(), 3);
        QCOMPARE(back.records.at(2).at(0), two.at(1).at(0));
        QCOMPARE(back.records.at(2).at(4), QStringLiteral("100点"));
    }

    // With kojin set, the record goes to the learner's own file, built from the name, and
    // everyone's book is not touched. The own file's count line " 0 " has spaces around the digit
    // and is still read as zero records.
    void learnersOwnBook() {
        PASS::namae = QStringLiteral("はなこ");
        PASS::kojin = true;
        const QString own = file(QStringLiteral("s6はなこ.dat"));
        m6test::writeBytes(own, " 0 \r\n");
        m6test::writeBytes(shared(), "0\r\n");
        finishDrill(0);
        QPointer<QWidget> book = load();
        QCOMPARE(book->windowTitle(), QStringLiteral("はなこさんの成績だよ。"));
        QCOMPARE(control<QLineEdit>(book, "txtnamae")->text(), QStringLiteral("はなこ"));
        const auto back = m6::results::read_kekka_file(own);
        QCOMPARE(back.records.size(), 1);
        // In a learner's own book the name field is filled with the learner's name at once, not
        // left empty.
        QCOMPARE(back.records.at(0),
                 m6test::rec("はなこ", "26/12/12", "11.比を簡単にする。", "0点"));
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
    }

    // The learner was removed (on another computer) while the drill went
    // on: the learner's book is not made again, and the pupil may keep the
    // score in everyone's book under the pupil's name.
    void learnerRemovedMeanwhile_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("kept in everyone's book") << true;
        QTest::newRow("kept nowhere") << false;
    }
    // The roster file lists one learner, じろう, so はなこ is not on it. The one Yes/No question names
    // the learner and everyone's book, and the answer queued before load() decides where the score
    // goes.
    void learnerRemovedMeanwhile() {
        QFETCH(bool, yes);
        m6::learners::guard_books_by_roster();
        PASS::namae = QStringLiteral("はなこ");
        PASS::kojin = true;
        const QString own = file(QStringLiteral("s6はなこ.dat"));
        m6test::writeBytes(file(QStringLiteral("s6siyou.dat")), m6test::crlf({" 1 ", "じろう"}));
        m6test::writeBytes(shared(), "0\r\n");
        finishDrill(8);
        s().answers.enqueue(yes ? MsgResult::Yes : MsgResult::No);
        QPointer<QWidget> book = load();
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().messages.last().buttons, m6::MsgButtons::YesNo);
        QVERIFY2(s().messages.last().text.contains(QStringLiteral("はなこ")) &&
                     s().messages.last().text.contains(QStringLiteral("みんなの成績")),
                 qPrintable(s().messages.last().text));
        const auto back = m6::results::read_kekka_file(shared());
        // On Yes the record goes to everyone's book under はなこ. kojin and namae are cleared, so
        // later books are everyone's book.
        if (yes) {
            QCOMPARE(back.records, QList<Record>{m6test::rec("はなこ", "26/12/12",
                                                             "11.比を簡単にする。", "80点")});
            QCOMPARE(PASS::kojin, false);
            QCOMPARE(PASS::namae, QString());
        } else {
            QCOMPARE(back.records, QList<Record>());
        }
        // The book going away tries nothing more.
        delete book.data();
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(m6::results::read_kekka_file(shared()).records, back.records);
        QCOMPARE(s().messages.size(), 1);
    }

    // A book of 100 records is full. The drill is shown as row 101 with kaisu 101, but the file
    // keeps exactly its 100 records.
    void fullBook() {
        const QList<Record> hundred = m6test::sampleRecords(100);
        const QByteArray before = m6test::bookBytes(hundred);
        m6test::writeBytes(shared(), before);
        finishDrill(9);
        QPointer<QWidget> book = load();
        QCOMPARE(PASS::kaisu, qint16(101));
        KekkaGrid* g = grid(book);
        QCOMPARE(g->textMatrix(101, 0), QStringLiteral("101回目"));
        QCOMPARE(g->textMatrix(101, 5), QStringLiteral("90点"));
        QCOMPARE(m6test::readBytes(shared()), before); // the file keeps 100
        QCOMPARE(s().messages.size(), 0);

        // The "full" warning is raised only once the book is on screen, and only when the seams
        // fire its timer. Each showing raises it again, and OK only hides the book without
        // writing.
        for (int showing = 1; showing <= 2; ++showing) {
            m6::seams().execModal(book);
            QCOMPARE(s().messages.size(), showing - 1); // once it is on the screen
            s().fireTimers();
            QCOMPARE(s().messages.size(), showing);
            QCOMPARE(s().messages.last().text,
                     QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"));
            QCOMPARE(s().messages.last().title, QStringLiteral("いっぱいだよ"));
            QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
            QVERIFY(!book->isVisible());
            QCOMPARE(m6test::readBytes(shared()), before);
        }

        // Erasing is the way out.
        m6::seams().execModal(book);
        s().answers.enqueue(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(book, "cmdkesu"), Qt::LeftButton);
        settle();
        QVERIFY(book.isNull());
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
        QCOMPARE(PASS::kaisu, qint16(0));
        QCOMPARE(PASS::kaisi, false);
    }

    // A full book opened from the menu has no drill to add, so row 101 stays empty and no warning
    // is raised when its timers fire.
    void hundredFromTheMenuSaysNothing() {
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(100)));
        QPointer<QWidget> book = openFromMenu();
        QCOMPARE(PASS::kaisu, qint16(100));
        QCOMPARE(grid(book)->textMatrix(101, 1), QString());
        s().fireTimers();
        QCOMPARE(s().messages.size(), 0);
    }

    // The three ways of erasing must behave the same: the button, the menu action, and the Ctrl+K
    // shortcut pressed in the grid.
    void erasing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "cmdkesu";
        QTest::newRow("menu") << "mnukesu";
        QTest::newRow("Ctrl+K") << "ctrlk";
    }
    void erasing() {
        QFETCH(QString, how);
        const QByteArray before = m6test::bookBytes(m6test::sampleRecords(5));
        m6test::writeBytes(shared(), before);
        QPointer<QWidget> book = openFromMenu();
        auto erase = [&]() {
            if (how == "cmdkesu")
                QTest::mouseClick(control<QPushButton>(book, "cmdkesu"), Qt::LeftButton);
            else if (how == "mnukesu")
                control<QAction>(book, "mnukesu")->trigger();
            else {
                // The Ctrl+K shortcut reaches the action only in an active window, so the test
                // waits for activation before sending the key.
                book->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(book));
                QTest::keyClick(grid(book), Qt::Key_K, Qt::ControlModifier);
            }
        };
        // First a No: the confirmation appears once, the book stays open, and both the file and
        // the count of five stay unchanged.
        s().answers.enqueue(MsgResult::No);
        erase();
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().messages.last().text, QStringLiteral("せいせきをけしていいですか。"));
        QCOMPARE(s().messages.last().title, QStringLiteral("みずも６ねん"));
        QCOMPARE(s().messages.last().buttons, m6::MsgButtons::YesNo);
        QVERIFY(book && book->isVisible());
        QCOMPARE(m6test::readBytes(shared()), before);
        QCOMPARE(PASS::kaisu, qint16(5));

        // Then a Yes: the file is reset to "0\r\n" and the menu's book unloads.
        s().answers.enqueue(MsgResult::Yes);
        erase();
        settle();
        QVERIFY(book.isNull());
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
    }

    void endAndHelpMenus() {
        const QByteArray before = m6test::bookBytes(m6test::sampleRecords(2));
        m6test::writeBytes(shared(), before);
        QPointer<QWidget> book = openFromMenu();
        auto* help = control<QAction>(book, "mnuhelp");
        QCOMPARE(help->text(), QStringLiteral("つかいかた(&H)"));
        // The help text states the 100-record limit and that records cannot be erased one by one.
        help->trigger();
        QCOMPARE(s().lastMessage(), QStringLiteral("成績は１００回まで記録できます\r"
                                                   "成績を部分的に消すことはできません。"));
        QCOMPARE(s().messages.last().title, QStringLiteral("成績について"));
        QCOMPARE(control<QAction>(book, "mnukesu")->text(), QStringLiteral("せいせきをけす(&K)"));
        QCOMPARE(control<QAction>(book, "mnukesu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        auto* end = control<QAction>(book, "mnuend");
        QCOMPARE(end->text(), QStringLiteral("おわる(&X)"));
        QCOMPARE(end->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));

        // From the menu: おわる unloads without saving the typed name.
        control<QLineEdit>(book, "txtnamae")->setText(QStringLiteral("だれか"));
        // In the menu's book, おわる unloads the window without storing the name typed into the box.
        end->trigger();
        settle();
        QVERIFY(book.isNull());
        QCOMPARE(m6test::readBytes(shared()), before);

        // A score screen's book is only put away.
        finishDrill(3);
        // Loading appends the drill at once, so the file is captured after load(). That captured
        // state is what おわる must leave as it is, even with a name typed in.
        book = load();
        const QByteArray appended = m6test::readBytes(shared());
        m6::seams().execModal(book);
        control<QLineEdit>(book, "txtnamae")->setText(QStringLiteral("だれか"));
        control<QAction>(book, "mnuend")->trigger();
        settle();
        QVERIFY(book);
        QVERIFY(!book->isVisible());
        QCOMPARE(m6test::readBytes(shared()), appended);
    }

    // close() returns false for a score screen's book: the close is refused and the window hidden.
    // Showing it again brings back the same book and adds no second record.
    void closeBoxOfAScoreScreensBookOnlyHidesIt() {
        m6test::writeBytes(shared(), "0\r\n");
        finishDrill(5);
        QPointer<QWidget> book = load();
        m6::seams().execModal(book);
        QVERIFY(!book->close());
        settle();
        QVERIFY(book);
        QVERIFY(!book->isVisible());
        m6::seams().execModal(book); // "せいせきを見る" again: the same book
        QCOMPARE(PASS::kaisu, qint16(1));
        QCOMPARE(m6::results::read_kekka_file(shared()).records.size(), 1);
        // From the menu the close box unloads it.
        m6test::close_all_windows();
        // After close_all_windows the next menu book is a new one, and its close box unloads it.
        book = openFromMenu();
        QVERIFY(book->close());
        settle();
        QVERIFY(book.isNull());
    }

    // A name typed with a character that code page 932 writes as a look-alike
    // is shown and stored as it reads back, so one pupil keeps one name.
    void nameBoxTakesTheFormItReadsBackIn_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Each row pairs the character typed with the one it reads back as after a round trip
        // through code page 932, as the row names say. The stored name and the grid both use the
        // read-back form.
        QTest::newRow("wave dash") << QStringLiteral("あ\u301Cい") << QStringLiteral("あ\uFF5Eい");
        QTest::newRow("minus sign") << QStringLiteral("1\u22122") << QStringLiteral("1\uFF0D2");
        QTest::newRow("yen sign") << QStringLiteral("a\u00A5") << QStringLiteral("a\\");
        QTest::newRow("double bar") << QStringLiteral("a\u2016b") << QStringLiteral("a\u2225b");
    }
    void nameBoxTakesTheFormItReadsBackIn() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(1)));
        finishDrill(8);
        QPointer<QWidget> book = load();
        m6::seams().execModal(book);
        control<QLineEdit>(book, "txtnamae")->setText(typed);
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        // The mapping is silent: no message is raised.
        QCOMPARE(s().messages.size(), 0);
        QCOMPARE(m6::results::read_kekka_file(shared()).records.at(1).at(0), kept);
        // Still loaded for its score screen: shown again, it shows the same.
        QVERIFY(book);
        QCOMPARE(grid(book)->textMatrix(2, 1), kept);
    }

    // The fields are written inside double quotes, as the record lines in
    // finishedDrillAppendsToThree show. A name containing a double quote is therefore refused with
    // a message, the book stays open, and the file and grid keep the old name.
    void doubleQuoteInTheNameBoxIsRefused() {
        const QByteArray before = m6test::bookBytes(m6test::sampleRecords(1));
        m6test::writeBytes(shared(), before);
        QPointer<QWidget> book = openFromMenu();
        auto* box = control<QLineEdit>(book, "txtnamae");
        box->clear();
        QTest::keyClicks(box, QStringLiteral("a\"b"));
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().lastMessage(), QStringLiteral("名前に「\"」は使えません。"));
        QCOMPARE(s().messages.last().title, QStringLiteral("名前を変える。"));
        QVERIFY(book && book->isVisible());
        QCOMPARE(m6test::readBytes(shared()), before);
        QCOMPARE(grid(book)->textMatrix(1, 1), m6test::sampleRecords(1).at(0).at(0));
    }

    // A count line of 3 above one record marks the file as damaged. The original bytes are copied
    // beside it under a name with a stamped suffix, and the message names that copy and tells the
    // pupil to tell the teacher.
    void damagedFileIsKeptBeside() {
        const QList<Record> one = m6test::sampleRecords(1);
        const QByteArray damaged = m6test::bookBytes(one).replace(0, 1, "3"); // says 3, holds 1
        m6test::writeBytes(shared(), damaged);
        finishDrill(6);
        QPointer<QWidget> book = load();
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("こわれていました")));
        QVERIFY(s().lastMessage().contains(QStringLiteral("先生")));
        const QString copy = file(QStringLiteral("s6seiseki.dat.damaged-20261212-100000"));
        QCOMPARE(m6test::readBytes(copy), damaged);
        QVERIFY(s().lastMessage().contains(QFileInfo(copy).fileName()));
        // What could be read is shown, and the book goes on from there.
        QCOMPARE(PASS::kaisu, qint16(2));
        QCOMPARE(grid(book)->textMatrix(1, 4), one.at(0).at(3));
        const auto back = m6::results::read_kekka_file(shared());
        QCOMPARE(back.state, m6::results::FileState::Ok);
        QCOMPARE(back.records.size(), 2);
        QCOMPARE(back.records.at(0), one.at(0));
    }

    // The count 7 above one record marks the file as damaged. Folders take the base copy name and
    // every suffix from -2 to -100, so no copy can be made, and the damaged file must never be
    // overwritten.
    void damagedFileWithoutACopyIsNeverWritten() {
        const QByteArray damaged("7\r\n\"only\"\r\n");
        m6test::writeBytes(shared(), damaged);
        // Every name a copy could take is taken.
        const QString base = shared() + QStringLiteral(".damaged-20261212-100000");
        QDir().mkpath(base);
        for (int i = 2; i <= 100; ++i)
            QDir().mkpath(base + QStringLiteral("-%1").arg(i));
        finishDrill(6);
        QPointer<QWidget> book = load();
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("書きこみません")));
        QCOMPARE(m6test::readBytes(shared()), damaged);
        // OK and a confirmed erase both leave the damaged bytes in place. OK explains why with a
        // message mentioning the teacher, and the book is never unloaded.
        m6::seams().execModal(book);
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        QCOMPARE(s().messages.size(), 2);
        QVERIFY(s().lastMessage().contains(QStringLiteral("先生")));
        QCOMPARE(m6test::readBytes(shared()), damaged);
        m6::seams().execModal(book);
        s().answers.enqueue(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(book, "cmdkesu"), Qt::LeftButton);
        QCOMPARE(m6test::readBytes(shared()), damaged);
        QVERIFY(book);
    }

    // A folder at the book's path cannot be read. The drill is only on view (kaisu 1), and the
    // folder is neither removed nor replaced.
    void aFolderWhereTheFileShouldBe() {
        QVERIFY(QDir().mkpath(shared()));
        finishDrill(4);
        QPointer<QWidget> book = load();
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("読むことができません")));
        QCOMPARE(PASS::kaisu, qint16(1)); // the drill is on view, not stored
        QVERIFY(QFileInfo(shared()).isDir());
    }

    // Pointing the data folder at a plain file makes every write fail. The pupil sees the
    // write-failure message, which says earlier records are kept.
    void writeThatFailsIsReported() {
        // The data folder is a file: nothing can be written in it.
        const QString notAFolder = file(QStringLiteral("plain-file"));
        m6test::writeBytes(notAFolder, "x");
        m6::paths::setDataDir(notAFolder);
        finishDrill(8);
        QPointer<QWidget> book = load();
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().lastMessage(), QStringLiteral("成績を書きこむことができませんでした。\r"
                                                   "前に書きこんだ成績はそのままです。\r"
                                                   "先生に知らせてください。"));
        QCOMPARE(s().messages.last().title, QStringLiteral("成績のファイル"));
        // Erasing that cannot be written forgets nothing.
        m6::seams().execModal(book);
        s().answers.enqueue(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(book, "cmdkesu"), Qt::LeftButton);
        settle();
        QVERIFY(book && book->isVisible());
        QCOMPARE(PASS::kaisi, true);
        QCOMPARE(PASS::kaisu, qint16(1));
        QVERIFY(s().lastMessage().contains(QStringLiteral("消すことができませんでした")));
        QCOMPARE(m6test::readBytes(notAFolder), QByteArray("x"));
    }

    // A missing file is not an error. The first write creates it, holding the drill, where
    // finishDrill(2) becomes "20点".
    void missingFileIsMadeOnTheNextWrite() {
        QVERIFY(!QFileInfo::exists(shared()));
        finishDrill(2);
        QPointer<QWidget> book = load();
        QCOMPARE(s().messages.size(), 0);
        const auto back = m6::results::read_kekka_file(shared());
        QCOMPARE(back.state, m6::results::FileState::Ok);
        QCOMPARE(back.records.size(), 1);
        QCOMPARE(back.records.at(0).at(4), QStringLiteral("20点"));
    }

    void unsafeLearnerNameTouchesNoFile() {
        // A roster edited by hand could make such a learner current.
        PASS::namae = QStringLiteral("../outside");
        PASS::kojin = true;
        finishDrill(5);
        const QStringList before = m6test::filesIn(env.dataDir());
        QPointer<QWidget> book = load();
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(m6test::filesIn(env.dataDir()), before);
        QVERIFY(!QFileInfo::exists(QDir(env.dataDir()).filePath(QStringLiteral("../outside.dat"))));
        QVERIFY(
            !QFileInfo::exists(QDir(env.dataDir()).filePath(QStringLiteral("s6../outside.dat"))));
    }
    // Two programs on one data folder, each with a book loaded from the
    // same file: no record of the other is lost when a pupil presses OK.
    void twoBooksOnOneFile() {
        // Three books share one file. C is the menu's book, loaded first, and A and B each append
        // their drill on load, giving 12 records on file before any OK.
        const QList<Record> ten = m6test::sampleRecords(10);
        m6test::writeBytes(shared(), m6test::bookBytes(ten));
        // C: the book opened from the menu, before both drills end.
        PASS::kaisi = false;
        QPointer<QWidget> c = load();
        QCOMPARE(PASS::kaisu, qint16(10));
        finishDrill(7);
        QPointer<QWidget> a = load(); // A's drill: 11 records
        finishDrill(8);
        QPointer<QWidget> b = load(); // B's drill: 12 records
        QCOMPARE(m6::results::read_kekka_file(shared()).records.size(), 12);

        // A's OK names its own record, index 10, after reading the file again, so B's record at
        // index 11 survives. A's grid is refreshed to show it in row 12.
        m6::seams().execModal(a);
        auto* box = control<QLineEdit>(a, "txtnamae");
        box->clear();
        m6test::typeText(box, QStringLiteral("はなこ"));
        QTest::mouseClick(control<QPushButton>(a, "cmdok"), Qt::LeftButton);
        auto back = m6::results::read_kekka_file(shared()).records;
        QCOMPARE(back.size(), 12);
        QCOMPARE(back.mid(0, 10), ten);
        QCOMPARE(back.at(10).at(0), QStringLiteral("はなこ"));
        QCOMPARE(back.at(10).at(4), QStringLiteral("70点"));
        QCOMPARE(back.at(11).at(0), QString());
        QCOMPARE(back.at(11).at(4), QStringLiteral("80点"));
        // A's book now shows B's record too.
        QCOMPARE(grid(a)->textMatrix(12, 5), QStringLiteral("80点"));

        m6::seams().execModal(b);
        QTest::mouseClick(control<QPushButton>(b, "cmdok"), Qt::LeftButton);
        // The menu's book names the record that was newest when it opened.
        PASS::kaisi = false;
        m6::seams().execModal(c);
        control<QLineEdit>(c, "txtnamae")->setText(QStringLiteral("たろう"));
        QTest::mouseClick(control<QPushButton>(c, "cmdok"), Qt::LeftButton);
        back = m6::results::read_kekka_file(shared()).records;
        QCOMPARE(back.size(), 12);
        QCOMPARE(back.at(9).at(0), QStringLiteral("たろう"));
        QCOMPARE(back.at(10).at(0), QStringLiteral("はなこ"));
        QCOMPARE(back.at(11).at(4), QStringLiteral("80点"));
        QCOMPARE(s().messages.size(), 0);
    }

    // Another holder keeps the data lock for the whole inner block. Loading then cannot store the
    // drill: the message names another computer and the button to use, and the record waits with
    // kaisu 4.
    void lockHeldByAnotherProgram() {
        const QByteArray before = m6test::bookBytes(m6test::sampleRecords(3));
        m6test::writeBytes(shared(), before);
        QPointer<QWidget> book;
        {
            QLockFile other(file(QString::fromLatin1(m6::kDataLockName)));
            QVERIFY(other.tryLock(0));
            finishDrill(9);
            book = load();
            QCOMPARE(s().messages.size(), 1);
            QVERIFY(s().lastMessage().contains(QStringLiteral("ほかのパソコン")));
            QVERIFY(s().lastMessage().contains(QStringLiteral("せいせきを見る")));
            QCOMPARE(m6test::readBytes(shared()), before);
            QCOMPARE(PASS::kaisu, qint16(4)); // on view, kept for another try

            // OK while the other still holds it: the book stays open.
            m6::seams().execModal(book);
            QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
            QCOMPARE(s().messages.size(), 2);
            QVERIFY(s().lastMessage().contains(QStringLiteral("もう一度「OK」")));
            QVERIFY(book->isVisible());
            QCOMPARE(m6test::readBytes(shared()), before);
        }
        // The QLockFile has gone out of scope, so the lock is free. The same OK now stores the
        // waiting record, hides the book, and raises no new message.
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        QVERIFY(!book->isVisible());
        const auto back = m6::results::read_kekka_file(shared()).records;
        QCOMPARE(back.size(), 4);
        QCOMPARE(back.last().at(4), QStringLiteral("90点"));
        QCOMPARE(s().messages.size(), 2);
    }

    // A record that could not be stored under the lock is tried once more when the book is closed.
    // With the lock released by then, the store succeeds.
    void unsavedRecordIsTriedOnceMoreWhenTheBookGoes() {
        m6test::writeBytes(shared(), "0\r\n");
        {
            QLockFile other(file(QString::fromLatin1(m6::kDataLockName)));
            QVERIFY(other.tryLock(0));
            finishDrill(5);
            load();
        }
        QCOMPARE(m6::results::read_kekka_file(shared()).records.size(), 0);
        m6test::close_all_windows(); // the score screen moves on
        QCOMPARE(m6::results::read_kekka_file(shared()).records.size(), 1);
    }

    // A full disk: the previous book stays whole and the pupil is told.
    void fullDiskKeepsTheBook() {
        const QByteArray before = m6test::bookBytes(m6test::sampleRecords(90));
        m6test::writeBytes(shared(), before);
        finishDrill(6);
        // RLIMIT_FSIZE is lowered to 2000 bytes only around load(). SIGXFSZ is ignored so that
        // going over the limit makes the write fail instead of ending the process. Both are
        // restored straight after load() so the rest of the test can write.
        struct rlimit saved {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 2000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QPointer<QWidget> book = load();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().lastMessage(), QStringLiteral("成績を書きこむことができませんでした。\r"
                                                   "前に書きこんだ成績はそのままです。\r"
                                                   "先生に知らせてください。"));
        // The 90-record book is left as it was before the failed write, as the message promises.
        QCOMPARE(m6test::readBytes(shared()), before);
        // With room again, OK stores the record that waited.
        m6::seams().execModal(book);
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        QCOMPARE(m6::results::read_kekka_file(shared()).records.size(), 91);
    }

    // The book path is a symbolic link to a file outside the data folder. Nothing is read through
    // it (kaisu 1), and neither OK nor a confirmed erase changes the target or replaces the link.
    void plantedLinkIsLeftAlone() {
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("target.dat"));
        const QByteArray theirs = m6test::bookBytes(m6test::sampleRecords(2));
        m6test::writeBytes(target, theirs);
        QVERIFY(QFile::link(target, shared()));
        finishDrill(3);
        QPointer<QWidget> book = load();
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("読むことができません")));
        QCOMPARE(PASS::kaisu, qint16(1)); // nothing of the target is read
        m6::seams().execModal(book);
        QTest::mouseClick(control<QPushButton>(book, "cmdok"), Qt::LeftButton);
        s().answers.enqueue(MsgResult::Yes);
        m6::seams().execModal(book);
        QTest::mouseClick(control<QPushButton>(book, "cmdkesu"), Qt::LeftButton);
        QCOMPARE(m6test::readBytes(target), theirs);
        QVERIFY(QFileInfo(shared()).isSymLink());
        // The link is still the only entry in the data folder: no damaged copy or other file was
        // left behind.
        QCOMPARE(m6test::filesIn(env.dataDir()), QStringList{"s6seiseki.dat"});
    }

    // The menu's keys work while the name box has the focus: the box does
    // not take Ctrl+X as cut or Ctrl+K as delete.
    void menuKeysInTheNameBox_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+X おわる") << int(Qt::Key_X);
        QTest::newRow("Ctrl+K せいせきをけす") << int(Qt::Key_K);
    }
    void menuKeysInTheNameBox() {
        QFETCH(int, key);
        const QByteArray before = m6test::bookBytes(m6test::sampleRecords(2));
        m6test::writeBytes(shared(), before);
        QPointer<QWidget> book = openFromMenu();
        book->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book));
        auto* box = control<QLineEdit>(book, "txtnamae");
        // Selecting all of a non-empty name means a cut or delete would visibly change the box.
        // The queued No keeps Ctrl+K from erasing anything.
        box->setFocus();
        box->selectAll();
        const QString typed = box->text();
        QVERIFY(!typed.isEmpty());
        s().answers.enqueue(MsgResult::No);
        QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
        settle();
        if (key == Qt::Key_X) {
            QVERIFY(book.isNull()); // おわる: unloaded without saving
        } else {
            QCOMPARE(s().lastMessage(), QStringLiteral("せいせきをけしていいですか。"));
            QCOMPARE(box->text(), typed);
        }
        QCOMPARE(m6test::readBytes(shared()), before);
    }

    // Tab and Shift+Tab leave the grid, so the name box, "消す" and "OK" are
    // reached from it; the arrows still move within it.
    void tabLeavesTheGrid_data() {
        QTest::addColumn<bool>("back");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Tab") << false << QStringList{"txtnamae", "cmdkesu", "cmdok", "Grid1"};
        QTest::newRow("Shift+Tab") << true << QStringList{"cmdok", "cmdkesu", "txtnamae", "Grid1"};
    }
    // Down from row 1 to row 2 shows the arrows still move inside the grid. Tab then walks the
    // name box, 消す and OK and returns to the grid, and Shift+Tab walks the same ring in reverse.
    void tabLeavesTheGrid() {
        QFETCH(bool, back);
        QFETCH(QStringList, order);
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(3)));
        QPointer<QWidget> book = openFromMenu();
        book->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book));
        KekkaGrid* g = grid(book);
        g->setFocus();
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentRow(), 2);
        QVERIFY(g->hasFocus());
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(QApplication::focusWidget() != nullptr);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    // Enter presses the focused push button; Escape does what the close box
    // does: unloads a book opened from the menu, only hides a score
    // screen's.
    void keysOfTheButtonsAndEscape() {
        // Enter on the focused 消す button asks the erase question. The queued No leaves the file as
        // it was.
        const QByteArray before = m6test::bookBytes(m6test::sampleRecords(2));
        m6test::writeBytes(shared(), before);
        QPointer<QWidget> book = openFromMenu();
        book->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book));
        auto* kesu = control<QPushButton>(book, "cmdkesu");
        kesu->setFocus();
        s().answers.enqueue(MsgResult::No);
        QTest::keyClick(kesu, Qt::Key_Return);
        QCOMPARE(s().lastMessage(), QStringLiteral("せいせきをけしていいですか。"));
        QCOMPARE(m6test::readBytes(shared()), before);

        control<QLineEdit>(book, "txtnamae")->setText(QStringLiteral("だれか"));
        // Escape in the menu's book unloads it without storing the typed name.
        QTest::keyClick(grid(book), Qt::Key_Escape);
        settle();
        QVERIFY(book.isNull());
        QCOMPARE(m6test::readBytes(shared()), before);

        // Escape in a score screen's book only hides it, so its QPointer stays valid.
        finishDrill(4);
        book = load();
        m6::seams().execModal(book);
        QVERIFY(book->isVisible());
        QTest::keyClick(control<QLineEdit>(book, "txtnamae"), Qt::Key_Escape);
        settle();
        QVERIFY(book);
        QVERIFY(!book->isVisible());
    }
};

M6_TEST_MAIN(TstFrmkekka)
#include "tst_frmkekka.moc"
