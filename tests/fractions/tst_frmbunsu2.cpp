#include "drill_util.h"
#include "fractions/drillwidgets.h"
#include "fractions/frmbunsu2.h"
#include "shell/layout.h"
#include "support/testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>

using m6test::back;
using m6test::border;
using m6test::control;
using m6test::DrillWorld;
using m6test::fore;
using m6test::shown;
using m6test::text;

namespace {
QStringList operands(QWidget* d) {
    QStringList l;
    for (int k = 0; k < 6; ++k)
        l << text(d, QStringLiteral("lblmon(%1)").arg(k));
    return l;
}
QStringList hint(QWidget* d, std::initializer_list<int> which) {
    QStringList l;
    for (int i : which)
        l << text(d, QStringLiteral("lblhinto(%1)").arg(i));
    return l;
}
const QString kTimes = QChar(0x00D7), kDivide = QChar(0x00F7), kPlus = QChar(0xFF0B),
              kMinus = QChar(0xFF0D);
// 2/3 x 4/5 / 3/7 = 1 11/45
const QString kExample = " 3  2  5  4  7  3  1 45 11  2  3";
} // namespace

class TstFrmbunsu2 : public QObject {
    Q_OBJECT
    std::unique_ptr<DrillWorld> world;
    DrillWorld& w() { return *world; }

private slots:
    void init() { world = std::make_unique<DrillWorld>(); }
    void cleanup() { world.reset(); }

    void opening() {
        PASS::seikaisu = 3;
        QPointer<m6::FractionDrill> d = w().open(8, false);
        QCOMPARE(d->objectName(), QStringLiteral("frmbunsu2"));
        QCOMPARE(PASS::syurui, qint16(20));
        QCOMPARE(PASS::seikaisu, qint16(0));
        QCOMPARE(d->windowTitle(), QStringLiteral("ミズモ　６年"));
        QVERIFY(shown(d, "pichajime"));
        QVERIFY(shown(d, "lbltokuten"));
        QCOMPARE(text(d, "lbltokuten"), QStringLiteral("得点"));
        QVERIFY(shown(d, "lblkeisan2"));
        QCOMPARE(text(d, "lblkeisan2"), QString());
        QVERIFY(!shown(d, "lblkeisan1"));
        for (const char* bar : {"line1", "Line2", "Line3", "Line5"})
            QVERIFY2(shown(d, bar), bar);
        // No score column and no second hint on this screen.
        QVERIFY(d->findChild<QWidget*>("pictokuten") == nullptr);
        QVERIFY(d->findChild<QWidget*>("lblten(0)") == nullptr);
        QVERIFY(d->findChild<QWidget*>("lblkeisan") == nullptr);
        w().s().fireTimers();
        QVERIFY(d->junbi_zumi());
        for (const char* visible : {"lblkeisan1", "lblkeisan2", "lblha", "lblmon(0)", "lblmon(5)",
                                    "pictool", "pickeisan"})
            QVERIFY2(shown(d, visible), visible);
        QVERIFY(!shown(d, "pichajime"));
        QVERIFY(!shown(d, "imghinto1") && !shown(d, "la2(1)"));
        QCOMPARE(text(d, "la2(1)"), QStringLiteral("ヒント２(f.2)"));
        QCOMPARE(control(d, "cmdkesu")->toolTip(),
                 QStringLiteral("けいさんノートの字を消します。"));
    }

    void layout() {
        QPointer<m6::FractionDrill> d = w().open(9);
        const double b = d->bairitu();
        QCOMPARE(b,
                 double(m6::cint16(QGuiApplication::primaryScreen()->geometry().height())) / 600.0);
        auto px = [b](double v) { return int(m6::cint16(v * b)); };
        auto rect = [&](double l, double t, double wd, double ht) {
            return QRect(px(l), px(t), px(wd), px(ht));
        };
        QCOMPARE(control(d, "lblmon(0)")->geometry(), rect(30, 110, 80, 80));
        QCOMPARE(control(d, "lblmon(1)")->geometry(), rect(30, 210, 80, 80));
        QCOMPARE(control(d, "lblkeisan1")->geometry(), rect(120, 170, 80, 80));
        QCOMPARE(control(d, "lblmon(3)")->geometry(), rect(210, 210, 80, 80));
        QCOMPARE(control(d, "lblkeisan2")->geometry(), rect(300, 170, 80, 80));
        QCOMPARE(control(d, "lblmon(4)")->geometry(), rect(390, 110, 80, 80));
        QCOMPARE(control(d, "lblha")->geometry(), rect(480, 170, 80, 80));
        QCOMPARE(control(d, "lblkotae(0)")->geometry(), rect(570, 160, 80, 80));
        QCOMPARE(control(d, "lblkotae(1)")->geometry(), rect(660, 210, 80, 80));
        QCOMPARE(control(d, "lbltokuten")->geometry(), rect(625, 10, 150, 74));
        QCOMPARE(control(d, "imghinto2")->geometry(), rect(250, 300, 300, 200));
        QCOMPARE(control(d, "pichinto")->geometry(), rect(250, 300, 430, 250));
        QCOMPARE(control(d, "lblhinto(1)")->geometry(), rect(20, 50, 70, 70));
        QCOMPARE(control(d, "lblkakeru2")->geometry(), rect(100, 60, 70, 70));
        QCOMPARE(control(d, "lblhinto(5)")->geometry(), rect(340, 50, 70, 70));
        QCOMPARE(control(d, "lblhinto(0)")->geometry(), rect(20, 130, 70, 70));
        QCOMPARE(control(d, "lblkakeru3")->geometry(), rect(260, 140, 70, 70));
        // Shared with the two-term screen.
        QCOMPARE(control(d, "pictool")->geometry(), rect(300, 10, 300, 86));
        QCOMPARE(control(d, "pickeisan")->geometry(), rect(50, 300, 155, 255));
        QCOMPARE(control(d, "picsitagaki")->geometry(), rect(220, 300, 550, 270));
        QCOMPARE(control<m6::Bar>(d, "line1")->line(), QLineF(20 * b, 200 * b, 120 * b, 200 * b));
        QCOMPARE(control<m6::Bar>(d, "Line3")->line(), QLineF(380 * b, 200 * b, 480 * b, 200 * b));
        QCOMPARE(control<m6::Bar>(d, "Line5")->line(), QLineF(650 * b, 200 * b, 750 * b, 200 * b));
        QCOMPARE(control<m6::Bar>(d, "line4")->line(), QLineF(10 * b, 125 * b, 420 * b, 125 * b));
        for (const char* bar : {"line1", "Line2", "Line3", "Line5", "line4"})
            QCOMPARE(control<m6::Bar>(d, bar)->lineWidth(), 3);

        auto font = [&](const char* name) { return control(d, name)->font(); };
        QVERIFY(qAbs(font("lblkeisan1").pointSizeF() - 48 * b) < 1e-4);
        QCOMPARE(font("lblkeisan1").family(), QStringLiteral("BIZ UDGothic"));
        QVERIFY(font("lblkeisan1").bold());
        QVERIFY(qAbs(font("lblkeisan2").pointSizeF() - 48 * b) < 1e-4);
        QVERIFY(!font("lblkeisan2").bold());
        QVERIFY(qAbs(font("lblkakeru4").pointSizeF() - 36 * b) < 1e-4);
        QVERIFY(!font("lblkakeru3").bold());
        QVERIFY(font("lblkakeru2").bold());
        QVERIFY(qAbs(font("lbltokuten").pointSizeF() - 36 * b) < 1e-4);
        QCOMPARE(font("lbltokuten").family(), QStringLiteral("BIZ UDPGothic"));
        QVERIFY(font("lbltokuten").bold());
        QVERIFY(qAbs(font("lblhinto(5)").pointSizeF() - 46 * b) < 1e-4);

        QCOMPARE(fore(d, "lblmon(1)"), QColor(0, 0, 255));
        QCOMPARE(fore(d, "lblmon(2)"), QColor(0, 192, 0));
        QCOMPARE(fore(d, "lblmon(3)"), QColor(0, 255, 0));
        QCOMPARE(fore(d, "lblmon(4)"), QColor(255, 0, 0));
        QCOMPARE(back(d, "lbltokuten"), QColor(255, 255, 0));
        QCOMPARE(fore(d, "lbltokuten"), QColor(255, 0, 0));
        QCOMPARE(control<QLabel>(d, "lbltokuten")->frameShape(), QFrame::Box);
        QCOMPARE(border(d, "lbltokuten"), QColor(Qt::black));
        QCOMPARE(fore(d, "lblhinto(0)"), QColor(0, 0, 255));
        QCOMPARE(fore(d, "lblhinto(3)"), QColor(0, 128, 0));
        QCOMPARE(fore(d, "lblhinto(4)"), QColor(255, 0, 0));
        QVERIFY(!control(d, "lblhinto(4)")->autoFillBackground());
    }

    void problemAndHint() {
        w().useProblems("mon24", m6test::twenty(kExample));
        QPointer<m6::FractionDrill> d = w().open(8);
        QCOMPARE(operands(d), (QStringList{"2", "3", "4", "5", "3", "7"}));
        QCOMPARE(text(d, "lblkeisan1"), kTimes);
        QCOMPARE(text(d, "lblkeisan2"), kDivide);
        QCOMPARE(d->kotae().seisuu, qint16(1));
        QCOMPARE(d->kotae().bunbo, qint16(45));
        QCOMPARE(d->kotae().bunsi, qint16(11));
        auto* d2 = qobject_cast<m6::Frmbunsu2*>(d.data());
        QCOMPARE(d2->enzansi1(), qint16(2));
        QCOMPARE(d2->enzansi2(), qint16(3));

        QTest::mouseClick(control(d, "la2(0)"), Qt::LeftButton);
        QVERIFY(shown(d, "pichinto"));
        QCOMPARE(hint(d, {1, 3, 5}), (QStringList{"2", "4", "7"}));
        QCOMPARE(hint(d, {0, 2, 4}), (QStringList{"3", "5", "3"}));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(text(d, QStringLiteral("lblkakeru%1").arg(i)), kTimes);
        QVERIFY(!shown(d, "lblsetumei"));
        // The instruction lines stay, and there is no second level.
        QVERIFY(shown(d, "lblhinto1") && shown(d, "lblhinto2"));
        QVERIFY(!shown(d, "imghinto1") && !shown(d, "la2(1)"));
        DrillWorld::key(d, Qt::Key_F2);
        QTest::mouseClick(control(d, "la2(1)"), Qt::LeftButton);
        QCOMPARE(hint(d, {1, 3, 5}), (QStringList{"2", "4", "7"}));
        DrillWorld::key(d, Qt::Key_F1);
        QCOMPARE(hint(d, {0, 2, 4}), (QStringList{"3", "5", "3"}));

        // Judging closes the panel.
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QVERIFY(!shown(d, "pichinto"));
        // The picture beside the problem does nothing here.
        QTest::mouseClick(control(d, "imghinto2"), Qt::LeftButton);
        DrillWorld::key(d, Qt::Key_F2);
        QVERIFY(!shown(d, "pichinto"));
        QVERIFY(!shown(d, "imghinto1") && !shown(d, "la2(1)"));
    }

    void zeroOperandIsShown() {
        w().useProblems("mon24", m6test::twenty(" 3  0  5  4  7  3  0  0  0  2  3"));
        QPointer<m6::FractionDrill> d = w().open(8);
        QCOMPARE(text(d, "lblmon(0)"), QStringLiteral("0"));
        QVERIFY(shown(d, "lblmon(0)"));
        QVERIFY(shown(d, "line1"));
        DrillWorld::key(d, Qt::Key_F3); // nothing is hidden by "もう一度" either
        QVERIFY(shown(d, "lblmon(0)"));
    }

    void unknownOperatorKeepsTheLabel() {
        // 1/2 + 1/3 - 1/4 first, then a line with codes 5 and 9.
        QStringList lines = m6test::twenty(" 2  1  3  1  4  1  0  7 12  5  9");
        lines[1] = QStringLiteral(" 2  1  3  1  4  1  0 12  7  0  1");
        w().useProblems("mon21", lines);
        for (int i = 0; i < 19; ++i)
            w().s().draws.enqueue(0.0);
        QPointer<m6::FractionDrill> d = w().open(9);
        // Every draw 0 gives the order 1, 2, ...: position 0 is line 2.
        QCOMPARE(int(d->junban()[0]), 1);
        QCOMPARE(text(d, "lblkeisan1"), kPlus);
        QCOMPARE(text(d, "lblkeisan2"), kMinus);
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(operands(d), (QStringList{"1", "2", "1", "3", "1", "4"}));
        QCOMPARE(text(d, "lblkeisan1"), kPlus);
        QCOMPARE(text(d, "lblkeisan2"), kMinus);
        auto* d2 = qobject_cast<m6::Frmbunsu2*>(d.data());
        QCOMPARE(d2->enzansi1(), qint16(5));
        QCOMPARE(d2->enzansi2(), qint16(9));
        // The hint treats an unknown code as "÷".
        DrillWorld::key(d, Qt::Key_F1);
        QCOMPARE(hint(d, {1, 3, 5}), (QStringList{"1", "3", "4"}));
        QCOMPARE(hint(d, {0, 2, 4}), (QStringList{"2", "1", "1"}));
    }

    void unknownOperatorOnTheFirstProblemLeavesItEmpty() {
        w().useProblems("mon21", m6test::twenty(" 2  1  3  1  4  1  0  0  0  7  2"));
        QPointer<m6::FractionDrill> d = w().open(9);
        QCOMPARE(text(d, "lblkeisan1"), QString());
        QCOMPARE(text(d, "lblkeisan2"), kTimes);
    }

    void sumHint_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("upper"); // what the upper row shows, left to right
        QTest::addColumn<QString>("denominator");
        QTest::addColumn<QString>("caption");
        QTest::newRow("three terms") << " 2  1  3  1  4  1  1 12  1  0  0"
                                     << QStringList{"6", kPlus, "4", kPlus, "3"} << "12"
                                     << "通分して１つの分数にすると";
        QTest::newRow("product first")
            << " 2  1  3  1  4  3  0  4  3  0  2" << QStringList{"2", kPlus, "1"} << "4"
            << "×と÷を先に計算して、通分すると";
        QTest::newRow("quotient first")
            << " 5  4  3  2  2  1  0 10  7  3  1" << QStringList{"12", kMinus, "5"} << "10"
            << "×と÷を先に計算して、通分すると";
    }
    void sumHint() {
        QFETCH(QString, line);
        QFETCH(QStringList, upper);
        QFETCH(QString, denominator);
        QFETCH(QString, caption);
        w().useProblems("mon21", m6test::twenty(line));
        QPointer<m6::FractionDrill> d = w().open(9);
        DrillWorld::key(d, Qt::Key_F1);
        QVERIFY(shown(d, "pichinto"));
        QVERIFY(shown(d, "lblsetumei"));
        QCOMPARE(text(d, "lblsetumei"), caption);
        // The upper row, left to right, as the pupil sees it.
        QList<QLabel*> row;
        for (QLabel* l : control(d, "pichinto")->findChildren<QLabel*>())
            if (l->isVisible() && l->y() < control(d, "line4")->y() &&
                l->objectName() != "lblsetumei")
                row << l;
        std::sort(row.begin(), row.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QStringList got;
        for (QLabel* l : row)
            got << l->text();
        QCOMPARE(got, upper);
        // Centred over the bar.
        const int centre = control(d, "line4")->geometry().center().x();
        QVERIFY(std::abs((row.first()->geometry().left() + row.last()->geometry().right()) / 2 -
                         centre) <= 2);
        // One denominator below, under the middle of the bar.
        QList<QLabel*> below;
        for (QLabel* l : control(d, "pichinto")->findChildren<QLabel*>())
            if (l->isVisible() && l->y() > control(d, "line4")->y())
                below << l;
        QCOMPARE(below.size(), 1);
        QCOMPARE(below.first()->text(), denominator);
        QVERIFY(std::abs(below.first()->geometry().center().x() - centre) <= 2);
    }

    void productAfterSumRestoresThePanel() {
        QStringList lines = m6test::twenty(" 3  2  5  4  7  3  1 45 11  2  3");
        lines[1] = QStringLiteral(" 2  1  3  1  4  1  1 12  1  0  0");
        w().useProblems("mon21", lines);
        for (int i = 0; i < 19; ++i)
            w().s().draws.enqueue(0.0);
        QPointer<m6::FractionDrill> d = w().open(9);
        DrillWorld::key(d, Qt::Key_F1);
        QVERIFY(shown(d, "lblsetumei"));
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        DrillWorld::key(d, Qt::Key_F1);
        QVERIFY(!shown(d, "lblsetumei"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(shown(d, QStringLiteral("lblhinto(%1)").arg(i)));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(text(d, QStringLiteral("lblkakeru%1").arg(i)), kTimes);
        QCOMPARE(hint(d, {1, 3, 5}), (QStringList{"2", "4", "7"}));
        QCOMPARE(hint(d, {0, 2, 4}), (QStringList{"3", "5", "3"}));
        QCOMPARE(control(d, "lblhinto(1)")->x(), int(m6::cint16(20 * d->bairitu())));
        QCOMPARE(fore(d, "lblhinto(1)"), QColor(0, 0, 255));
    }

    void runningScore() {
        PASS::oto = true;
        w().useProblems("mon24", m6test::twenty(kExample));
        QPointer<m6::FractionDrill> d = w().open(8);
        for (int i = 0; i < 3; ++i) {
            DrillWorld::answerRight(d);
            DrillWorld::key(d, Qt::Key_Return);
            QCOMPARE(text(d, "lbltokuten"), QStringLiteral("%1点").arg(10 * (i + 1)));
        }
        DrillWorld::answerWrong(d);
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(text(d, "lbltokuten"), QStringLiteral("30点"));
        // A right answer on a repeated problem keeps the score.
        DrillWorld::key(d, Qt::Key_F3);
        QVERIFY(d->naosi_flag());
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("なおし"));
        DrillWorld::answerRight(d);
        DrillWorld::key(d, Qt::Key_Return);
        QCOMPARE(PASS::seikaisu, qint16(3));
        QCOMPARE(text(d, "lbltokuten"), QStringLiteral("30点"));
        QCOMPARE(w().s().sounds.count("seikai.wav"), 4);
        QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第5問"));
    }

    void noRightAnswerKeepsTheWord() {
        QPointer<m6::FractionDrill> d = w().open(8);
        for (int k = 0; k < 9; ++k) {
            DrillWorld::answerWrong(d);
            DrillWorld::key(d, Qt::Key_Return);
        }
        QCOMPARE(text(d, "lbltokuten"), QStringLiteral("得点"));
    }

    void wholeDrill_data() {
        QTest::addColumn<int>("topic");
        QTest::newRow("9") << 8;
        QTest::newRow("10") << 9;
    }
    void wholeDrill() {
        QFETCH(int, topic);
        QPointer<m6::FractionDrill> d = w().open(topic); // the shipped files
        QSet<int> lines;
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(text(d, "lblmondaisu"), QStringLiteral("第%1問").arg(k + 1));
            lines << d->junban()[static_cast<std::size_t>(k)];
            if (k == 4)
                DrillWorld::answerWrong(d);
            else
                DrillWorld::answerRight(d);
            DrillWorld::key(d, Qt::Key_Return);
        }
        QCOMPARE(lines.size(), 10);
        QCOMPARE(w().shown, QStringList{m6::screens::frmtokuten});
        QCOMPARE(w().seikaisuWhenShown, QList<int>{9});
        QTRY_VERIFY(d.isNull());
    }
};

M6_TEST_MAIN(TstFrmbunsu2)
#include "tst_frmbunsu2.moc"
