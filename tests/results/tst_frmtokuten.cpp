// The score screen: what it shows, how it stores the drill's result in the
// results book, and its four ways on (and its close box).

#include "drill/session.h"
#include "fractions/register.h"
#include "results/frmtokuten.h"
#include "results/register.h"
#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "support/results_util.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

using m6test::control;
using m6test::settle;

using m6::MsgResult;

// Each test sets the shared PASS values, hands over to the score screen through the Navigator, and
// then checks its widgets, the results file s6seiseki.dat and the seams' logs of modals, answers
// and quits.
class TstFrmtokuten : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    // Rebuilt in init and dropped in cleanup, so s(), which dereferences it twice, is valid only
    // inside a test.
    std::unique_ptr<m6test::ScopedSeams> seams;
    // What the drills share: the score out of 100, the review's plan.
    m6::drill::Drills drills;
    // The factories registered in init append to this, so a test can tell which drill screen a
    // button opened and in what order.
    QStringList shown; // drill screens started

    m6test::TestSeams& s() { return **seams; }
    // init writes "0\r\n" here before each test, and tests compare against those bytes to show
    // that nothing was stored.
    QString shared() const { return QDir(env.dataDir()).filePath(QStringLiteral("s6seiseki.dat")); }

    // A drill hands over: the score screen is shown, the drill closes.
    QPointer<m6::Frmtokuten> handOver(int seikaisu) {
        // The count goes into the shared state before show() creates the screen; in score, 7 gives
        // the label "70".
        PASS::seikaisu = static_cast<qint16>(seikaisu);
        auto* w =
            qobject_cast<m6::Frmtokuten*>(m6::Navigator::instance().show(m6::screens::frmtokuten));
        // Tests dereference the result straight away, so a missing or wrongly typed screen aborts
        // the whole run rather than crashing later.
        if (w == nullptr)
            qFatal("no score screen");
        // A window that is never exposed only warns. The QPointer lets tests see the screen's
        // deletion through isNull().
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("score screen not exposed");
        return w;
    }
    // A topic chosen on the menu and started, with the book in use.
    void started(int bangou) {
        PASS::seiseki_siyou = true;
        PASS::kaisi = true;
        PASS::bangou = static_cast<qint16>(bangou);
        // bangou must be a valid index: at() does no fallback, and naiyou is the title a stored
        // record carries.
        PASS::naiyou = m6::topic_titles().at(bangou);
    }
    static QList<QWidget*> aliveWindows() {
        QList<QWidget*> out;
        // topLevelWidgets() also lists hidden windows, so these counts catch a hidden book that
        // outlives its screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->parentWidget() == nullptr)
                out << w;
        return out;
    }

private slots:
    // The menu's topics, each naming the screen that serves it; the screens
    // themselves are stand-ins here.
    void initTestCase() { m6::test::register_every_topic(); }
    // Order matters: the environment resets first, fresh seams come next, the results and
    // fractions subsystems are registered into drills, and the Navigator factories are added last.
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        shown.clear();
        m6::register_results(drills);
        // The fraction subsystem as the program wires it (it tells a
        // starting drill its problem set's kind), its screens then stood in
        // for below.
        m6::register_fractions(drills);
        auto& nav = m6::Navigator::instance();
        nav.add(m6::screens::frmhyosi, [] { return new m6::Frmhyosi; });
        for (const QString& name : {m6::screens::frmbunsu, m6::screens::frmbunsu2,
                                    m6::screens::frmhi, m6::screens::frmmetoru})
            nav.add(name, [this, name] {
                shown << name;
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            });
        // The baseline file holds no records; the tests that store nothing expect exactly these
        // bytes afterwards.
        m6test::writeBytes(shared(), "0\r\n");
    }
    void cleanup() {
        // Windows are closed while the seams still exist, the reverse of their setup order in
        // init.
        m6test::close_all_windows();
        seams.reset();
    }

    void score_data() {
        QTest::addColumn<int>("seikaisu");
        QTest::addColumn<QString>("text");
        // The label shows ten times the count: 0→"0", 7→"70", 10→"100".
        QTest::newRow("none right") << 0 << "0";
        QTest::newRow("seven") << 7 << "70";
        QTest::newRow("all right") << 10 << "100";
    }
    void score() {
        QFETCH(int, seikaisu);
        QFETCH(QString, text);
        auto w = handOver(seikaisu);
        QCOMPARE(w->windowTitle(), QStringLiteral("ミズモ　６年　得点"));
        auto* label2 = control<QLabel>(w, "Label2");
        QCOMPARE(label2->text(), text);
        QCOMPARE(control<QLabel>(w, "Label3")->text(), QStringLiteral("てん"));
        // The whole number is on view, never cut off.
        const QFontMetrics fm(label2->font());
        // Measured in the label's own font, so the widest row, "100", must fit its width.
        QVERIFY(fm.horizontalAdvance(text) <= label2->width());
        QVERIFY(fm.height() <= label2->height());
        QVERIFY(label2->font().bold());
    }

    void heading_data() {
        QTest::addColumn<QString>("namae");
        QTest::addColumn<QString>("heading");
        // An empty name gives the generic heading; any other name is followed by "さんの得点は".
        QTest::newRow("everyone") << ""
                                  << "あなたの得点は";
        QTest::newRow("a learner") << "はなこ"
                                   << "はなこさんの得点は";
        QTest::newRow("longest name")
            << QString(20, QChar(u'ま')) << QString(20, QChar(u'ま')) + "さんの得点は";
    }
    void heading() {
        QFETCH(QString, namae);
        QFETCH(QString, heading);
        PASS::namae = namae;
        auto w = handOver(5);
        auto* label1 = control<QLabel>(w, "Label1");
        QCOMPARE(label1->text(), heading);
        // However long, the heading stays inside its label.
        const QRect need =
            QFontMetrics(label1->font())
                .boundingRect(label1->contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, heading);
        QVERIFY(label1->contentsRect().contains(need));
    }

    void layout() {
        auto w = handOver(8);
        const int H = w->height();
        const int W = w->width();
        // A fixed single border: the size cannot be changed.
        QCOMPARE(w->minimumSize(), w->size());
        QCOMPARE(w->maximumSize(), w->size());
        // Everything is laid out in units of a fifth of the height. With H=569, U=113, so Label1
        // is 226 tall and Label2 is a 226 square at (226,226). V=floor(113/5)=22, so Label3 is 66
        // tall.
        const float U = std::floor(float(H) / 5.0f);
        QCOMPARE(w->unit(), U);
        const int u = int(U);
        QCOMPARE(control<QLabel>(w, "Label1")->geometry(), QRect(0, 0, W, 2 * u));
        QCOMPARE(control<QLabel>(w, "Label2")->geometry(), QRect(2 * u, 2 * u, 2 * u, 2 * u));
        const int V = int(std::floor(U / 5.0f));
        QCOMPARE(control<QLabel>(w, "Label3")->geometry(), QRect(4 * u, 3 * u, u, 3 * V));
        // The four buttons: a touching column at the right edge, ending at
        // 4.75 U.
        const char* order[] = {"cmdkekka", "Command1", "Command2", "Command3"};
        // Each button's bottom equals the next one's top, so the column touches. With U=113 the
        // edges are 423, 452, 480, 508 and 536.
        for (int i = 0; i < 4; ++i) {
            const QRect g = control<QPushButton>(w, order[i])->geometry();
            QCOMPARE(g.left(), W - 2 * u);
            QCOMPARE(g.width(), 2 * u);
            QCOMPARE(g.top(), int(std::floor((3.75f + 0.25f * i) * U)));
            QCOMPARE(g.top() + g.height(), int(std::floor((4.0f + 0.25f * i) * U)));
        }
        // Point sizes scale with the height. H=569 gives floor(14.0)=14 for these buttons, and
        // floor(60·569/579)=58 for Label1.
        QCOMPARE(control<QPushButton>(w, "Command1")->font().pointSizeF(),
                 std::floor(14.0 * H / 569));
        QCOMPARE(control<QPushButton>(w, "Command3")->font().pointSizeF(),
                 std::floor(14.0 * H / 569));
        QCOMPARE(control<QLabel>(w, "Label1")->font().pointSizeF(), std::floor(60.0 * H / 579));
        QCOMPARE(control<QLabel>(w, "Label2")->font().pointSizeF(), std::floor(120.0 * H / 579));
        QVERIFY(control<QLabel>(w, "Label3")->font().pointSizeF() <= std::floor(40.0 * H / 579));
        // Unlike the other controls, this size does not depend on H.
        QCOMPARE(control<QPushButton>(w, "cmdkekka")->font().pointSizeF(), 13.5);
        QVERIFY(control<QPushButton>(w, "cmdkekka")->font().bold());
        QCOMPARE(control<QPushButton>(w, "Command2")->text(),
                 QStringLiteral("ちがうもんだいをする"));
        QCOMPARE(control<QPushButton>(w, "Command3")->text(), QStringLiteral("おわりにする"));
    }

    void bookOffStoresNothing() {
        started(10);
        // Set after started(), which turns it on, so the screen is built with the book off.
        PASS::seiseki_siyou = false;
        auto w = handOver(6);
        QVERIFY(!control<QPushButton>(w, "cmdkekka")->isVisible());
        QVERIFY(w->book() == nullptr);
        QCOMPARE(aliveWindows().size(), 1);
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
        // The focus starts on "もういちどする", and Enter presses it.
        QCOMPARE(w->focusWidget(), control<QPushButton>(w, "Command1"));
        // Enter presses Command1. Topic 10 repeats through the "frmhi" factory with no message
        // box, and the score screen is deleted later, hence QTRY.
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(s().modals.size(), 0);
        QCOMPARE(shown, QStringList{"frmhi"});
        QTRY_VERIFY(w.isNull());
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
    }

    void bookOnStoresOnceAndShowsIt() {
        // Three records already exist, so the new result becomes the fourth, at index 3, with
        // "70点" for a count of 7.
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(3)));
        started(10);
        auto w = handOver(7);
        auto* cmdkekka = control<QPushButton>(w, "cmdkekka");
        QVERIFY(cmdkekka->isVisible());
        QCOMPARE(cmdkekka->text(), QStringLiteral("せいせきを見る"));
        QPointer<QWidget> book = w->book();
        QVERIFY(book);
        QVERIFY(!book->isVisible());
        // The record is written when the screen is handed over, before any button is pressed.
        auto records = m6::results::read_kekka_file(shared()).records;
        QCOMPARE(records.size(), 4);
        QCOMPARE(records.at(3), m6test::rec("", "26/12/12", "11.比を簡単にする。", "70点"));

        // "せいせきを見る" shows that same book, as often as wanted, and
        // closing it with its close box in between changes nothing.
        QTest::mouseClick(cmdkekka, Qt::LeftButton);
        // The modals seam logs each window shown modally; the same pointer each time shows the
        // book is reused, not rebuilt.
        QCOMPARE(s().modals.size(), 1);
        QCOMPARE(s().modals.last().data(), book.data());
        QVERIFY(book->isVisible());
        book->close();
        settle();
        QVERIFY(book);
        QTest::keyClick(w, Qt::Key_Return); // Enter presses it too
        QCOMPARE(s().modals.size(), 2);
        QCOMPARE(s().modals.last().data(), book.data());
        QTest::mouseClick(book->findChild<QPushButton*>(QStringLiteral("cmdok")), Qt::LeftButton);
        QTest::mouseClick(cmdkekka, Qt::LeftButton);
        // Three showings still leave four records and a kaisu of 4, so the result was stored only
        // once.
        QCOMPARE(m6::results::read_kekka_file(shared()).records.size(), 4);
        QCOMPARE(PASS::kaisu, qint16(4));
    }

    void erasedBookIsNotStoredAgain() {
        started(10);
        auto w = handOver(4);
        QTest::mouseClick(control<QPushButton>(w, "cmdkekka"), Qt::LeftButton);
        QPointer<QWidget> book = w->book();
        // Queued before the click, this Yes answers the confirmation that cmdkesu raises; the book
        // is then destroyed and kaisi cleared.
        s().answers.enqueue(MsgResult::Yes);
        QTest::mouseClick(book->findChild<QPushButton*>(QStringLiteral("cmdkesu")), Qt::LeftButton);
        settle();
        QVERIFY(book.isNull());
        QCOMPARE(PASS::kaisi, false);
        // Looking again loads the book afresh: empty, and the drill is not
        // put back.
        QTest::mouseClick(control<QPushButton>(w, "cmdkekka"), Qt::LeftButton);
        QVERIFY(w->book() != nullptr);
        QVERIFY(w->book()->isVisible());
        // The reloaded book is empty and the file is back to the baseline bytes.
        QCOMPARE(PASS::kaisu, qint16(0));
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
        // Nor is a repeat from this screen stored.
        QTest::mouseClick(w->book()->findChild<QPushButton*>(QStringLiteral("cmdok")),
                          Qt::LeftButton);
        settle();
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        // With kaisi false after the erase, this second hand-over writes nothing.
        handOver(10);
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
    }

    void repeatFractionTopic() {
        // Topic 3 repeats through "frmbunsu". syurui goes from 0 to 15 by way of the fraction
        // registration done in init.
        started(3);
        PASS::syurui = 0;
        auto w = handOver(5);
        QPointer<QWidget> book = w->book();
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(shown, QStringList{"frmbunsu"});
        QCOMPARE(PASS::syurui, qint16(15));
        QCOMPARE(PASS::kaisi, true);
        QCOMPARE(PASS::naiyou, m6::topic_titles().at(3));
        settle();
        QVERIFY(w.isNull());
        QVERIFY(book.isNull());
        // The repeated drill ends too: its result is stored as well.
        auto again = handOver(8);
        // The file started empty, so exactly two records follow: 5 gives "50点" first, then 8 gives
        // "80点", both under topic 3's title.
        const auto records = m6::results::read_kekka_file(shared()).records;
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).at(3), m6::topic_titles().at(3));
        QCOMPARE(records.at(0).at(4), QStringLiteral("50点"));
        QCOMPARE(records.at(1).at(3), m6::topic_titles().at(3));
        QCOMPARE(records.at(1).at(4), QStringLiteral("80点"));
    }

    void repeatOtherTopicLeavesSyurui() {
        // Topic 12 opens "frmmetoru", and syurui keeps the 17 set here.
        started(12);
        PASS::syurui = 17;
        auto w = handOver(2);
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(shown, QStringList{"frmmetoru"});
        QCOMPARE(PASS::syurui, qint16(17));
        QTRY_VERIFY(w.isNull());
    }

    void otherTopicGoesToAFreshMenu() {
        // Command2 deletes the screen and its book and leaves one visible menu. kaisi is cleared,
        // oto is set and bangou returns to 0.
        started(10);
        PASS::oto = false;
        auto w = handOver(9);
        QPointer<QWidget> book = w->book();
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        settle();
        QVERIFY(w.isNull());
        QVERIFY(book.isNull());
        QList<QWidget*> alive = aliveWindows();
        QCOMPARE(alive.size(), 1);
        auto* menu = qobject_cast<m6::Frmhyosi*>(alive.first());
        QVERIFY(menu != nullptr);
        QVERIFY(menu->isVisible());
        QCOMPARE(PASS::kaisi, false);
        QCOMPARE(PASS::oto, true);
        QCOMPARE(PASS::bangou, qint16(0));
    }

    void endsTheProgram() {
        started(10);
        auto w = handOver(1);
        // The quits seam counts the request instead of ending the test process.
        QTest::mouseClick(control<QPushButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(s().quits, 1);
    }

    void closeBoxLeavesNoHiddenWindow_data() {
        QTest::addColumn<bool>("bookOn");
        QTest::newRow("book on") << true;
        QTest::newRow("book off") << false;
    }
    void closeBoxLeavesNoHiddenWindow() {
        QFETCH(bool, bookOn);
        started(10);
        PASS::seiseki_siyou = bookOn;
        auto w = handOver(3);
        QPointer<QWidget> book = w->book();
        // A book exists only when it is switched on, and it adds a second top-level window.
        QCOMPARE(book.isNull(), !bookOn);
        QCOMPARE(aliveWindows().size(), bookOn ? 2 : 1);
        // The close box, inside the program's own event loop: the loop ends
        // as it does when the last window closes.
        QTimer guard;
        // If the loop never ends, the guard exits it with 1 after five seconds, so the comparison
        // below fails instead of hanging.
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // Queued with delay 0 so the close happens inside exec(), once the loop is running.
        QTimer::singleShot(0, w, [w] { w->close(); });
        // exec() returns 0 only when the loop ends by itself after the last window closes.
        QCOMPARE(QCoreApplication::exec(), 0);
        settle();
        QVERIFY(w.isNull());
        QVERIFY(book.isNull());
        QCOMPARE(aliveWindows().size(), 0);
        QCOMPARE(s().quits, 0);
        // The single record from the hand-over is present only with the book on; closing adds
        // none.
        QCOMPARE(m6::results::read_kekka_file(shared()).records.size(), bookOn ? 1 : 0);
    }
};

M6_TEST_MAIN(TstFrmtokuten)
#include "tst_frmtokuten.moc"
