// The metric drill screen: the generator chosen by the topic, the problem and
// unit labels, the hints and their menu, the judgement through the answer
// box and the pad's point key, and a whole drill to the score screen.

#include "drill/session.h"
#include "metric/engine.h"
#include "metric/frmmetoru.h"
#include "metric/register.h"
#include "metric/topics.h"
#include "notebook/register.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "shell/topics.h"
#include "support/testcoreseams.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"
#include "support/typed_util.h"
#include "typed/fitlabel.h"
#include "typed/register.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using m6test::action;
using m6test::control;

using m6test::draw;

namespace {
// Maps a pad character to the index inside the button name cmd1(i). The point is 10, and each
// digit is its position in "7894561230", so '7' is 0, '5' is 4 and '0' is 9. Any other character
// gives -1 from indexOf.
int keyOf(QChar c) {
    if (c == QLatin1Char('.'))
        return 10;
    static const QString order = QStringLiteral("7894561230");
    return static_cast<int>(order.indexOf(c));
}
} // namespace

// Each test queues random draws in the seams and opens the drill screen through the navigator. It
// then drives the screen through its named controls and checks the PASS globals, the recorded
// sounds and pauses, and which fake screens were shown.
class TstFrmmetoru : public QObject {
    Q_OBJECT
    m6::drill::Drills drills;
    // Reset in every init so that state left by one test does not reach the next.
    m6test::TestEnv env;
    // Rebuilt in init and destroyed in cleanup, so the draws, sounds and pauses a test checks
    // start empty; ts() may only be called in between.
    std::unique_ptr<m6test::ScopedSeams> seams;
    // Filled by the fake score and cover screens registered in init; the whole-drill test expects
    // it to hold the score screen alone.
    QStringList shown;
    m6test::TestSeams& ts() { return **seams; }

    // PASS::bangou is set before show because it picks the topic row, and with it the generator
    // the screen serves; the tests use rows 11 to 14. A window that never becomes active only
    // draws a warning. The returned QPointer lets a caller see when the screen has been deleted.
    QPointer<m6::Frmmetoru> open(int bangou) {
        PASS::bangou = static_cast<qint16>(bangou);
        auto* w =
            static_cast<m6::Frmmetoru*>(m6::Navigator::instance().show(m6::screens::frmmetoru));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("drill not active");
        return w;
    }
    // The answer box, looked up by its object name on the given screen.
    static QLineEdit* box(QWidget* w) { return control<QLineEdit>(w, QStringLiteral("txtkotae")); }
    static QLabel* label(QWidget* w, const char* name) {
        return control<QLabel>(w, QString::fromLatin1(name));
    }
    // Clicks one pad button per character, so "0.5" clicks cmd1(9), cmd1(10) and cmd1(4), the same
    // path a pupil's mouse takes.
    static void padWrite(QWidget* w, const QString& text) {
        for (QChar c : text)
            control<QPushButton>(w, QStringLiteral("cmd1(%1)").arg(keyOf(c)))->click();
    }
    // Queues the draws of a length problem (keta first, then kumi, then n).
    void queueLength(int kumi, int keta, int nIndex, int nCount) {
        // Each value becomes a draw of index v among count equal choices, with 10 keta and 8 kumi.
        // For example queueLength(0, 0, 4, 9) picks the first pair and first class and the fifth
        // of nine values, giving n = 5 and the question "0.05 mは".
        ts().draws.append(QList<double>{draw(keta, 10), draw(kumi, 8), draw(nIndex, nCount)});
    }

private slots:
    // The seams must exist before anything draws, and the topics and drills must be registered
    // before the navigator can show the screen. The score and cover screens are replaced by fakes
    // that log into shown. PASS::oto is switched on because the judgement test expects one sound
    // per answer.
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        shown.clear();
        m6::test::register_every_topic();
        m6::register_typed(drills);
        m6::register_metric(drills);
        m6::register_notebook();
        m6test::fake_screen(m6::screens::frmtokuten, &shown);
        m6test::fake_screen(m6::screens::frmhyosi, &shown);
        PASS::oto = true;
    }
    void cleanup() {
        // Windows are closed while the seams still exist, so anything they do on closing still
        // reaches live seams.
        m6test::close_all_windows();
        seams.reset();
    }

    void firstProblemAndLayout() {
        queueLength(0, 0, 4, 9); // m to cm, n = 5
        auto w = open(11);
        QCOMPARE(label(w, "lblmondai")->text(), QStringLiteral("0.05 mは"));
        QCOMPARE(label(w, "lbltani")->text(), QStringLiteral("cm"));
        QCOMPARE(label(w, "lblhinto1")->text(), QStringLiteral("ヒント１"));
        QCOMPARE(label(w, "lblhinto2")->text(), QStringLiteral("ヒント２"));
        QCOMPARE(label(w, "lblhinto1")->toolTip(), QStringLiteral("１ｍは１００ｃｍだよ"));
        QCOMPARE(label(w, "lblhinto2")->toolTip(), QStringLiteral("０．０１ｍは１ｃｍだよ"));
        QCOMPARE(label(w, "lblmon")->text(), QStringLiteral("第 １ 問"));
        QCOMPARE(control<QPushButton>(w, "cmd1(10)")->text(), QStringLiteral("."));
        QVERIFY(control<QPushButton>(w, "cmdtasikame")->toolTip().isEmpty());
        // The geometry and font sizes checked below are those at a scale factor of 1.0.
        QCOMPARE(w->bairitu(), 1.0);
        QCOMPARE(label(w, "lblmondai")->geometry(), QRect(100, 100, 600, 75));
        QCOMPARE(label(w, "lblhinto1")->geometry(), QRect(150, 190, 120, 40));
        QCOMPARE(label(w, "lblhinto2")->geometry(), QRect(300, 190, 120, 40));
        QCOMPARE(box(w)->geometry(), QRect(50, 250, 300, 75));
        QCOMPARE(label(w, "lbltani")->geometry(), QRect(350, 275, 150, 50));
        QCOMPARE(label(w, "lblmondai")->font().pointSizeF(), 48.0);
        QCOMPARE(label(w, "lbltani")->font().pointSizeF(), 34.0);
        QCOMPARE(label(w, "lbltani")->font().family(), m6::font_family(m6::kPGothic));
        QCOMPARE(label(w, "lblhinto1")->font().pointSizeF(), 24.0);
        // The white, bordered problem label of this screen.
        const QImage problem = label(w, "lblmondai")->grab().toImage();
        // Inside, at (3,3), the label is white and its left edge at (0,3) is black, so the label
        // has a border at least one pixel wide.
        QCOMPARE(problem.pixelColor(3, 3), QColor(255, 255, 255));
        QCOMPARE(problem.pixelColor(0, 3), QColor(0, 0, 0));
        // A black border, whatever the colour of the text.
        const QImage look = label(w, "lblhinto2")->grab().toImage();
        QCOMPARE(look.pixelColor(0, look.height() / 2), QColor(0, 0, 0));
        QCOMPARE(look.pixelColor(look.width() / 2, 0), QColor(0, 0, 0));
        // Inside the second hint the grab shows its red window colour, not its green text colour.
        QCOMPARE(look.pixelColor(3, 3), QColor(255, 0, 0));
        QCOMPARE(label(w, "lbltani")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(label(w, "lblhinto1")->palette().color(QPalette::Window), QColor(255, 0, 255));
        QCOMPARE(label(w, "lblhinto1")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(label(w, "lblhinto2")->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(label(w, "lblhinto2")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        // No typing limit on this screen.
        QTest::keyClicks(box(w), QStringLiteral("12345678"));
        QCOMPARE(box(w)->text(), QStringLiteral("12345678"));
    }

    // The longest problems and units fit their labels at the design size.
    void textsFitTheirLabels() {
        // The labels are reused with texts set directly, so the problem this drill happens to show
        // does not matter.
        auto w = open(13);
        // As drawn: a text too wide for the font's size is drawn smaller, and
        // never much smaller.
        auto fits = [](QLabel* l, const QString& text) {
            l->setText(text);
            auto* fit = qobject_cast<m6::FitLabel*>(l);
            // A FitLabel is judged by the font it actually draws with. The text must fit the
            // contents rect, and the drawn size must stay above three quarters of the set size, so
            // a 48 pt label must draw above 36 pt.
            const QFont f = fit != nullptr ? fit->drawnFont() : l->font();
            return QFontMetrics(f).horizontalAdvance(text) <= l->contentsRect().width() &&
                   f.pointSizeF() > l->font().pointSizeF() * 0.75;
        };
        using namespace m6::metric;
        // make_problem fixes kumi, keta and n directly, so no draws are queued for these.
        const QList<Problem> widest = {
            make_problem(area_generator(), 3, 6, 9999999), // Up, seven digits
            make_problem(area_generator(), 2, 0, 9),       // Down, six places
            make_problem(volume_generator(), 11, 6, 9999999),
            make_problem(volume_generator(), 10, 7, 90),
            make_problem(volume_generator(), 9, 11, 999),
            make_problem(length_generator(), 5, 3, 9999),
        };
        for (const Problem& p : widest) {
            // The failure message names the text that did not fit.
            QVERIFY2(fits(label(w, "lblmondai"), p.mondai), qPrintable(p.mondai));
            QVERIFY2(fits(label(w, "lbltani"), p.kotaeTani), qPrintable(p.kotaeTani));
        }
        QVERIFY(fits(label(w, "lblhinto1"), QStringLiteral("ヒント１")));
    }

    void titleWhileTheResultsBookIsOn() {
        // With the results book on, the pupil's name is added to the title, followed by さんが学習.
        PASS::seiseki_siyou = true;
        PASS::namae = QStringLiteral("はなこ");
        auto w = open(12);
        QCOMPARE(w->windowTitle(), QStringLiteral("メートル法のしくみ　　　はなこさんが学習"));
    }

    // Every problem of a drill comes from the generator of its topic.
    void topicChoosesTheGenerator_data() {
        // The row tags name the topic each row number stands for.
        QTest::addColumn<int>("bangou");
        QTest::newRow("length") << 11;
        QTest::newRow("weight") << 12;
        QTest::newRow("area") << 13;
        QTest::newRow("volume") << 14;
    }
    void topicChoosesTheGenerator() {
        QFETCH(int, bangou);
        // The generator is looked up apart from the screen, so each displayed problem can be
        // checked against its pair.
        const m6::metric::Generator* g = m6::metric::generator_of_topic(m6::topic_in_row(bangou));
        QStringList units;
        for (const auto& pair : g->pairs)
            units << pair.kotaeTani;
        auto w = open(bangou);
        // Only nine answers are given. A tenth would end the drill and move to the score screen,
        // as the whole-drill test shows. This keeps the window alive for the tenth set of checks
        // and leaves the count of right answers at 9.
        for (int i = 0; i < 10; ++i) {
            QVERIFY(w->hasProblem());
            const m6::metric::Problem& p = w->problem();
            // p.kumi indexes the generator's pairs. The labels must show that pair's units and
            // first hint, while the second hint comes from the problem itself.
            const auto& pair = g->pairs.at(static_cast<std::size_t>(p.kumi));
            QCOMPARE(label(w, "lblmondai")->text(), p.mondai);
            QVERIFY(p.mondai.endsWith(pair.mondaiTani + QStringLiteral("は")));
            QCOMPARE(label(w, "lbltani")->text(), pair.kotaeTani);
            QVERIFY(units.contains(label(w, "lbltani")->text()));
            QCOMPARE(label(w, "lblhinto1")->toolTip(), pair.hint1);
            QCOMPARE(label(w, "lblhinto2")->toolTip(), p.hint2);
            if (i < 9) {
                box(w)->setText(m6::metric::answer_text(p));
                control<QPushButton>(w, "cmdtasikame")->click();
            }
        }
        QCOMPARE(PASS::seikaisu, 9);
    }

    // A topic index that no generator serves makes no problem, and nothing
    // can be right.
    void noGeneratorNoProblem() {
        // Row 3 is served by no metric generator, so the screen opens without a problem and a
        // click on the check button cannot count as right.
        auto w = open(3);
        QVERIFY(!w->hasProblem());
        QCOMPARE(label(w, "lblmondai")->text(), QString());
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(PASS::seikaisu, 0);
    }

    void judgementThroughTheBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        // The question is "0.05 mは" in cm, so 5 is right however it is written ("5.0", "05").
        // 0.05, 50, an empty box, letters and a thousand fives are all wrong.
        QTest::newRow("5") << "5" << true;
        QTest::newRow("5.0") << "5.0" << true;
        QTest::newRow("05") << "05" << true;
        QTest::newRow("0.05") << "0.05" << false;
        QTest::newRow("50") << "50" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("pasted thousand digits") << QString(1000, '5') << false;
    }
    void judgementThroughTheBox() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        queueLength(0, 0, 4, 9); // 0.05 mは, cm
        auto w = open(11);
        QCOMPARE(label(w, "lblmondai")->text(), QStringLiteral("0.05 mは"));
        box(w)->setText(typed);
        QString during;
        // The callback runs while the screen pauses after judging, which is when the verdict label
        // is read; only a wrong answer must show ちがうよ there.
        ts().duringPause = [&] { during = label(w, "lbltokuten")->text(); };
        QTest::keyClick(box(w), Qt::Key_Return);
        QCOMPARE(PASS::seikaisu, right ? 1 : 0);
        QCOMPARE(during == QStringLiteral("ちがうよ"), !right);
        // Exactly one sound is played per judgement, and which one depends on the verdict.
        QCOMPARE(ts().sounds, QStringList{right ? "seikai.wav" : "matigai.wav"});
    }

    // The point key may come first, or twice: the box reads up to the
    // second point.
    void pointKey_data() {
        // The box shows every key pressed, but only the number before a second point is judged.
        // "0.5.9" counts as 0.5, while "0..5" stops at "0." and is wrong.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right"); // for (space)5 mmは, cm: 0.5
        QTest::newRow("point first") << ".5"
                                     << ".5" << true;
        QTest::newRow("zero point five") << "0.5"
                                         << "0.5" << true;
        QTest::newRow("second point ends it") << "0.5.9"
                                              << "0.5.9" << true;
        QTest::newRow("two points at once") << "0..5"
                                            << "0..5" << false;
    }
    void pointKey() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, right);
        // kumi 3, keta 0 and the fifth of nine values give n = 5, so the answer in cm is 0.5.
        queueLength(3, 0, 4, 9); // (space)5 mmは, cm
        auto w = open(11);
        QCOMPARE(label(w, "lblmondai")->text(), QStringLiteral(" 5 mmは"));
        padWrite(w, keys);
        QCOMPARE(box(w)->text(), text);
        // After the pad clicks, focus is back in the answer box, so Return and further typing go
        // there.
        QCOMPARE(QApplication::focusWidget(), box(w));
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(PASS::seikaisu, right ? 1 : 0);
    }

    void eraseEmptiesTheBox() {
        auto w = open(11);
        // A digit and a point are typed first, so erasing must clear a box that is not empty and
        // hand focus back to it.
        padWrite(w, QStringLiteral("12."));
        control<QPushButton>(w, "cmdkesu")->click();
        QCOMPARE(box(w)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), box(w));
    }

    void sameSizeVolume_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("12.3") << "12.3" << true;
        QTest::newRow("12.30") << "12.30" << true;
        QTest::newRow("123") << "123" << false;
    }
    void sameSizeVolume() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        // keta 9 first, then kumi 8, then m = 123: 12.30
        ts().draws.append(QList<double>{draw(9, 12), draw(8, 14), draw(122, 999)});
        auto w = open(14);
        QCOMPARE(label(w, "lblmondai")->text(), QStringLiteral(" 12.3 ＫＬは"));
        QCOMPARE(label(w, "lbltani")->text(), QStringLiteral("立方ｍ"));
        QCOMPARE(label(w, "lblhinto2")->toolTip(),
                 QStringLiteral("ｋＬと立方ｍは、同じ大きさだよ。"));
        box(w)->setText(typed);
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(PASS::seikaisu, right ? 1 : 0);
    }

    void hintModes() {
        auto w = open(11);
        QLabel* h1 = label(w, "lblhinto1");
        QLabel* h2 = label(w, "lblhinto2");
        QAction* ari = action(w, "mnuhintoari");
        QAction* one = action(w, "mnuhinto1");
        QAction* nasi = action(w, "mnuhintonasi");
        QCOMPARE(ari->text(), QStringLiteral("ヒントあり(&C)"));
        QCOMPARE(one->text(), QStringLiteral("ヒント１だけあり(&A)"));
        QCOMPARE(nasi->text(), QStringLiteral("ヒントなし(&B)"));
        struct State {
            bool v1, v2, eAri, eOne, eNasi;
        };
        // Each State lists whether the two hints are visible and whether the three menu actions
        // are enabled; the action of the current mode is the disabled one.
        auto check = [&](State s) {
            QCOMPARE(h1->isVisible(), s.v1);
            QCOMPARE(h2->isVisible(), s.v2);
            QCOMPARE(ari->isEnabled(), s.eAri);
            QCOMPARE(one->isEnabled(), s.eOne);
            QCOMPARE(nasi->isEnabled(), s.eNasi);
        };
        check({true, true, false, true, true});
        // The shortcuts work from the answer box, before its own editing keys.
        QTest::keyClick(box(w), Qt::Key_B, Qt::ControlModifier);
        check({false, false, true, true, false});
        // The mode lasts over the next problems, whose hints still change.
        ts().draws.append(QList<double>{draw(3, 10), draw(6, 8), draw(0, 9000)}); // km, 1000
        control<QPushButton>(w, "cmdtasikame")->click();
        check({false, false, true, true, false});
        QCOMPARE(h2->toolTip(), QStringLiteral("１ｋｍは１０００ｍだよ"));
        QTest::keyClick(box(w), Qt::Key_A, Qt::ControlModifier);
        check({true, false, true, false, true});
        QTest::keyClick(box(w), Qt::Key_C, Qt::ControlModifier);
        check({true, true, false, true, true});
        QCOMPARE(h2->toolTip(), QStringLiteral("１ｋｍは１０００ｍだよ"));
        // With "ヒントあり" disabled, Ctrl+C is the box's own copy again.
        box(w)->setText(QStringLiteral("42"));
        box(w)->selectAll();
        QTest::keyClick(box(w), Qt::Key_C, Qt::ControlModifier);
        // The hint state is unchanged and the text is still 42, so the key went to the box, not to
        // the menu.
        check({true, true, false, true, true});
        QCOMPARE(box(w)->text(), QStringLiteral("42"));

        // A new drill starts with both hints.
        action(w, "mnuhintonasi")->trigger();
        w->close();
        auto again = open(11);
        QVERIFY(label(again, "lblhinto1")->isVisible());
        QVERIFY(label(again, "lblhinto2")->isVisible());
    }

    void wholeDrillByKeysToTheScoreScreen() {
        // Held in a QPointer because the screen may be deleted when the drill ends.
        QPointer<m6::Frmmetoru> w = open(12);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(w);
            const QString answer = m6::metric::answer_text(w->problem());
            // Right on the even problems, one digit more on the odd ones.
            padWrite(w, i % 2 == 0 ? answer : answer + QStringLiteral("1"));
            QTest::keyClick(box(w), Qt::Key_Return);
        }
        QCOMPARE(PASS::seikaisu, 5);
        QCOMPARE(shown, QStringList{m6::screens::frmtokuten});
        // After the tenth answer only the score screen was shown, and the drill window is gone or
        // hidden. Each of the ten answers caused one pause.
        QVERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(ts().pauses.size(), 10);
    }
};

M6_TEST_MAIN(TstFrmmetoru)
#include "tst_frmmetoru.moc"
