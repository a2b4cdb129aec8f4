/*
 * Widget tests of FractionDrill, opened through a DrillWorld that records what the drill asks of
 * its surroundings: messages, sounds, pauses, beeps, quits, screens shown, timers and random
 * draws. init makes a fresh world for each test and cleanup drops it. Opening sets the kind and
 * score in the PASS globals, then a timer loads the problem file and shows the first problem.
 * Judging marks the answer, pauses and moves on. The duringPause and onMessage hooks run test code
 * inside the pause or the message, which is how the screen at those moments, and closes in the
 * middle of a check, are examined.
 */
#include "drill_util.h"
#include "fractions/drillwidgets.h"
#include "fractions/problemset.h"
#include "fractions/topics.h"
#include "notebook/drawpad.h"
#include "shell/layout.h"
#include "support/recorder.h"
#include "support/testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>

#include <cmath>

using m6test::back;
using m6test::border;
using m6test::control;
using m6test::DrillWorld;
using m6test::fore;
using m6test::shown;
using m6test::text;

using m6test::Recorder;

namespace {
// Answer-box colours: yellow for an idle box, cyan for the box being written and for boxes already
// passed on the current problem.
const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);

// Twenty copies of one line, so the first problem is that line whatever the
// order.

QStringList hintNumbers(QWidget* d) {
    // Reads the four hint labels in order; for 4/9 × 3/8 this gives 4, 9, 3, 8, the numerator
    // before the denominator for each operand.
    QStringList l;
    for (int i = 0; i < 4; ++i)
        l << text(d, QStringLiteral("lblhinto(%1)").arg(i));
    return l;
}

bool drawnOn(const m6::DrawPad* pad) {
    const QImage& img = pad->drawing();
    // The background is sampled just inside the bottom-right corner. Any other colour from row 40
    // down, within a two-pixel margin, counts as drawing.
    const QRgb bg = img.pixel(img.width() - 3, img.height() - 3);
    for (int y = 40; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x)
            if (img.pixel(x, y) != bg)
                return true;
    return false;
}

} // namespace

class TstFrmbunsu : public QObject {
    Q_OBJECT
    std::unique_ptr<DrillWorld> world;

    // Valid only between init and cleanup, which make and drop the world around every test
    // function.
    DrillWorld& w() { return *world; }

private slots:
    void init() { world = std::make_unique<DrillWorld>(); }
    void cleanup() { world.reset(); }

    void registered() {
        // Both drill screen names must be known to the Navigator.
        QVERIFY(m6::Navigator::instance().has(m6::screens::frmbunsu));
        QVERIFY(m6::Navigator::instance().has(m6::screens::frmbunsu2));
    }

    void openingWaitsThenLoads() {
        // Values set before opening show that opening topic 0 overwrites syurui with 12 and resets
        // seikaisu at once, before the timer.
        PASS::seikaisu = 7;
        PASS::syurui = 5; // stale: the drill must read the kind only when its timer fires
        // With false, the opening timer is left pending, as the one pending timer below confirms.
        QPointer<m6::FractionDrill> d = w().open(0, false);
        QCOMPARE(PASS::syurui, qint16(12));
        QCOMPARE(PASS::seikaisu, qint16(0));
        QCOMPARE(d->windowTitle(), QStringLiteral("ミズモ　６年"));
        QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(d->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(shown(d, "pichajime"));
        QCOMPARE(text(d, "lblotoari"), QStringLiteral("学習をはじめます。"));
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第1問"));
        // Everything the problem and the tools need stays hidden until the timer fires, while the
        // three answer boxes are already visible.
        for (const char* hidden : {"pictool", "pickeisan", "picsitagaki", "lblmon(0)", "lblmon(5)",
                                   "lblkeisan", "lblha", "pictokuten", "pichinto"})
            QVERIFY2(!shown(d, hidden), hidden);
        for (int i = 0; i < 3; ++i)
            QVERIFY(shown(d, QStringLiteral("lblkotae(%1)").arg(i)));
        QVERIFY(!d->junbi_zumi());
        QCOMPARE(w().s().pendingTimers(), 1);

        // Before the first problem: digits already write, the tools do nothing.
        DrillWorld::type(d, "12");
        QCOMPARE(text(d, "lblkotae(0)"), QStringLiteral("12"));
        DrillWorld::key(d, Qt::Key_Shift);
        QCOMPARE(d->kaku_basyo(), 0);
        DrillWorld::key(d, Qt::Key_F1);
        DrillWorld::key(d, Qt::Key_F3);
        DrillWorld::key(d, Qt::Key_F4);
        DrillWorld::key(d, Qt::Key_F5);
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(!shown(d, "pichinto"));
        QVERIFY(w().shown.isEmpty());
        QCOMPARE(w().s().quits, 0);
        QVERIFY(!shown(d, "lblmaru") && !shown(d, "lblbatu"));
        QCOMPARE(d->mondai_bangou(), 0);

        // Firing the timer loads the problems and shows the first one, with kind 12's
        // multiplication sign and the two instruction lines.
        w().s().fireTimers();
        QVERIFY(d->junbi_zumi());
        QVERIFY(!shown(d, "pichajime"));
        for (const char* visible : {"pictool", "pickeisan", "lblkeisan", "lblha", "pictokuten",
                                    "lblhinto1", "lblhinto2", "imghinto2"})
            QVERIFY2(shown(d, visible), visible);
        // The second hint picture and its caption stay hidden until the hint panel is opened.
        QVERIFY(!shown(d, "imghinto1") && !shown(d, "la2(1)"));
        QCOMPARE(text(d, "lblkeisan"), QString(QChar(0x00D7)));
        QCOMPARE(text(d, "lblha"), QStringLiteral("＝"));
        QCOMPARE(text(d, "lblhinto1"),
                 QStringLiteral("→(shift)をおすと答えを書く場所がうごくよ。"));
        QCOMPARE(text(d, "lblhinto2"), QStringLiteral("答えは約分して、仮分数は帯分数にしてね。"));
        QVERIFY(!control<QLabel>(d, "imghinto")->pixmap().isNull());
        QVERIFY(!control<QLabel>(d, "imghinto2")->pixmap().isNull());
        // Focus starts on the check button.
        QCOMPARE(QApplication::focusWidget(), control(d, "cmdtasikame"));
    }

    void layoutAtThisScreen() {
        QPointer<m6::FractionDrill> d = w().open(0);
        // bairitu is the screen height, rounded by cint16, divided by 600, so a 1080-pixel screen
        // gives 1.8.
        const int h = QGuiApplication::primaryScreen()->geometry().height();
        QCOMPARE(d->gamen_takasa(), h);
        QCOMPARE(d->bairitu(), double(m6::cint16(h)) / 600.0);
        const double b = d->bairitu();
        // Left, top, width and height are each scaled and rounded on their own, so a width is
        // cint16(w × b), not the difference of two rounded edges.
        auto px = [b](double v) { return int(m6::cint16(v * b)); };
        auto rect = [&](double l, double t, double wd, double ht) {
            return QRect(px(l), px(t), px(wd), px(ht));
        };
        QCOMPARE(control(d, "lblmondaisu")->geometry(), rect(10, 10, 200, 50));
        QCOMPARE(control(d, "lblgakusyusya")->geometry(), rect(10, 60, 200, 25));
        QCOMPARE(control(d, "pictool")->geometry(), rect(300, 10, 300, 86));
        QCOMPARE(control(d, "imgend")->geometry(), rect(200, 0, 48, 48));
        QCOMPARE(control(d, "la2(5)")->geometry(), rect(250, 48, 48, 36));
        QCOMPARE(control(d, "lblmon(0)")->geometry(), rect(50, 160, 80, 80));
        QCOMPARE(control(d, "lblmon(2)")->geometry(), rect(140, 110, 80, 80));
        QCOMPARE(control(d, "lblmon(4)")->geometry(), rect(410, 210, 80, 80));
        QCOMPARE(control(d, "lblkeisan")->geometry(), rect(230, 170, 80, 80));
        QCOMPARE(control(d, "lblha")->geometry(), rect(500, 170, 80, 80));
        QCOMPARE(control(d, "lblkotae(0)")->geometry(), rect(590, 160, 80, 80));
        QCOMPARE(control(d, "lblkotae(2)")->geometry(), rect(680, 110, 80, 80));
        QCOMPARE(control(d, "lblkotae(1)")->geometry(), rect(680, 210, 80, 80));
        QCOMPARE(control(d, "pickeisan")->geometry(), rect(50, 300, 155, 255));
        // geometry() is relative to the parent, so the pad buttons' rectangles are offsets inside
        // their container.
        QCOMPARE(control(d, "cmd1(7)")->geometry(), rect(0, 0, 50, 50));
        QCOMPARE(control(d, "cmd1(3)")->geometry(), rect(100, 100, 50, 50));
        QCOMPARE(control(d, "cmd1(0)")->geometry(), rect(0, 150, 50, 50));
        QCOMPARE(control(d, "cmdtugi")->geometry(), rect(100, 150, 50, 50));
        QCOMPARE(control(d, "cmdtasikame")->geometry(), rect(0, 200, 150, 50));
        QCOMPARE(control(d, "pichinto")->geometry(), rect(250, 300, 350, 250));
        QCOMPARE(control(d, "lblhinto(2)")->geometry(), rect(210, 50, 70, 70));
        QCOMPARE(control(d, "lblkakeru2")->geometry(), rect(130, 130, 70, 70));
        QCOMPARE(control(d, "imghinto2")->geometry(), rect(250, 300, 200, 200));
        QCOMPARE(control(d, "lblmaru")->geometry(), rect(250, 300, 300, 200));
        QCOMPARE(control(d, "pictokuten")->geometry(), rect(650, 300, 102, 254));
        QCOMPARE(control(d, "lblten(0)")->geometry(), rect(0, 225, 100, 25));
        // The score labels stack upwards: lblten(0) at 225, lblten(9) at the top, and lblten(4) at
        // floor(125 × b), rounded down rather than by cint16.
        QCOMPARE(control(d, "lblten(9)")->geometry().top(), 0);
        QCOMPARE(control(d, "lblten(4)")->geometry().top(), int(std::floor(125 * b)));
        QCOMPARE(control(d, "lblhinto2")->geometry(), rect(230, 540, 400, 40));
        QCOMPARE(control(d, "pichajime")->geometry(), rect(200, 250, 400, 100));
        QCOMPARE(control(d, "lblotoari")->geometry(), rect(0, 20, 400, 100));
        QCOMPARE(control(d, "picsitagaki")->geometry(), rect(220, 300, 550, 270));
        QCOMPARE(control(d, "cmdkesu")->geometry(), rect(100, 10, 50, 20));
        // Bars between unrounded points.
        auto* line1 = control<m6::Bar>(d, "line1");
        QCOMPARE(line1->line(), QLineF(130 * b, 200 * b, 230 * b, 200 * b));
        QCOMPARE(control<m6::Bar>(d, "Line3")->line(), QLineF(670 * b, 200 * b, 770 * b, 200 * b));
        QCOMPARE(control<m6::Bar>(d, "line4")->line(), QLineF(50 * b, 125 * b, 280 * b, 125 * b));
        // line4 is also drawn three pixels thick.
        QCOMPARE(control<m6::Bar>(d, "line4")->lineWidth(), 3);

        auto font = [&](const char* name) { return control(d, name)->font(); };
        // Fonts scale with bairitu like the geometry; cmdtugi alone keeps a fixed 12 points.
        QVERIFY(qAbs(font("lblmon(1)").pointSizeF() - 48 * b) < 1e-4);
        QVERIFY(font("lblmon(1)").bold());
        QCOMPARE(font("lblmon(1)").family(), QStringLiteral("BIZ UDGothic"));
        QVERIFY(qAbs(font("lblhinto(3)").pointSizeF() - 46 * b) < 1e-4);
        QVERIFY(qAbs(font("lblmondaisu").pointSizeF() - 36 * b) < 1e-4);
        QCOMPARE(font("lblotoari").family(), QStringLiteral("IPAMincho"));
        QVERIFY(font("lblotoari").bold());
        // The captions under the tool pictures: dark and at least 9 points.
        QCOMPARE(font("la2(0)").family(), QStringLiteral("IPAPMincho"));
        QVERIFY(font("la2(0)").bold());
        QCOMPARE(font("la2(4)").family(), QStringLiteral("BIZ UDGothic"));
        QVERIFY(font("la2(4)").bold());
        QVERIFY(qAbs(font("la2(2)").pointSizeF() - 9 * b) < 1e-4);
        QVERIFY(qAbs(font("lblmaru").pointSizeF() - 140 * b) < 1e-4);
        QVERIFY(qAbs(font("lblbatu").pointSizeF() - 160 * b) < 1e-4);
        QCOMPARE(font("cmdtugi").pointSizeF(), 12.0);
        QVERIFY(qAbs(font("cmd1(5)").pointSizeF() - 14 * b) < 1e-4);
        QVERIFY(qAbs(font("lblten(4)").pointSizeF() - 12 * b) < 1e-4);
        QCOMPARE(font("lblgakusyusya").family(), QStringLiteral("BIZ UDPGothic"));
        QVERIFY(qAbs(font("cmdkesu").pointSizeF() - 9 * b) < 1e-4);
    }

    void looks() {
        QPointer<m6::FractionDrill> d = w().open(0);
        QCOMPARE(back(d, "lblmondaisu"), QColor(255, 128, 255));
        QCOMPARE(fore(d, "lblmon(2)"), QColor(0, 0, 255));
        QCOMPARE(fore(d, "lblmon(5)"), QColor(0, 128, 0));
        // label1 carries the answer-box colours but stays hidden.
        QCOMPARE(back(d, "label1"), kYellow);
        QCOMPARE(fore(d, "label1"), kCyan);
        QVERIFY(!shown(d, "label1"));
        QCOMPARE(back(d, "lblkotae(2)"), kYellow);
        QCOMPARE(back(d, "pickeisan"), QColor(Qt::white));
        QCOMPARE(control(d, "cmd1(4)")->palette().color(QPalette::Button), QColor(128, 255, 255));
        QCOMPARE(control(d, "cmdnaosi")->palette().color(QPalette::Button), QColor(255, 128, 255));
        QCOMPARE(control(d, "cmdtugi")->palette().color(QPalette::Button), QColor(128, 255, 128));
        QCOMPARE(control(d, "cmdtasikame")->palette().color(QPalette::Button),
                 QColor(255, 128, 128));
        // cmdtasikame is marked as the default button.
        QVERIFY(control<QPushButton>(d, "cmdtasikame")->isDefault());
        QCOMPARE(text(d, "lblmaru"), QStringLiteral("○"));
        QCOMPARE(fore(d, "lblmaru"), QColor(255, 0, 0));
        QCOMPARE(back(d, "lblmaru"), QColor(255, 192, 192));
        QCOMPARE(text(d, "lblbatu"), QStringLiteral("×"));
        QCOMPARE(fore(d, "lblbatu"), QColor(0, 0, 255));
        QCOMPARE(back(d, "lblbatu"), QColor(224, 224, 224));
        // Borders stay black whatever colour the text has.
        for (const char* bordered :
             {"lblmaru", "lblbatu", "lblten(0)", "lblmondaisu", "lblkotae(0)"})
            QCOMPARE(border(d, bordered), QColor(Qt::black));
        QCOMPARE(back(d, "lblten(3)"), QColor(255, 0, 0));
        QCOMPARE(back(d, "pichajime"), QColor(0, 255, 0));
        QCOMPARE(fore(d, "lblotoari"), QColor(255, 0, 0));
        QCOMPARE(fore(d, "lblhinto2"), QColor(192, 0, 0));
        QCOMPARE(control(d, "cmdmodoru")->palette().color(QPalette::Button), QColor(255, 0, 0));
        QCOMPARE(control(d, "cmdkesu")->palette().color(QPalette::Button), QColor(255, 255, 0));
        // The ten score labels read 10 to 100 points, from lblten(0) up.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(text(d, QStringLiteral("lblten(%1)").arg(i)),
                     QStringLiteral("%1　点").arg(10 * (i + 1)));

        const QStringList captions = {"ヒント１(f.1)", "ヒント２(f.2)", "もう一度(f.3)",
                                      "もどる(f.4)",   "終わる(f.5)",   "けいさんノート"};
        const QStringList pictures = {"imghinto",  "imghinto1", "imgmoitido",
                                      "imgmodoru", "imgend",    "imgkeisan"};
        const QStringList pictureTips = {"ヒントがみれるよ",       "もっとヒントが見られるよ",
                                         "もう一度やりなおせるよ", "はじめの画面にもどる",
                                         "終わりにする",           "けいさんノートが使えるよ"};
        const QStringList labelTips = {
            "ヒントがみれるよ、ｆ・１",       "もっとヒントがみれるよ、ｆ・２",
            "もう一度やりなおせるよ、ｆ・３", "はじめの画面にもどる、ｆ・４",
            "終わりにする、ｆ・５",           "けいさんノートが使えるよ"};
        // Caption la2(i) pairs with picture i. The caption's tooltip adds its function key, the
        // picture's does not, and every caption is boxed on white.
        for (int i = 0; i < 6; ++i) {
            const QString la = QStringLiteral("la2(%1)").arg(i);
            QCOMPARE(text(d, la), captions.at(i));
            QCOMPARE(control(d, la)->toolTip(), labelTips.at(i));
            QCOMPARE(control(d, pictures.at(i))->toolTip(), pictureTips.at(i));
            QCOMPARE(back(d, la), QColor(Qt::white));
            QCOMPARE(control<QLabel>(d, la)->frameShape(), QFrame::Box);
        }
        QCOMPARE(control(d, "cmdtugi")->toolTip(), QStringLiteral("答えを書く場所を変えられるよ"));
        QCOMPARE(control(d, "cmdtasikame")->toolTip(), QStringLiteral("答えを書いたらおしてね"));
        QCOMPARE(control(d, "cmdnaosi")->toolTip(), QStringLiteral("答えを消せるよ"));
        QCOMPARE(control(d, "cmdkesu")->toolTip(), QStringLiteral("ノートの字を消します。"));
        QCOMPARE(control(d, "cmdmodoru")->toolTip(), QStringLiteral("けいさんノートを消します。"));
        QCOMPARE(control<QPushButton>(d, "cmdmodoru")->text(), QStringLiteral("使わない"));
        QCOMPARE(control<QPushButton>(d, "cmdkesu")->text(), QStringLiteral("字を消す"));
        QCOMPARE(control<QPushButton>(d, "cmdnaosi")->text(), QStringLiteral("なおす"));
        QCOMPARE(control<QPushButton>(d, "cmdtugi")->text(), QStringLiteral("→"));
        QCOMPARE(control<QPushButton>(d, "cmd1(9)")->text(), QStringLiteral("9"));
    }

    void learnerLine_data() {
        QTest::addColumn<bool>("book");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        // Without the learner book the line is empty. With it, an empty name reads as everyone
        // learning; otherwise the name comes before さんが学習.
        QTest::newRow("book off") << false << "たろう"
                                  << "";
        QTest::newRow("everyone") << true << ""
                                  << "みんなで学習";
        QTest::newRow("a learner") << true << "たろう"
                                   << "たろうさんが学習";
    }
    void learnerLine() {
        QFETCH(bool, book);
        QFETCH(QString, name);
        QFETCH(QString, line);
        PASS::seiseki_siyou = book;
        PASS::namae = name;
        QPointer<m6::FractionDrill> d = w().open(0, false);
        QCOMPARE(text(d, "lblgakusyusya"), line);
        QCOMPARE(fore(d, "lblgakusyusya"), QColor(0, 0, 255));
    }

    void showsTheProblem_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("texts"); // lblmon(0)..(5)
        QTest::addColumn<QString>("visible");   // which lblmon are shown, as 0/1
        QTest::addColumn<bool>("line1");
        QTest::addColumn<bool>("line2");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QList<int>>("answer");
        const QString times = QChar(0x00D7), divide = QChar(0x00F7);
        // Fields 0 to 5 are the whole part, bunbo and bunsi of each operand, and lblmon(k) shows
        // field k. Fields 6 to 8 are the answer. Kind 12 is proper × whole, 2/5 × 3 = 1 1/5, so
        // lblmon(0), lblmon(3), lblmon(4) and Line2 stay hidden.
        QTest::newRow("kind 12") << 0 << " 0  5  2  0  0  3  1  5  1  0  0"
                                 << QStringList{"0", "5", "2", "0", "0", "3"} << "011001" << true
                                 << false << times << QList<int>{1, 5, 1};
        QTest::newRow("kind 13, leading zeros")
            << 1 << "02 03 01 00 00 04 09 03 01 00 00" << QStringList{"2", "3", "1", "0", "0", "4"}
            << "111001" << true << false << times << QList<int>{9, 3, 1};
        QTest::newRow("kind 15") << 3 << " 1  2  1  2  3  2  4  0  0  2  3"
                                 << QStringList{"1", "2", "1", "2", "3", "2"} << "111111" << true
                                 << true << times << QList<int>{4, 0, 0};
        QTest::newRow("kind 17") << 5 << " 2  3  2  0  0  4  0  3  2  0  4"
                                 << QStringList{"2", "3", "2", "0", "0", "4"} << "111001" << true
                                 << false << divide << QList<int>{0, 3, 2};
        // A zero alone does not hide a label: lblmon(3) shows 0 while lblmon(1) and line1 are
        // hidden. The short line leaves fields 9 and 10 at 0.
        QTest::newRow("kind 18, no first denominator")
            << 6 << " 0  0  2  0  4  3  0 15  8" << QStringList{"0", "0", "2", "0", "4", "3"}
            << "001011" << false << true << divide << QList<int>{0, 15, 8};
    }
    void showsTheProblem() {
        QFETCH(int, topic);
        QFETCH(QString, line);
        QFETCH(QStringList, texts);
        QFETCH(QString, visible);
        QFETCH(bool, line1);
        QFETCH(bool, line2);
        QFETCH(QString, op);
        QFETCH(QList<int>, answer);
        // topic is the menu row and kind = topic + 12. Twenty copies of the line make it the first
        // problem whatever the order.
        w().useProblems(m6::fractions::problem_file_for_kind(topic + 12), m6test::twenty(line));
        QPointer<m6::FractionDrill> d = w().open(topic);
        for (int k = 0; k < 6; ++k) {
            const QString name = QStringLiteral("lblmon(%1)").arg(k);
            QCOMPARE(text(d, name), texts.at(k));
            QCOMPARE(shown(d, name), visible.at(k) == QLatin1Char('1'));
        }
        QCOMPARE(shown(d, "line1"), line1);
        QCOMPARE(shown(d, "Line2"), line2);
        QCOMPARE(text(d, "lblkeisan"), op);
        // kotae() holds fields 6 to 8 of the problem line as the stored answer.
        QCOMPARE((QList<int>{d->kotae().seisuu, d->kotae().bunbo, d->kotae().bunsi}), answer);
        // A whole-number operand stands level with the operator.
        const bool whole = m6::fractions::whole_number_second_term(topic + 12);
        QCOMPARE(control(d, "lblmon(5)")->pos() == control(d, "lblmon(3)")->pos(), whole);
    }

    void orderFollowsTheDraws() {
        // Line i carries i + 1 in field 5, so the second operand on screen tells which line came
        // first.
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << QStringLiteral(" 0  5  2  0  0 %1  0  0  0  0  0").arg(i + 1, 2);
        w().useProblems("mon17", lines);
        for (int i = 0; i < 19; ++i)
            w().s().draws.enqueue(0.0);
        QPointer<m6::FractionDrill> d = w().open(0);
        // Every draw 0 makes the order 1, 2, ..., 19, 0: position 0 shows line 2.
        QCOMPARE(int(d->junban()[0]), 1);
        QCOMPARE(int(d->junban()[19]), 0);
        QCOMPARE(text(d, "lblmon(5)"), QStringLiteral("2"));
        // The random generator is seeded once per opening.
        QCOMPARE(w().s().randomizeCalls, 1);
    }

    void missingOrBrokenFile_data() {
        QTest::addColumn<bool>("broken");
        QTest::newRow("missing") << false;
        QTest::newRow("not code page 932") << true;
    }
    void missingOrBrokenFile() {
        QFETCH(bool, broken);
        // Only mon13 is supplied while topic 0 needs mon17, so without the broken file the drill
        // finds no file.
        w().useProblems("mon13", m6test::twenty(" 0  3  2  0  5  4  0 15  8  0  0"));
        if (broken) {
            // The broken case writes, into the mon17 resource, bytes the loader cannot decode.
            QFile f(m6::paths::resource("problems/mon17"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x82\x20\xff\r\n");
        }
        QPointer<m6::FractionDrill> d = w().open(0);
        // Either way there is one message naming the file, then the title screen opens; the drill
        // deletes itself later and the program does not quit.
        QCOMPARE(w().s().messages.size(), 1);
        QCOMPARE(
            w().s().messages.first().text,
            QStringLiteral("問題のファイル「mon17」が読めません。\rはじめの画面にもどります。"));
        QCOMPARE(w().s().messages.first().title, QStringLiteral("ミズモ　６年"));
        QCOMPARE(w().shown, QStringList{m6::screens::frmhyosi});
        QTRY_VERIFY(d.isNull());
        QCOMPARE(w().s().quits, 0);
    }

    void kindOfAnotherScreen() {
        QPointer<m6::FractionDrill> d = w().open(0, false);
        // The kind is read only when the timer fires, so changing syurui in between makes the
        // drill report that there are no problems for this screen.
        PASS::syurui = 20; // not one of this screen's kinds
        w().s().fireTimers();
        QCOMPARE(w().s().lastMessage(),
                 QStringLiteral("この学習の問題が見つかりません。\rはじめの画面にもどります。"));
        QCOMPARE(w().shown, QStringList{m6::screens::frmhyosi});
        QTRY_VERIFY(d.isNull());
    }

    void longFileReadsOnly31Lines() {
        QStringList lines = m6test::twenty(" 0  5  2  0  0  3  1  5  1  0  0");
        // Thirty extra lines make fifty; only 31 are kept, the last of them being the eleventh
        // extra line, "10".
        for (int i = 0; i < 30; ++i)
            lines << QStringLiteral("%1").arg(i);
        w().useProblems("mon17", lines);
        QPointer<m6::FractionDrill> d = w().open(0);
        QCOMPARE(d->mondai_gyou().size(), std::size_t(31));
        QCOMPARE(d->mondai_gyou()[30], QStringLiteral("10"));
        QVERIFY(d->junbi_zumi());
    }

    void entry() {
        QPointer<m6::FractionDrill> d = w().open(0);
        // Pad digits append; the focus then goes to "たしかめる".
        QTest::mouseClick(control<QPushButton>(d, "cmd1(4)"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(d, "cmd1(0)"), Qt::LeftButton);
        QCOMPARE(text(d, "lblkotae(0)"), QStringLiteral("40"));
        QCOMPARE(QApplication::focusWidget(), control(d, "cmdtasikame"));
        // At most four digits.
        DrillWorld::type(d, "1234");
        QCOMPARE(text(d, "lblkotae(0)"), QStringLiteral("4012"));
        // A long entry still fits its box.
        auto* box = control<QLabel>(d, "lblkotae(0)");
        // A long entry shrinks the box's font so it fits; the check after Backspace shows the size
        // back at 48 × bairitu.
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) <= box->contentsRect().width());
        // Backspace empties the whole box.
        DrillWorld::key(d, Qt::Key_Backspace);
        QCOMPARE(text(d, "lblkotae(0)"), QString());
        QVERIFY(qAbs(box->font().pointSizeF() - 48 * d->bairitu()) < 1e-4);
        // Shift and "→" move on: whole part, denominator, numerator, whole part.
        DrillWorld::key(d, Qt::Key_Shift);
        QCOMPARE(d->kaku_basyo(), 1);
        QCOMPARE(back(d, "lblkotae(0)"), kCyan);
        DrillWorld::type(d, "5");
        QTest::mouseClick(control<QPushButton>(d, "cmdtugi"), Qt::LeftButton);
        QCOMPARE(d->kaku_basyo(), 2);
        DrillWorld::type(d, "3");
        QTest::mouseClick(control<QPushButton>(d, "cmd1(7)"), Qt::LeftButton);
        QCOMPARE(text(d, "lblkotae(2)"), QStringLiteral("37"));
        // cmdnaosi clears only the current box; the 5 in lblkotae(1) survives.
        QTest::mouseClick(control<QPushButton>(d, "cmdnaosi"), Qt::LeftButton);
        QCOMPARE(text(d, "lblkotae(2)"), QString());
        DrillWorld::key(d, Qt::Key_Shift);
        QCOMPARE(d->kaku_basyo(), 0);
        // The boxes passed stay cyan until the next problem.
        QCOMPARE(back(d, "lblkotae(1)"), kCyan);
        QCOMPARE(back(d, "lblkotae(2)"), kCyan);
        QCOMPARE(text(d, "lblkotae(1)"), QStringLiteral("5"));
        // A click on a box writes there.
        QTest::mouseClick(control(d, "lblkotae(2)"), Qt::LeftButton);
        QCOMPARE(d->kaku_basyo(), 2);
        DrillWorld::type(d, "8");
        QCOMPARE(text(d, "lblkotae(2)"), QStringLiteral("8"));
        // Other keys write nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
        QCOMPARE(text(d, "lblkotae(2)"), QStringLiteral("8"));
    }

    void blinks() {
        QPointer<m6::FractionDrill> d = w().open(0);
        // The box being written turns cyan and yellow in turn.
        QTRY_COMPARE_WITH_TIMEOUT(back(d, "lblkotae(0)"), kCyan, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(back(d, "lblkotae(0)"), kYellow, 2000);
        QCOMPARE(back(d, "lblkotae(1)"), kYellow);
        QTest::mouseClick(control(d, "lblkotae(1)"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(back(d, "lblkotae(1)"), kCyan, 2000);
    }

    // The judgment on the screen: mark, sound and message, then the next
    // problem after the pause.
    void judging_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys"); // whole part, then each box after a Shift: "|6|4"
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString twoThirds = " 0  3  2  0  5  4  0 15  8  0  0"; // 2/3 x 4/5 = 8/15
        QTest::newRow("right") << 2 << twoThirds << "|15|8" << true << ""
                               << "";
        // Keys "|30|16" mean an empty whole box, then 30 in lblkotae(1) and 16 in lblkotae(2); the
        // message calls 30 the bunbo.
        QTest::newRow("unreduced") << 2 << twoThirds << "|30|16" << false
                                   << "分母の 30 と、分子の 16 は 2 で約分できるよ。"
                                   << "約分していないよ";
        // Kind 15's answer fields are 4, 0, 0, so 12/3 typed as a fraction comes out exactly to
        // the whole number 4.
        QTest::newRow("improper, whole") << 3 << " 1  2  1  2  3  2  4  0  0  2  3"
                                         << "|3|12" << false << "整数になおせるよ"
                                         << "もう少し";
        // Kind 12's answer is 1 1/5, and the typed 6/5 has that value but is improper.
        QTest::newRow("improper, not whole") << 0 << " 0  5  2  0  0  3  1  5  1  0  0"
                                             << "|5|6" << false << "仮分数は帯分数になおしてね。"
                                             << "おしいよ";
        QTest::newRow("plain wrong") << 2 << twoThirds << "|15|7" << false << ""
                                     << "";
        // 004 in the whole box alone is accepted for the stored whole number 4.
        QTest::newRow("right, whole number") << 3 << " 1  2  1  2  3  2  4  0  0  2  3"
                                             << "004" << true << ""
                                             << "";
    }
    void judging() {
        QFETCH(int, topic);
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(bool, right);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // Sound is switched on so the verdict's sound is recorded.
        PASS::oto = true;
        w().useProblems(m6::fractions::problem_file_for_kind(topic + 12), m6test::twenty(line));
        QPointer<m6::FractionDrill> d = w().open(topic);
        const QStringList parts = keys.split('|');
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                DrillWorld::key(d, Qt::Key_Shift);
            DrillWorld::type(d, parts.at(i));
        }
        bool markDuringPause = false, answerKept = false;
        bool markBeforeMessage = false;
        // onMessage runs while the message is shown, so it captures whether the cross is already
        // visible at that moment.
        w().s().onMessage = [&](const m6test::Shown&) { markBeforeMessage = shown(d, "lblbatu"); };
        // duringPause runs inside the pause, before the next problem clears the screen: only the
        // matching mark may show, and the typed boxes must be intact.
        w().s().duringPause = [&] {
            markDuringPause =
                shown(d, right ? "lblmaru" : "lblbatu") && !shown(d, right ? "lblbatu" : "lblmaru");
            answerKept = text(d, "lblkotae(0)") == parts.value(0) &&
                         text(d, "lblkotae(1)") == parts.value(1);
        };
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(markDuringPause);
        QVERIFY(answerKept);
        // Each check makes one 1000 ms pause and plays one sound named by the verdict.
        QCOMPARE(w().s().pauses, QList<int>{1000});
        QCOMPARE(w().s().sounds, QStringList{right ? "seikai.wav" : "matigai.wav"});
        if (message.isEmpty()) {
            QVERIFY(w().s().messages.isEmpty());
        } else {
            QCOMPARE(w().s().messages.size(), 1);
            QCOMPARE(w().s().messages.first().text, message);
            QCOMPARE(w().s().messages.first().title, title);
            QCOMPARE(w().s().messages.first().buttons, m6::MsgButtons::Ok);
            QVERIFY(markBeforeMessage);
        }
        // A right answer raises seikaisu and lights the first score label; a wrong one leaves
        // both.
        QCOMPARE(PASS::seikaisu, qint16(right ? 1 : 0));
        QCOMPARE(shown(d, "lblten(0)"), right);
        // After the pause: the next problem, the boxes empty and yellow.
        QCOMPARE(d->mondai_bangou(), 1);
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第2問"));
        QVERIFY(!d->hantei_chuu());
        QVERIFY(!shown(d, "lblmaru") && !shown(d, "lblbatu"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(text(d, QStringLiteral("lblkotae(%1)").arg(i)), QString());
            QCOMPARE(back(d, QStringLiteral("lblkotae(%1)").arg(i)), kYellow);
        }
        QCOMPARE(d->kaku_basyo(), 0);
    }

    void soundOff() {
        // Scoring does not depend on sound.
        PASS::oto = false;
        QPointer<m6::FractionDrill> d = w().open(0);
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(w().s().sounds.isEmpty());
        QCOMPARE(PASS::seikaisu, qint16(1));
    }

    void secondCheckDuringThePauseOnlyBeeps() {
        QPointer<m6::FractionDrill> d = w().open(0);
        DrillWorld::answerRight(d);
        // The hook clears itself first so it runs once. Inside the pause, Return and a click on
        // cmdtasikame each beep, while digits, Backspace, the function keys and the pad picture do
        // nothing.
        w().s().duringPause = [&] {
            w().s().duringPause = nullptr;
            DrillWorld::key(d, Qt::Key_Return);
            QTest::mouseClick(control<QPushButton>(d, "cmdtasikame"), Qt::LeftButton);
            // The tools and the answer boxes wait for the next problem.
            DrillWorld::type(d, "9");
            DrillWorld::key(d, Qt::Key_Backspace);
            DrillWorld::key(d, Qt::Key_F1);
            DrillWorld::key(d, Qt::Key_F3);
            DrillWorld::key(d, Qt::Key_F4);
            DrillWorld::key(d, Qt::Key_F5);
            QTest::mouseClick(control(d, "imgkeisan"), Qt::LeftButton);
        };
        DrillWorld::key(d, Qt::Key_Return);
        // Two beeps but still one pause and one point: no second check started.
        QCOMPARE(w().s().beeps, 2);
        QCOMPARE(w().s().pauses.size(), 1);
        QCOMPARE(PASS::seikaisu, qint16(1));
        QCOMPARE(d->mondai_bangou(), 1);
        QVERIFY(w().shown.isEmpty());
        QCOMPARE(w().s().quits, 0);
        QVERIFY(!shown(d, "pichinto"));
        QVERIFY(!shown(d, "picsitagaki"));
        QVERIFY(control(d, "imgkeisan")->isEnabled());
        QCOMPARE(text(d, "lblkotae(0)"), QString());
    }

    void repeatIsUnscored() {
        PASS::oto = true;
        QPointer<m6::FractionDrill> d = w().open(0);
        // junban[i] is the index into mondai_gyou of the i-th problem; the first two are kept to
        // check which line each screen shows.
        const int firstLine = d->junban()[0];
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(PASS::seikaisu, qint16(1));
        QVERIFY(shown(d, "lblten(0)"));
        const int secondLine = d->junban()[1];

        // F3 after a judgment goes back to the judged problem as a repeat: problem number 0, title
        // なおし and the same line.
        DrillWorld::key(d, Qt::Key_F3);
        QVERIFY(d->naosi_flag());
        QCOMPARE(d->mondai_bangou(), 0);
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("なおし"));
        QCOMPARE(m6::fractions::read_fields(d->mondai_gyou()[firstLine])[5],
                 qint16(text(d, "lblmon(5)").toInt()));
        // A repeated problem cannot be repeated again.
        DrillWorld::key(d, Qt::Key_F3);
        QCOMPARE(d->mondai_bangou(), 0);
        QVERIFY(d->naosi_flag());

        // A right repeat plays its sound but adds no point and lights no score label.
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(w().s().sounds.size(), 2);
        QCOMPARE(PASS::seikaisu, qint16(1));
        QVERIFY(!shown(d, "lblten(1)"));
        // On to the problem that was on screen when "もう一度" was pressed.
        QCOMPARE(d->mondai_bangou(), 1);
        QVERIFY(!d->naosi_flag());
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第2問"));
        QCOMPARE(m6::fractions::read_fields(d->mondai_gyou()[secondLine])[5],
                 qint16(text(d, "lblmon(5)").toInt()));
        // Normal scoring resumes, and the second point lights lblten(1).
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(PASS::seikaisu, qint16(2));
        QVERIFY(shown(d, "lblten(1)"));
    }

    // Whoever listens to the drill hears each judged problem as the pupil
    // met it: the problem line, the three boxes, right or not, scored or not.
    void listenersHearEveryJudgement() {
        QPointer<m6::FractionDrill> d = w().open(2);
        Recorder r;
        d->session().addListener(&r);
        const int line = d->junban()[0];
        const auto k = d->kotae();
        // Empty boxes are heard as empty strings, so zero fields of the stored answer are expected
        // as "" rather than "0".
        const auto num = [](int v) { return v != 0 ? QString::number(v) : QString(); };
        // answerWrong types a whole part one above the stored one, as the first heard answer
        // records.
        DrillWorld::answerWrong(d);
        DrillWorld::key(d, Qt::Key_Return);
        DrillWorld::key(d, Qt::Key_F3);
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(r.heard.size(), 2);
        // The third row of the menu is topic 3; its problem is the line's.
        const m6::Problem asked = m6::fractions::fraction_problem(
            3, m6::fractions::read_fields(d->mondai_gyou()[static_cast<std::size_t>(line)]));
        // Both judgments are of problem number 0 with the same problem: first wrong and scored,
        // then the repeat, right and unscored.
        for (const m6::drill::Judged& j : r.heard) {
            QCOMPARE(j.topic, 3);
            QCOMPARE(j.number, 0);
            QCOMPARE(j.problem, asked);
        }
        QCOMPARE(r.heard[0].answer, (QStringList{num(k.seisuu + 1), num(k.bunbo), num(k.bunsi)}));
        QVERIFY(!r.heard[0].right);
        QVERIFY(r.heard[0].scored);
        QCOMPARE(r.heard[1].answer, (QStringList{num(k.seisuu), num(k.bunbo), num(k.bunsi)}));
        QVERIFY(r.heard[1].right);
        QVERIFY(!r.heard[1].scored);
        d->session().removeListener(&r);
    }

    void repeatAtTheFirstProblem() {
        w().useProblems("mon17", m6test::twenty(" 0  5  2  0  0  3  1  5  1  0  0"));
        QPointer<m6::FractionDrill> d = w().open(0);
        // F3 before any judgment has nothing to repeat; it only clears the boxes and the hint and
        // restores problem 1's opening look.
        DrillWorld::key(d, Qt::Key_F1);
        QVERIFY(shown(d, "imghinto1"));
        DrillWorld::type(d, "7");
        DrillWorld::key(d, Qt::Key_F3);
        QCOMPARE(text(d, "lblkotae(0)"), QString());
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第1問"));
        QVERIFY(!d->naosi_flag());
        QVERIFY(!shown(d, "imghinto1") && !shown(d, "la2(1)"));
        // What the problem does not use is hidden again.
        QVERIFY(!shown(d, "lblmon(0)") && !shown(d, "lblmon(3)") && !shown(d, "lblmon(4)"));
        QVERIFY(!shown(d, "Line2"));
        QVERIFY(shown(d, "lblmon(5)") && shown(d, "line1"));
    }

    void hints() {
        // 4/9 x 3/8, cancelling 3 and 4.
        w().useProblems("mon13", m6test::twenty(" 0  9  4  0  8  3  0  6  1  3  4"));
        // Topic 2 reads mon13 as kind 14, and fields 9 and 10 hold the cancel factors 3 and 4.
        QPointer<m6::FractionDrill> d = w().open(2);
        // F2 with the panel closed shows nothing.
        DrillWorld::key(d, Qt::Key_F2);
        QVERIFY(!shown(d, "pichinto"));
        // Opening the panel shows the second hint picture and caption and hides the two
        // instruction lines.
        QTest::mouseClick(control(d, "imghinto"), Qt::LeftButton);
        QVERIFY(shown(d, "pichinto"));
        QVERIFY(shown(d, "imghinto1") && shown(d, "la2(1)"));
        QVERIFY(!shown(d, "lblhinto1") && !shown(d, "lblhinto2"));
        QVERIFY(shown(d, "lblkakeru1") && shown(d, "line4"));
        QCOMPARE(text(d, "lblkakeru2"), QStringLiteral("×"));
        QCOMPARE(hintNumbers(d), (QStringList{"4", "9", "3", "8"}));
        QCOMPARE(fore(d, "lblhinto(0)"), QColor(0, 0, 255));
        QCOMPARE(fore(d, "lblhinto(3)"), QColor(0, 128, 0));
        QTest::mouseClick(control(d, "la2(1)"), Qt::LeftButton);
        // The second hint shows the operands after cancelling: 4 and 8 by 4, 9 and 3 by 3, giving
        // 1/3 × 1/2.
        QCOMPARE(hintNumbers(d), (QStringList{"1", "3", "1", "2"}));
        DrillWorld::key(d, Qt::Key_F2);
        // F2 repeats the same view, while F1 and imghinto1 switch between the two views.
        QCOMPARE(hintNumbers(d), (QStringList{"1", "3", "1", "2"}));
        DrillWorld::key(d, Qt::Key_F1);
        QCOMPARE(hintNumbers(d), (QStringList{"4", "9", "3", "8"}));
        QTest::mouseClick(control(d, "imghinto1"), Qt::LeftButton);
        QCOMPARE(hintNumbers(d), (QStringList{"1", "3", "1", "2"}));

        // Judging closes the hint; the next problem shows the instructions.
        bool closedDuringPause = false;
        w().s().duringPause = [&] {
            closedDuringPause =
                !shown(d, "pichinto") && !shown(d, "imghinto1") && !shown(d, "la2(1)");
        };
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(closedDuringPause);
        // The next problem brings the instruction lines back.
        QVERIFY(shown(d, "lblhinto1") && shown(d, "lblhinto2"));

        // The picture beside the problem and the first caption open it too.
        QTest::mouseClick(control(d, "imghinto2"), Qt::LeftButton);
        QVERIFY(shown(d, "pichinto"));
        QCOMPARE(hintNumbers(d), (QStringList{"4", "9", "3", "8"}));
        DrillWorld::key(d, Qt::Key_F3); // back to problem 1 hides the panel
        QVERIFY(!shown(d, "pichinto"));
        QTest::mouseClick(control(d, "la2(0)"), Qt::LeftButton);
        QVERIFY(shown(d, "pichinto"));
    }

    void hintsReadTheOperandsOnScreen_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        // Kind 12: 5/6 × 4 reads with the whole-number operand as 4/1, and cancel factor 2 turns 6
        // into 3 and 4 into 2.
        QTest::newRow("12") << 0 << " 0  6  5  0  0  4  3  3  1  2  0"
                            << QStringList{"5", "6", "4", "1"} << QStringList{"5", "3", "2", "1"};
        // Kind 13: the mixed 2 1/3 becomes 7/3, and with both cancel factors 0 the second view
        // equals the first.
        QTest::newRow("13") << 1 << " 2  3  1  0  0  4  9  3  1  0  0"
                            << QStringList{"7", "3", "4", "1"} << QStringList{"7", "3", "4", "1"};
        // Kind 16: dividing by 3 shows its reciprocal 1/3, and factor 3 turns 6/7 × 1/3 into 2/7 ×
        // 1/1.
        QTest::newRow("16") << 4 << " 0  7  6  0  0  3  0  7  2  0  3"
                            << QStringList{"6", "7", "1", "3"} << QStringList{"2", "7", "1", "1"};
        // Kind 19: 1 1/2 ÷ 2 1/4 reads as 3/2 × 4/9, and factors 2 and 3 give 1/1 × 2/3.
        QTest::newRow("19") << 7 << " 1  2  1  2  4  1  0  3  2  2  3"
                            << QStringList{"3", "2", "4", "9"} << QStringList{"1", "1", "2", "3"};
    }
    void hintsReadTheOperandsOnScreen() {
        QFETCH(int, topic);
        QFETCH(QString, line);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        w().useProblems(m6::fractions::problem_file_for_kind(topic + 12), m6test::twenty(line));
        QPointer<m6::FractionDrill> d = w().open(topic);
        DrillWorld::key(d, Qt::Key_F1);
        QCOMPARE(hintNumbers(d), first);
        DrillWorld::key(d, Qt::Key_F2);
        QCOMPARE(hintNumbers(d), second);
    }

    void pressLook() {
        QPointer<m6::FractionDrill> d = w().open(0);
        for (const char* name : {"imgmoitido", "la2(3)"}) {
            // Pressing a picture or a caption drops its frame for a pressed look; releasing
            // outside restores the frame without acting.
            auto* l = control<QLabel>(d, name);
            QTest::mousePress(l, Qt::LeftButton);
            QCOMPARE(l->frameShape(), QFrame::NoFrame);
            QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(-5, -5)); // let go outside
            QCOMPARE(l->frameShape(), QFrame::Box);
        }
        QVERIFY(w().shown.isEmpty()); // released outside: no click
    }

    void scratchPad() {
        QPointer<m6::FractionDrill> d = w().open(0);
        auto* pad = control<m6::DrawPad>(d, "picsitagaki");
        QVERIFY(!pad->isVisible());
        // Opening the pad disables both ways of opening it until it is put away.
        QTest::mouseClick(control(d, "la2(5)"), Qt::LeftButton);
        QVERIFY(pad->isVisible());
        QVERIFY(!control(d, "imgkeisan")->isEnabled());
        QVERIFY(!control(d, "la2(5)")->isEnabled());
        QCOMPARE(pad->penColor(), QColor(Qt::black));
        QCOMPARE(pad->penWidth(), 1);

        // One stroke: press, a move with the left button held, then release; the move event is
        // built by hand so it carries the held button.
        auto draw = [&] {
            QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(50, 100));
            QMouseEvent move(QEvent::MouseMove, QPointF(150, 160),
                             pad->mapToGlobal(QPointF(150, 160)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pad, &move);
            QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(150, 160));
        };
        draw();
        QVERIFY(drawnOn(pad));
        QTest::mouseClick(control(d, "cmdkesu"), Qt::LeftButton);
        QVERIFY(!drawnOn(pad));

        // Judging hides it; the next problem shows it again, empty.
        draw();
        bool hiddenDuringPause = false;
        // The pad is hidden during the pause and comes back empty with the next problem.
        w().s().duringPause = [&] { hiddenDuringPause = !pad->isVisible(); };
        DrillWorld::answerWrong(d);
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(hiddenDuringPause);
        QVERIFY(pad->isVisible());
        QVERIFY(!drawnOn(pad));

        // "使わない" puts it away and it stays away after the next check.
        QTest::mouseClick(control(d, "cmdmodoru"), Qt::LeftButton);
        QVERIFY(!pad->isVisible());
        QVERIFY(control(d, "imgkeisan")->isEnabled());
        QVERIFY(control(d, "la2(5)")->isEnabled());
        DrillWorld::answerWrong(d);
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(!pad->isVisible());
        QTest::mouseClick(control(d, "imgkeisan"), Qt::LeftButton);
        QVERIFY(pad->isVisible());
    }

    // The pad from the keyboard: F6 opens it and puts it away, F7 clears it;
    // neither does anything before the drill is ready or during a check.
    void scratchPadFromTheKeyboard() {
        // The drill is opened without firing the timer, so F6 is first tried while the opening
        // picture shows.
        QPointer<m6::FractionDrill> d = w().open(0, false);
        auto* pad = control<m6::DrawPad>(d, "picsitagaki");
        DrillWorld::key(d, Qt::Key_F6);
        QVERIFY(!pad->isVisible()); // the opening picture is still up
        w().s().fireTimers();
        DrillWorld::key(d, Qt::Key_F6);
        QVERIFY(pad->isVisible());
        QVERIFY(!control(d, "imgkeisan")->isEnabled());
        QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(50, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 160), pad->mapToGlobal(QPointF(150, 160)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &move);
        QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(150, 160));
        QVERIFY(drawnOn(pad));
        DrillWorld::key(d, Qt::Key_F7);
        QVERIFY(!drawnOn(pad));
        QVERIFY(pad->isVisible());
        // During the pause after a check the keys leave it as it is.
        bool stayedHidden = false;
        // F6 during the pause leaves the pad hidden; after the pause the pad returns as it was
        // before the check.
        w().s().duringPause = [&] {
            DrillWorld::key(d, Qt::Key_F6);
            stayedHidden = !pad->isVisible();
        };
        DrillWorld::answerWrong(d);
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(stayedHidden);
        QVERIFY(pad->isVisible());
        w().s().duringPause = nullptr;
        DrillWorld::key(d, Qt::Key_F6);
        QVERIFY(!pad->isVisible());
        QVERIFY(control(d, "imgkeisan")->isEnabled());
        QVERIFY(control(d, "la2(5)")->isEnabled());
        // F7 with the pad away changes nothing.
        DrillWorld::key(d, Qt::Key_F7);
        QVERIFY(!pad->isVisible());
    }

    // The two instruction lines are hidden by neither the pad nor the hint
    // panel, and a hint opened over the pad leaves the pad's buttons within
    // reach.
    void padStaysUsableUnderAHint() {
        QPointer<m6::FractionDrill> d = w().open(0);
        DrillWorld::answerWrong(d);
        DrillWorld::key(d, Qt::Key_Return); // the instruction lines show from here on
        QTest::mouseClick(control(d, "imgkeisan"), Qt::LeftButton);
        QVERIFY(shown(d, "lblhinto1") && shown(d, "lblhinto2") && shown(d, "picsitagaki"));
        // Sibling order in children() is stacking order, with later siblings above earlier ones,
        // so a higher index means on top.
        auto above = [&](const char* upper, const char* lower) {
            // Siblings in the designed area, bottom to top.
            QWidget* up = control(d, upper);
            QWidget* low = control(d, lower);
            if (up->parentWidget() != low->parentWidget())
                return false;
            const QObjectList order = up->parentWidget()->children();
            return order.indexOf(up) > order.indexOf(low);
        };
        QVERIFY(above("lblhinto1", "picsitagaki"));
        QVERIFY(above("lblhinto2", "picsitagaki"));
        // The pad still draws beneath the lines.
        auto* pad = control<m6::DrawPad>(d, "picsitagaki");
        // childAt at the line's centre finds the pad, so presses there reach the pad and not the
        // label.
        QCOMPARE(d->childAt(control(d, "lblhinto2")->geometry().center()), pad);

        DrillWorld::key(d, Qt::Key_F1);
        QVERIFY(shown(d, "pichinto") && pad->isVisible());
        QVERIFY(above("lblhinto1", "pichinto"));
        QVERIFY(above("lblhinto2", "pichinto"));
        // With the hint open over the pad, each of the pad's two buttons is still the topmost
        // widget at its centre.
        for (const char* name : {"cmdkesu", "cmdmodoru"}) {
            QWidget* b = control(d, name);
            QCOMPARE(d->childAt(b->mapTo(d.data(), b->rect().center())), b);
        }
        QTest::mouseClick(control(d, "cmdmodoru"), Qt::LeftButton);
        QVERIFY(!pad->isVisible());
    }

    void backAndEnd() {
        QPointer<m6::FractionDrill> d = w().open(0);
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        // The end caption and F5 each ask to quit but the drill keeps working, so F4 still acts.
        // F4 opens the title screen, not the score screen, and the drill is deleted later.
        QTest::mouseClick(control(d, "la2(4)"), Qt::LeftButton);
        QCOMPARE(w().s().quits, 1);
        DrillWorld::key(d, Qt::Key_F5);
        QCOMPARE(w().s().quits, 2);
        DrillWorld::key(d, Qt::Key_F4);
        QCOMPARE(w().shown, QStringList{m6::screens::frmhyosi});
        QTRY_VERIFY(d.isNull());
        QVERIFY(!w().shown.contains(m6::screens::frmtokuten));

        d = w().open(0);
        // The back picture does the same as F4.
        QTest::mouseClick(control(d, "imgmodoru"), Qt::LeftButton);
        QCOMPARE(w().shown.count(m6::screens::frmhyosi), 2);
        QTRY_VERIFY(d.isNull());
    }

    void closingDuringTheOpeningWait() {
        QPointer<m6::FractionDrill> d = w().open(0, false);
        // Closing before the opening timer fires cancels the wait: the timer then loads nothing
        // and shows no message or screen.
        d->close();
        w().s().fireTimers();
        // The wait was cancelled: no problem was loaded into the closed screen.
        QVERIFY(d && !d->junbi_zumi());
        QVERIFY(d->mondai_gyou()[0].isEmpty());
        QTRY_VERIFY(d.isNull());
        QVERIFY(w().s().messages.isEmpty());
        QVERIFY(w().shown.isEmpty());
    }

    void closingDuringThePause() {
        QPointer<m6::FractionDrill> d = w().open(0);
        DrillWorld::answerRight(d);
        w().s().duringPause = [&] {
            // Closing and flushing deferred deletes inside the pause destroys the drill before the
            // pause returns; the check must then stop without opening another screen.
            d->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(d.isNull());
        QVERIFY(w().shown.isEmpty());
    }

    // Closed but not yet deleted when its pause ends: the rest of the check
    // is cancelled, on any problem, the last one included.
    void closedDuringThePauseGoesNoFurther_data() {
        QTest::addColumn<int>("problem");
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 9;
    }
    void closedDuringThePauseGoesNoFurther() {
        QFETCH(int, problem);
        QPointer<m6::FractionDrill> d = w().open(0);
        // Problems before the chosen one, the first or the tenth, are answered right.
        for (int k = 0; k < problem; ++k) {
            DrillWorld::answerRight(d);
            DrillWorld::key(d, Qt::Key_Return);
        }
        QCOMPARE(d->mondai_bangou(), problem);
        DrillWorld::answerRight(d);
        // The drill is closed but not deleted during the pause. It lives to the pause's end but
        // does not advance, clear its mark or open the score screen, even after the last problem.
        w().s().duringPause = [&] { d->close(); };
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(d);
        QCOMPARE(d->mondai_bangou(), problem);
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第%1問").arg(problem + 1));
        QVERIFY(!control(d, "lblmaru")->isHidden()); // not cleared for a next problem
        QVERIFY(w().shown.isEmpty());
        QTRY_VERIFY(d.isNull());
    }

    void closingDuringAMessage() {
        w().useProblems("mon13", m6test::twenty(" 0  3  2  0  5  4  0 15  8  0  0"));
        QPointer<m6::FractionDrill> d = w().open(2);
        DrillWorld::answer(d, 0, 30, 16);
        // Closing while the unreduced-answer message shows skips the pause entirely.
        w().s().onMessage = [&](const m6test::Shown&) { d->close(); };
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(w().s().messages.size(), 1);
        QVERIFY(w().s().pauses.isEmpty());
        QTRY_VERIFY(d.isNull());
    }

    // Ten problems by keys, seven right, then the score screen.
    void wholeDrill() {
        // The learner book is off, and since no problems are supplied the shipped file is read.
        PASS::seiseki_siyou = false;
        QPointer<m6::FractionDrill> d = w().open(3); // the shipped "mon14"
        QSet<int> lines;
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第%1問").arg(k + 1));
            const int line = d->junban()[static_cast<std::size_t>(k)];
            QVERIFY(line != k); // never line k + 1 at position k
            lines << line;
            // Problems 3, 6 and 9 (k = 2, 5, 8) are answered wrong, leaving 7 right out of 10.
            if (k % 3 == 2)
                DrillWorld::answerWrong(d);
            else
                DrillWorld::answerRight(d);
            // Before the tenth check, six points are in and exactly the first six score labels are
            // lit.
            if (k == 9) {
                QCOMPARE(PASS::seikaisu, qint16(6));
                for (int i = 0; i < 10; ++i)
                    QCOMPARE(shown(d, QStringLiteral("lblten(%1)").arg(i)), i < 6);
            }
            DrillWorld::key(d, Qt::Key_Return);
        }
        // Ten distinct lines were used. After ten pauses the score screen opens and sees seikaisu
        // as 7.
        QCOMPARE(lines.size(), 10);
        QCOMPARE(w().shown, QStringList{m6::screens::frmtokuten});
        QCOMPARE(w().seikaisuWhenShown, QList<int>{7});
        QCOMPARE(PASS::seikaisu, qint16(7));
        QCOMPARE(w().s().pauses.size(), 10);
        QTRY_VERIFY(d.isNull());
    }
};

M6_TEST_MAIN(TstFrmbunsu)
#include "tst_frmbunsu.moc"
