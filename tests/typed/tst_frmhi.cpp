// The typed-answer frame, driven through the ratio drill: load, pad, check,
// praise and marks, the ten-problem cycle and the hand-off to the score
// screen, leaving during the pause, and the notebook beside the drill.

#include "drill/session.h"
#include "notebook/drawpad.h"
#include "notebook/notebook.h"
#include "notebook/register.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "support/recorder.h"
#include "support/testcoreseams.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"
#include "support/typed_util.h"
#include "typed/answerbox.h"
#include "typed/fitlabel.h"
#include "typed/frmhi.h"
#include "typed/hi.h"
#include "typed/praise.h"
#include "typed/register.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using m6test::action;
using m6test::control;
using m6test::settle;

using m6test::draw;

using m6test::Recorder;

namespace {
// Pad key of each digit: 7 8 9 / 4 5 6 / 1 2 3 / 0.
int keyOf(QChar digit) {
    static const QString order = QStringLiteral("7894561230");
    return static_cast<int>(order.indexOf(digit));
}

} // namespace

class TstFrmhi : public QObject {
    Q_OBJECT
    m6::drill::Drills drills;
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;
    QStringList shown;
    m6test::TestSeams& ts() { return **seams; }

    QPointer<m6::Frmhi> open() {
        PASS::bangou = 10;
        auto* w = static_cast<m6::Frmhi*>(m6::Navigator::instance().show(m6::screens::frmhi));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("drill not active");
        return w;
    }
    static QLineEdit* box(QWidget* w, int i) {
        return control<QLineEdit>(w, i == 0 ? QStringLiteral("txtkotae")
                                            : QStringLiteral("txtkotae2"));
    }
    static QPushButton* key(QWidget* w, int i) {
        return control<QPushButton>(w, QStringLiteral("cmd1(%1)").arg(i));
    }
    static QString caption(QWidget* w, const char* name) {
        return control<QLabel>(w, QString::fromLatin1(name))->text();
    }
    // Writes a number with the pad into the box being written.
    static void padWrite(QWidget* w, const QString& digits) {
        for (QChar c : digits)
            key(w, keyOf(c))->click();
    }
    // Writes the answer with the pad (right or one too many in the second
    // term) and presses Enter in the answer box.
    static void answerByKeys(m6::Frmhi* w, bool right) {
        padWrite(w, QString::number(w->kotae1()));
        key(w, 10)->click();
        padWrite(w, QString::number(right ? w->kotae2() : w->kotae2() + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static QString fullWidth(int n) {
        QString t = QString::number(n);
        for (QChar& c : t)
            c = QChar(c.unicode() - '0' + 0xFF10);
        return t;
    }
    // Text committed by an input method, as a pupil typing in Japanese mode.
    static void commit(QLineEdit* b, const QString& text) {
        b->setFocus();
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(b, &e);
    }
    static QList<int> marksShown(QWidget* w) {
        QList<int> on;
        for (int i = 0; i < 10; ++i)
            if (control<QLabel>(w, QStringLiteral("imgten(%1)").arg(i))->isVisible())
                on << i;
        return on;
    }
    // A mark is drawn when it is first shown, at the size of its box.
    static bool markDrawn(QWidget* w, int i) {
        const auto* mark = control<QLabel>(w, QStringLiteral("imgten(%1)").arg(i));
        return !mark->pixmap().isNull() && mark->pixmap().size() == mark->contentsRect().size();
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        shown.clear();
        m6::test::register_every_topic();
        m6::register_typed(drills);
        m6::register_notebook();
        m6test::fake_screen(m6::screens::frmtokuten, &shown);
        m6test::fake_screen(m6::screens::frmhyosi, &shown);
        PASS::oto = true;
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    void loadsTheFirstProblem() {
        PASS::seikaisu = 7;
        PASS::kaisi = true;
        PASS::syurui = 15;
        ts().draws.append(
            QList<double>{draw(5, 10), draw(8, 10), draw(0, 5), draw(2, 10)}); // 6 and 9, m 0.3
        auto w = open();
        QCOMPARE(caption(w, "lblmon"), QStringLiteral("第 １ 問"));
        QCOMPARE(caption(w, "lblmondai"), QStringLiteral("0.6 : 0.9"));
        QCOMPARE(caption(w, "lblmon1"), QStringLiteral("比をかんたんにしましょう。"));
        QCOMPARE(caption(w, "lblhi"), QStringLiteral("："));
        QCOMPARE(w->kotae1(), 2);
        QCOMPARE(w->kotae2(), 3);
        QCOMPARE(PASS::seikaisu, 0);
        QVERIFY(PASS::kaisi);
        QCOMPARE(PASS::syurui, 15);
        QVERIFY(marksShown(w).isEmpty());
        QVERIFY(!control<QLabel>(w, "lbltokuten")->isVisible());
        QVERIFY(control<QPushButton>(w, "cmdtasikame")->isVisible());
        QCOMPARE(control<QPushButton>(w, "cmdtasikame")->text(), QStringLiteral("たしかめ"));
        QCOMPARE(control<QPushButton>(w, "cmdtasikame")->toolTip(),
                 QStringLiteral("答えを書いたらおしてね"));
        QCOMPARE(w->windowTitle(), QStringLiteral("ミズモ　６年生"));
        QVERIFY(!control<QLabel>(w, "Label1")->isVisible());
        QVERIFY(!control<QLabel>(w, "img1")->isVisible());
        QVERIFY(!control<QLabel>(w, "img1")->pixmap().isNull());
        QCOMPARE(w->kotae_basyo(), 0);
        QCOMPARE(QApplication::focusWidget(), box(w, 0));
        QVERIFY(action(w, "mnutukau")->isEnabled());
        QVERIFY(!action(w, "mnutukawanai")->isEnabled());
    }

    void captionsWhileTheResultsBookIsOn_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("namae");
        QTest::addColumn<QString>("title");
        QTest::newRow("off") << false << "たろう"
                             << "ミズモ　６年生";
        QTest::newRow("everyone") << true << ""
                                  << "比を簡単にする　　　みんなで学習";
        QTest::newRow("a learner") << true << "たろう"
                                   << "比を簡単にする　　　たろうさんが学習";
    }
    void captionsWhileTheResultsBookIsOn() {
        QFETCH(bool, on);
        QFETCH(QString, namae);
        QFETCH(QString, title);
        PASS::seiseki_siyou = on;
        PASS::namae = namae;
        auto w = open();
        QCOMPARE(w->windowTitle(), title);
    }

    void layoutAndKeys() {
        auto w = open();
        const m6::Scale s{w->bairitu(), true};
        // 800 x 600: the design grid as it stands.
        QCOMPARE(w->bairitu(), 1.0);
        const QStringList captions = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"};
        for (int i = 0; i <= 10; ++i) {
            QPushButton* k = key(w, i);
            QVERIFY(k->isVisible());
            QCOMPARE(k->geometry(),
                     QRect(s(500 + 75 * (i % 3)), s(225 + 75 * (i / 3)), s(75), s(75)));
            if (i < 10)
                QCOMPARE(k->text(), captions.at(i));
        }
        QCOMPARE(key(w, 10)->text(), QString());
        QVERIFY(!key(w, 10)->icon().isNull());
        QCOMPARE(key(w, 10)->toolTip(), QStringLiteral("答えを書く場所を移動できるよ。"));
        QCOMPARE(control<QPushButton>(w, "cmdkesu")->text(), QStringLiteral("けす"));
        QCOMPARE(control<QPushButton>(w, "cmdkesu")->toolTip(),
                 QStringLiteral("答えを全部消します"));
        QCOMPARE(control<QWidget>(w, "cmdkesu")->geometry(), QRect(650, 450, 75, 75));
        QCOMPARE(control<QWidget>(w, "lblmon")->geometry(), QRect(50, 25, 200, 50));
        QCOMPARE(control<QWidget>(w, "cmdtasikame")->geometry(), QRect(100, 400, 300, 100));
        QCOMPARE(control<QWidget>(w, "lbltokuten")->geometry(), QRect(100, 400, 350, 100));
        QCOMPARE(control<QWidget>(w, "lblmon1")->geometry(), QRect(50, 100, 600, 50));
        QCOMPARE(control<QWidget>(w, "lblmondai")->geometry(), QRect(50, 175, 400, 100));
        QCOMPARE(box(w, 0)->geometry(), QRect(100, 300, 100, 75));
        QCOMPARE(control<QWidget>(w, "lblhi")->geometry(), QRect(200, 300, 75, 75));
        QCOMPARE(box(w, 1)->geometry(), QRect(275, 300, 100, 75));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(control<QWidget>(w, QStringLiteral("imgten(%1)").arg(i))->geometry(),
                     QRect(300 + 45 * i, 25, 40, 40));
        QCOMPARE(control<QWidget>(w, "lblmondai")->font().pointSizeF(), 60.0);
        QCOMPARE(box(w, 1)->font().pointSizeF(), 48.0);
        QCOMPARE(control<QWidget>(w, "lblhi")->font().pointSizeF(), 56.0);
        QCOMPARE(key(w, 0)->font().pointSizeF(), 30.0);
        QCOMPARE(control<QWidget>(w, "lbltokuten")->font().pointSizeF(), 50.0);
        QCOMPARE(control<QWidget>(w, "lblmon1")->font().family(), m6::font_family(m6::kMincho));
        QCOMPARE(control<QWidget>(w, "lblmondai")->font().family(), m6::font_family(m6::kPMincho));
    }

    // Typing stops at two characters; the pad does not.
    void typingLimitAndPad() {
        auto w = open();
        QTest::keyClicks(box(w, 0), QStringLiteral("123"));
        QCOMPARE(box(w, 0)->text(), QStringLiteral("12"));
        box(w, 0)->clear();
        padWrite(w, QStringLiteral("111"));
        QCOMPARE(box(w, 0)->text(), QStringLiteral("111"));
        QCOMPARE(box(w, 0)->cursorPosition(), 3);
        QCOMPARE(QApplication::focusWidget(), box(w, 0));
        // An input method's commit is held to two characters like typing.
        commit(box(w, 1), QStringLiteral("１２３"));
        QCOMPARE(box(w, 1)->text(), QStringLiteral("１２"));
    }

    // However the box came to hold its text, typing adds nothing at or over
    // the limit, and a paste or a commit keeps what fits.
    void typingLimitHoldsInEveryCase_data() {
        QTest::addColumn<QString>("padded"); // written first with the pad
        QTest::addColumn<QString>("how");    // keys, paste or commit
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* padded, const char* how, const char* input,
                      const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(padded) << QString::fromUtf8(how)
                                << QString::fromUtf8(input) << QString::fromUtf8(expected);
        };
        row("typing after the pad wrote three", "123", "keys", "4567", "123");
        row("typing after the pad wrote two", "12", "keys", "3", "12");
        row("typing after one", "1", "keys", "23", "12");
        row("paste into an empty box", "", "paste", "567", "56");
        row("paste after one", "1", "paste", "567", "15");
        row("paste after the pad wrote three", "123", "paste", "4", "123");
        row("commit after one", "1", "commit", "２３", "1２");
        row("commit after the pad wrote three", "123", "commit", "４", "123");
    }
    void typingLimitHoldsInEveryCase() {
        QFETCH(QString, padded);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        auto w = open();
        padWrite(w, padded);
        QLineEdit* b = box(w, 0);
        b->setFocus();
        b->end(false);
        if (how == "keys") {
            QTest::keyClicks(b, input);
        } else if (how == "paste") {
            QGuiApplication::clipboard()->setText(input);
            QTest::keySequence(b, QKeySequence::Paste);
        } else {
            commit(b, input);
        }
        QCOMPARE(b->text(), expected);
        // Erasing and typing again works as ever.
        b->clear();
        QTest::keyClicks(b, QStringLiteral("98"));
        QCOMPARE(b->text(), QStringLiteral("98"));
    }

    // Whoever listens to the drill hears each check: the problem (its
    // simplest terms, then the text shown, so it can be asked again), both
    // boxes, right or not; every problem is scored here.
    void listenersHearEveryCheck() {
        auto w = open();
        Recorder r;
        w->session().addListener(&r);
        const QString first = caption(w, "lblmondai");
        const QString k1 = QString::number(w->kotae1()), k2 = QString::number(w->kotae2());
        box(w, 0)->setText(k1);
        box(w, 1)->setText(k2);
        control<QPushButton>(w, "cmdtasikame")->click();
        box(w, 0)->setText(QStringLiteral("0"));
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(r.heard.size(), 2);
        QCOMPARE(r.heard[0].topic, 11);
        QCOMPARE(r.heard[0].number, 0);
        QCOMPARE(m6::problem_code(r.heard[0].problem),
                 QStringLiteral("%1 %2 %3").arg(k1, k2, first));
        QCOMPARE(r.heard[0].answer, (QStringList{k1, k2}));
        QVERIFY(r.heard[0].right);
        QCOMPARE(r.heard[1].number, 1);
        QCOMPARE(r.heard[1].answer.value(0), QStringLiteral("0"));
        QVERIFY(!r.heard[1].right);
        QVERIFY(r.heard[0].scored && r.heard[1].scored);
        w->session().removeListener(&r);
    }

    // Full-width digits typed with the input method on are read as digits.
    void fullWidthDigitsAreRight() {
        auto w = open();
        commit(box(w, 0), fullWidth(w->kotae1()));
        commit(box(w, 1), fullWidth(w->kotae2()));
        QVERIFY(box(w, 0)->text().at(0).unicode() >= 0xFF10);
        QTest::keyClick(box(w, 1), Qt::Key_Return);
        QCOMPARE(PASS::seikaisu, 1);
    }

    void key10MovesTheWritingPlace() {
        auto w = open();
        padWrite(w, QStringLiteral("4"));
        key(w, 10)->click();
        QCOMPARE(w->kotae_basyo(), 1);
        QCOMPARE(QApplication::focusWidget(), box(w, 1));
        padWrite(w, QStringLiteral("56"));
        key(w, 10)->click();
        QCOMPARE(w->kotae_basyo(), 0);
        padWrite(w, QStringLiteral("7"));
        QCOMPARE(box(w, 0)->text(), QStringLiteral("47"));
        QCOMPARE(box(w, 1)->text(), QStringLiteral("56"));
        // Clicking into a box moves the place too.
        QTest::mouseClick(box(w, 1), Qt::LeftButton);
        QCOMPARE(w->kotae_basyo(), 1);
        // The erase key empties only the box being written.
        control<QPushButton>(w, "cmdkesu")->click();
        QCOMPARE(box(w, 1)->text(), QString());
        QCOMPARE(box(w, 0)->text(), QStringLiteral("47"));
        QCOMPARE(QApplication::focusWidget(), box(w, 1));
        // After a check the writing place is the first box again.
        QTest::keyClick(box(w, 1), Qt::Key_Return);
        QCOMPARE(w->kotae_basyo(), 0);
        QCOMPARE(QApplication::focusWidget(), box(w, 0));
        QCOMPARE(box(w, 0)->text(), QString());
        QCOMPARE(box(w, 1)->text(), QString());
    }

    void praiseAndMarks_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("word");
        QTest::addColumn<QColor>("rgb");
        QTest::addColumn<QString>("text");
        QTest::newRow("grey, やったね") << 8 << 0 << QColor(128, 128, 128) << "やったね";
        QTest::newRow("blue, おめでとう") << 9 << 2 << QColor(0, 0, 255) << "おめでとう";
        QTest::newRow("green, そのちょうし") << 10 << 6 << QColor(0, 255, 0) << "そのちょうし";
        QTest::newRow("yellow, ^o^") << 14 << 9 << QColor(255, 255, 0) << "^o^";
        QTest::newRow("magenta, ピンポン") << 13 << 8 << QColor(255, 0, 255) << "ピンポン";
    }
    void praiseAndMarks() {
        QFETCH(int, colour);
        QFETCH(int, word);
        QFETCH(QColor, rgb);
        QFETCH(QString, text);
        auto w = open();
        auto* tokuten = control<QLabel>(w, "lbltokuten");
        box(w, 0)->setText(QString::number(w->kotae1()));
        box(w, 1)->setText(QString::number(w->kotae2()));
        ts().draws.append(QList<double>{draw(colour - 8, 7), draw(word, 10)});
        QString during;
        QList<int> marksDuring;
        ts().duringPause = [&] {
            QVERIFY(tokuten->isVisible());
            QVERIFY(!control<QPushButton>(w, "cmdtasikame")->isVisible());
            during = tokuten->text();
            marksDuring = marksShown(w);
        };
        const int before = ts().randomizeCalls;
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(during, text);
        QCOMPARE(tokuten->palette().color(QPalette::WindowText), rgb);
        // Drawn so: the word in its colour on white inside a black border.
        const QImage look = tokuten->grab().toImage();
        QCOMPARE(look.pixelColor(0, look.height() / 2), QColor(0, 0, 0));
        QCOMPARE(look.pixelColor(3, 3), QColor(255, 255, 255));
        bool inColour = false;
        for (int y = 0; y < look.height() && !inColour; ++y)
            for (int x = 0; x < look.width() && !inColour; ++x)
                inColour = look.pixelColor(x, y) == rgb;
        QVERIFY(inColour);
        QCOMPARE(marksDuring, QList<int>{0});
        QCOMPARE(PASS::seikaisu, 1);
        QCOMPARE(ts().sounds, QStringList{"seikai.wav"});
        QCOMPARE(ts().pauses, QList<int>{1000});
        QVERIFY(ts().randomizeCalls >= before + 2); // the praise and the next problem
        // Next problem on screen.
        QVERIFY(!tokuten->isVisible());
        QVERIFY(control<QPushButton>(w, "cmdtasikame")->isVisible());
        QCOMPARE(caption(w, "lblmon"), QStringLiteral("第 2 問"));
        QVERIFY(!w->tasikame_tyu());
    }

    // Every word and the widest problems fit their boxes at the design size.
    void textsFitTheirBoxes() {
        auto w = open();
        // As drawn: a text too wide for the font's size is drawn smaller.
        auto fits = [](QLabel* l, const QString& text) {
            l->setText(text);
            auto* fit = qobject_cast<m6::FitLabel*>(l);
            const QFont f = fit != nullptr ? fit->drawnFont() : l->font();
            return QFontMetrics(f).horizontalAdvance(text) <= l->contentsRect().width();
        };
        auto* tokuten = control<QLabel>(w, "lbltokuten");
        QVERIFY(qobject_cast<m6::FitLabel*>(tokuten) == nullptr); // fits at its own size
        for (int i = 0; i < 10; ++i)
            QVERIFY2(fits(tokuten, m6::praise_word(i)), qPrintable(m6::praise_word(i)));
        QVERIFY(fits(tokuten, QStringLiteral("ちがうよ")));
        auto* mondai = control<QLabel>(w, "lblmondai");
        for (const QString& t : {m6::hi::mondai_text(9, 10, 4, 9), m6::hi::mondai_text(10, 9, 4, 9),
                                 m6::hi::mondai_text(7, 10, 0, 9)})
            QVERIFY2(fits(mondai, t), qPrintable(t));
        QVERIFY(fits(control<QLabel>(w, "lblmon1"), caption(w, "lblmon1")));
        QVERIFY(fits(control<QLabel>(w, "lblmon"), QStringLiteral("第 10 問")));
    }

    void wrongKeepsThePraiseColour() {
        auto w = open();
        auto* tokuten = control<QLabel>(w, "lbltokuten");
        QString during;
        ts().duringPause = [&] { during = tokuten->text(); };
        // Before any praise: the design colour.
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(during, QStringLiteral("ちがうよ"));
        QCOMPARE(tokuten->palette().color(QPalette::WindowText), QColor(255, 0, 255));
        QCOMPARE(ts().sounds, QStringList{"matigai.wav"});
        QCOMPARE(PASS::seikaisu, 0);
        QVERIFY(marksShown(w).isEmpty());

        box(w, 0)->setText(QString::number(w->kotae1()));
        box(w, 1)->setText(QString::number(w->kotae2()));
        ts().draws.append(QList<double>{draw(11 - 8, 7), draw(4, 10)});
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(during, QStringLiteral("できたね"));
        box(w, 0)->setText(QStringLiteral("0"));
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(during, QStringLiteral("ちがうよ"));
        QCOMPARE(tokuten->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    }

    void soundOffPlaysNothing() {
        PASS::oto = false;
        auto w = open();
        QString during;
        ts().duringPause = [&] { during = caption(w, "lbltokuten"); };
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(during, QStringLiteral("ちがうよ"));
        QVERIFY(ts().sounds.isEmpty());
    }

    // A second check during the pause is ignored: the problem is judged once.
    void secondCheckDuringThePauseIsIgnored() {
        auto w = open();
        box(w, 0)->setText(QString::number(w->kotae1()));
        box(w, 1)->setText(QString::number(w->kotae2()));
        int inner = 0;
        ts().duringPause = [&] {
            if (inner++ > 0)
                return;
            QVERIFY(w->tasikame_tyu());
            QTest::keyClick(box(w, 0), Qt::Key_Return);
            control<QPushButton>(w, "cmdtasikame")->click();
        };
        QTest::keyClick(box(w, 1), Qt::Key_Enter);
        QCOMPARE(ts().pauses.size(), 1);
        QCOMPARE(PASS::seikaisu, 1);
        QCOMPARE(w->mondai_bangou(), 2);
        QCOMPARE(marksShown(w), QList<int>{0});
    }

    // Marks fill from the left in the order of right answers, whichever
    // problems they were; the counter runs 第 2 問 .. 第 10 問; the score
    // screen follows the tenth.
    void wholeDrillByKeys_data() {
        QTest::addColumn<QString>("pattern"); // r right, w wrong, by problem
        QTest::newRow("three right late") << "wwwwwwwrrr";
        QTest::newRow("all right") << "rrrrrrrrrr";
        QTest::newRow("none right") << "wwwwwwwwww";
        QTest::newRow("alternate") << "wrwrwrwrwr";
    }
    void wholeDrillByKeys() {
        QFETCH(QString, pattern);
        QPointer<m6::Frmhi> w = open();
        QStringList counters{caption(w, "lblmon")};
        int right = 0;
        for (int i = 0; i < 10; ++i) {
            QVERIFY(w);
            QCOMPARE(w->mondai_bangou(), i + 1);
            answerByKeys(w, pattern.at(i) == 'r');
            right += pattern.at(i) == 'r';
            if (i < 9) {
                counters << caption(w, "lblmon");
                QList<int> expected;
                for (int m = 0; m < right; ++m)
                    expected << m;
                QCOMPARE(marksShown(w), expected);
                for (int m : expected)
                    QVERIFY(markDrawn(w, m));
                QVERIFY(shown.isEmpty());
            }
        }
        QCOMPARE(counters, (QStringList{"第 １ 問", "第 2 問", "第 3 問", "第 4 問", "第 5 問",
                                        "第 6 問", "第 7 問", "第 8 問", "第 9 問", "第 10 問"}));
        QCOMPARE(PASS::seikaisu, right);
        QCOMPARE(shown, QStringList{m6::screens::frmtokuten});
        QVERIFY(m6test::shown_window(m6::screens::frmtokuten) != nullptr);
        QVERIFY(w.isNull() || !w->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QCOMPARE(ts().pauses.size(), 10);
    }

    void mokujiGoesBackToTheMenu() {
        PASS::seikaisu = 0;
        QPointer<m6::Frmhi> w = open();
        box(w, 0)->setText(QString::number(w->kotae1()));
        box(w, 1)->setText(QString::number(w->kotae2()));
        control<QPushButton>(w, "cmdtasikame")->click();
        QTest::keyClick(box(w, 0), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(shown, QStringList{m6::screens::frmhyosi});
        QVERIFY(w.isNull() || !w->isVisible());
        // The abandoned drill's count stays until the next drill loads.
        QCOMPARE(PASS::seikaisu, 1);
    }

    void endQuitsAtOnceFromTheAnswerBox() {
        auto w = open();
        QTest::keyClicks(box(w, 0), QStringLiteral("1"));
        QTest::keyClick(box(w, 0), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(ts().quits, 1);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("1")); // not cut
        QVERIFY(shown.isEmpty());
        QVERIFY(ts().messages.isEmpty());
    }

    // Leaving during the pause after the tenth answer: the check ends without
    // going on to the score screen.
    void leavingDuringThePause_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expectShown");
        QTest::newRow("目次へ") << "mnumokuji" << QStringList{m6::screens::frmhyosi};
        QTest::newRow("終わる") << "mnuend" << QStringList{};
        QTest::newRow("close box") << "close" << QStringList{};
    }
    void leavingDuringThePause() {
        QFETCH(QString, how);
        QFETCH(QStringList, expectShown);
        QPointer<m6::Frmhi> w = open();
        for (int i = 0; i < 9; ++i)
            control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(w->mondai_bangou(), 10);
        const QString before = caption(w, "lblmondai");
        ts().duringPause = [&] {
            if (how == QLatin1String("close"))
                w->close();
            else
                action(w, how)->trigger();
        };
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(shown, expectShown);
        if (w) {
            QCOMPARE(w->mondai_bangou(), 10);
            QCOMPARE(caption(w, "lblmondai"), before);
        }
        if (how == QLatin1String("mnuend"))
            QCOMPARE(ts().quits, 1);
        else
            QVERIFY(w.isNull() || !w->isVisible());
    }

    // Closed during an earlier pause and deleted before it returns.
    void deletedDuringThePause() {
        QPointer<m6::Frmhi> w = open();
        ts().duringPause = [&] {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        control<QPushButton>(w, "cmdtasikame")->click();
        QVERIFY(w.isNull());
        QVERIFY(shown.isEmpty());
    }

    // A mark on show is drawn again at its new size when the notebook
    // narrows the drill.
    void shownMarkFollowsTheScale() {
        auto w = open();
        answerByKeys(w, true);
        QCOMPARE(marksShown(w), QList<int>{0});
        const QSize before = control<QLabel>(w, "imgten(0)")->pixmap().size();
        QVERIFY(markDrawn(w, 0));
        action(w, "mnutukau")->trigger();
        QVERIFY(control<QLabel>(w, "imgten(0)")->pixmap().size() != before);
        QVERIFY(markDrawn(w, 0));
        action(w, "mnutukawanai")->trigger();
        QCOMPARE(control<QLabel>(w, "imgten(0)")->pixmap().size(), before);
    }

    void notebookNarrowsAndWidensExactly() {
        auto w = open();
        const double full = w->bairitu();
        QHash<QString, QRect> before;
        QHash<QString, double> fontsBefore;
        QList<QWidget*> controls =
            w->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // The two hidden controls that nothing places, and the screen
        // reader's announcer, which draws nothing.
        controls.removeOne(control<QWidget>(w, "Label1"));
        controls.removeOne(control<QWidget>(w, "img1"));
        controls.removeOne(control<QWidget>(w, "announcer"));
        // Keys, erase, check, mark, marks, own controls, the mistake's line.
        QCOMPARE(controls.size(), 11 + 1 + 1 + 1 + 10 + 6 + 1);
        for (QWidget* c : controls) {
            before.insert(c->objectName(), c->geometry());
            fontsBefore.insert(c->objectName(), c->font().pointSizeF());
        }
        const int screenWidth = m6::available_rect().width();

        action(w, "mnutukau")->trigger();
        QVERIFY(!action(w, "mnutukau")->isEnabled());
        QVERIFY(action(w, "mnutukawanai")->isEnabled());
        QCOMPARE(w->width(), screenWidth * 2 / 3);
        const float narrow =
            static_cast<float>(static_cast<double>(static_cast<float>(full)) * 2 / 3);
        QCOMPARE(w->bairitu(), static_cast<double>(narrow));
        const m6::Scale s{w->bairitu(), true};
        QCOMPARE(key(w, 4)->geometry(), QRect(s(575), s(300), s(75), s(75)));
        QCOMPARE(box(w, 1)->geometry(), QRect(s(275), s(300), s(100), s(75)));
        QCOMPARE(control<QWidget>(w, "imgten(9)")->geometry(), QRect(s(705), s(25), s(40), s(40)));
        // Every control at two thirds of its place and size, to a pixel.
        for (QWidget* c : controls) {
            const QRect b = before.value(c->objectName());
            const QRect g = c->geometry();
            QVERIFY2(qAbs(g.x() - b.x() * 2.0 / 3) <= 1 &&
                         qAbs(g.width() - b.width() * 2.0 / 3) <= 1 &&
                         qAbs(g.y() - b.y() * 2.0 / 3) <= 1 &&
                         qAbs(g.height() - b.height() * 2.0 / 3) <= 1,
                     qPrintable(c->objectName()));
        }
        QCOMPARE(key(w, 0)->font().pointSizeF(), s.fontSize(30));
        QWidget* note = m6::notebook::window();
        QVERIFY(note != nullptr);
        QVERIFY(note->isVisible());
        QCOMPARE(note->objectName(), m6::screens::frmsitagaki);

        action(w, "mnutukawanai")->trigger();
        QVERIFY(m6::notebook::window() == nullptr);
        QVERIFY(action(w, "mnutukau")->isEnabled());
        QVERIFY(!action(w, "mnutukawanai")->isEnabled());
        QCOMPARE(w->width(), screenWidth);
        QCOMPARE(w->bairitu(), full);
        for (QWidget* c : controls) {
            QCOMPARE(c->geometry(), before.value(c->objectName()));
            QCOMPARE(c->font().pointSizeF(), fontsBefore.value(c->objectName()));
        }
    }

    // The notebook stands flush against the narrowed drill, keeps its size,
    // and its own close box puts it away as "けいさんノートを使わない" does.
    void notebookBesideTheDrillAndItsCloseBox() {
        auto w = open();
        const double full = w->bairitu();
        const QRect keyBefore = key(w, 4)->geometry();
        action(w, "mnutukau")->trigger();
        QPointer<QWidget> note = m6::notebook::window();
        QVERIFY(note);
        QCOMPARE(note->geometry().x(), m6::available_rect().x() + w->width());
        QCOMPARE(note->geometry().right(), m6::available_rect().right());
        QCOMPARE(note->minimumSize(), note->size());
        QCOMPARE(note->maximumSize(), note->size());

        QVERIFY(note->close());
        settle();
        QVERIFY(m6::notebook::window() == nullptr);
        QVERIFY(action(w, "mnutukau")->isEnabled());
        QVERIFY(!action(w, "mnutukawanai")->isEnabled());
        QCOMPARE(w->width(), m6::available_rect().width());
        QCOMPARE(w->bairitu(), full);
        QCOMPARE(key(w, 4)->geometry(), keyBefore);
        // And it can be opened again.
        action(w, "mnutukau")->trigger();
        QVERIFY(m6::notebook::window() != nullptr);
        QVERIFY(!action(w, "mnutukau")->isEnabled());
    }

    void notebookIsClearedAtEveryCheckAndClosedWithTheDrill() {
        QPointer<m6::Frmhi> w = open();
        action(w, "mnutukau")->trigger();
        QPointer<QWidget> note = m6::notebook::window();
        QVERIFY(note);
        auto* pad = note->findChild<m6::DrawPad*>();
        QVERIFY(QTest::qWaitForWindowExposed(note));
        const QColor bg = pad->palette().color(QPalette::Base);
        m6test::stroke(pad, {{10, 40}, {100, 40}});
        QVERIFY(pad->drawing().pixelColor(50, 40) != bg);
        bool clearedDuringPause = false;
        ts().duringPause = [&] { clearedDuringPause = pad->drawing().pixelColor(50, 40) == bg; };
        control<QPushButton>(w, "cmdtasikame")->click();
        QVERIFY(clearedDuringPause);
        QVERIFY(note->isVisible());

        w->close();
        QVERIFY(note.isNull() || !note->isVisible());
        QVERIFY(m6::notebook::window() == nullptr);
        QVERIFY(shown.isEmpty());
    }
};

M6_TEST_MAIN(TstFrmhi)
#include "tst_frmhi.moc"
