// What a screen reader hears. After a check the mark is said with its praise
// or message and the line beside it, then the next problem; a fraction
// problem is one text in reading order; marks and pictures are named by what
// they show. Names, roles and the tree are read through Qt's accessible
// interfaces. What is said is read from each screen's announcer: Qt sends
// accessibility events only on a platform with a screen-reader bridge, which
// the offscreen platform of the tests has not, so an update handler would
// hear nothing here.

#include "app/wiring.h"
#include "drill/session.h"
#include "fractions/fractiondrill.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "shell/spoken.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/typed_util.h"
#include "typed/frmhi.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <vector>

using m6test::control;

namespace {

// Everything the screen `w` has said, in order. Its announcer is a
// notification to a screen reader, named by what it said last.
QStringList said(QWidget* w) {
    auto* a = control<m6::Announcer>(w, QStringLiteral("announcer"));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(a);
    if (i == nullptr || i->role() != QAccessible::Notification)
        qFatal("the announcer is no notification");
    if (!a->history().isEmpty() && i->text(QAccessible::Name) != a->history().last())
        qFatal("the announcer's name is not what it said last");
    return a->history();
}

QString name(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i != nullptr ? i->text(QAccessible::Name) : QString();
}

// The problem line's fields as the problem files lay them out: two columns
// at a pitch of three, blanks skipped.
int field(const QString& line, int k) {
    return line.mid(3 * k, 2).trimmed().toInt();
}

QString fw(int n) {
    static const QString digits = QStringLiteral("０１２３４５６７８９");
    QString out;
    for (const QChar c : QString::number(n))
        out += digits.at(c.digitValue());
    return out;
}

// One shown operand said: "２と３分の１", "３分の２", a whole number alone.
QString term(int whole, int denominator, int numerator) {
    QString out = whole != 0 ? fw(whole) : QString();
    if (denominator != 0)
        out += (out.isEmpty() ? QString() : QStringLiteral("と")) + fw(denominator) +
               QStringLiteral("分の") + fw(numerator);
    else if (numerator != 0)
        out += fw(numerator);
    return out;
}

// Every accessible object under `root`, as a screen reader walks them.
void walk(QAccessibleInterface* root, QList<QObject*>& seen) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* c = root->child(i);
        if (c == nullptr)
            continue;
        seen << c->object();
        walk(c, seen);
    }
}

} // namespace

class TstScreenReader : public QObject {
    Q_OBJECT
    std::vector<std::unique_ptr<m6::drill::Drills>> drillRuns;
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;
    m6test::TestSeams& s() { return **seams; }

    QWidget* openTopic(int index) {
        PASS::bangou = static_cast<qint16>(index);
        QWidget* w = m6::start_topic();
        if (w == nullptr)
            qFatal("topic %d did not open", index);
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("topic not exposed");
        return w;
    }

    // The two-term problem on view, said as the test reads its line.
    static QString twoTerm(m6::FractionDrill* d) {
        const QString l = d->current_line();
        const QString op = PASS::syurui >= 16 ? QStringLiteral("わる") : QStringLiteral("かける");
        return term(field(l, 0), field(l, 1), field(l, 2)) + QLatin1Char(' ') + op +
               QLatin1Char(' ') + term(field(l, 3), field(l, 4), field(l, 5)) +
               QStringLiteral(" は");
    }

    static void answer(m6::FractionDrill* d, int seisuu, int bunbo, int bunsi) {
        const auto num = [](int v) { return v != 0 ? QString::number(v) : QString(); };
        control<QLabel>(d, "lblkotae(0)")->setText(num(seisuu));
        control<QLabel>(d, "lblkotae(1)")->setText(num(bunbo));
        control<QLabel>(d, "lblkotae(2)")->setText(num(bunbo != 0 ? bunsi : 0));
        control<QPushButton>(d, "cmdtasikame")->click();
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        // A fresh run's drills; those of earlier runs outlive their screens.
        drillRuns.push_back(std::make_unique<m6::drill::Drills>());
        m6::wire_program(*drillRuns.back());
        PASS::oto = false;
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    // --- fraction drills ---------------------------------------------------

    void fractionProblemReadInOrder_data() {
        QTest::addColumn<int>("topic");
        QTest::newRow("proper x proper") << 2;
        QTest::newRow("mixed x mixed") << 3;
        QTest::newRow("proper / whole") << 4;
        QTest::newRow("mixed / mixed") << 7;
    }
    void fractionProblemReadInOrder() {
        QFETCH(int, topic);
        auto* d = qobject_cast<m6::FractionDrill*>(openTopic(topic));
        QVERIFY(d != nullptr);
        s().fireTimers();
        QVERIFY(d->junbi_zumi());
        const QString problem = twoTerm(d);

        // One text for the problem, and none of its parts walked one by one.
        QWidget* row = control(d, "picmondai");
        QCOMPARE(name(row), problem);
        QList<QObject*> seen;
        walk(QAccessible::queryAccessibleInterface(d), seen);
        QVERIFY(seen.contains(row));
        for (const char* part : {"lblmon(0)", "lblmon(2)", "lblmon(5)", "lblkeisan", "lblha"})
            QVERIFY2(!seen.contains(control(d, part)), part);
        // The answer stays where it can be reached, its bar named.
        QVERIFY(seen.contains(control(d, "lblkotae(0)")));
        QVERIFY(seen.contains(control(d, "Line3")));
        QVERIFY(!name(control(d, "Line3")).isEmpty());
        for (const char* bar : {"line1", "Line2"})
            QVERIFY2(!name(control(d, bar)).isEmpty(), bar);

        // Said when it comes on screen, with its counter.
        QCOMPARE(said(d), QStringList{QStringLiteral("第1問　") + problem});
    }

    void fractionMarkThenNextProblem() {
        auto* d = qobject_cast<m6::FractionDrill*>(openTopic(2));
        QVERIFY(d != nullptr);
        s().fireTimers();
        int before = said(d).size();

        // A wrong answer: the mark (named as a mark, not as the operator),
        // with the line beside it when there is one, then the next problem.
        QString line;
        bool lineShown = false;
        s().duringPause = [&] {
            auto* l = control<QLabel>(d, "lblsindan");
            lineShown = l->isVisible() && !l->text().isEmpty();
            line = l->text();
        };
        const auto k = d->kotae();
        answer(d, k.seisuu + 7, k.bunbo, k.bunsi);
        QStringList heardNow = said(d).mid(before);
        QVERIFY(heardNow.size() >= 1);
        QCOMPARE(heardNow.first(), lineShown ? QStringLiteral("ばつ　まちがい　") + line
                                             : QStringLiteral("ばつ　まちがい"));
        auto* batu = control(d, "lblbatu");
        QVERIFY(name(batu).contains(QStringLiteral("ばつ")));
        QVERIFY(!name(batu).contains(QStringLiteral("×")));
        QVERIFY(name(control(d, "lblmaru")).contains(QStringLiteral("まる")));
        if (d->mondai_bangou() == 1) { // not kept waiting by the line
            QCOMPARE(heardNow.size(), 2);
            QCOMPARE(heardNow.at(1), QStringLiteral("第2問　") + twoTerm(d));
        }

        // A right one.
        s().duringPause = nullptr;
        if (d->mondai_bangou() != 1)
            QSKIP("the drill waits for the pupil after a diagnosed answer");
        before = said(d).size();
        const auto r = d->kotae();
        answer(d, r.seisuu, r.bunbo, r.bunsi);
        heardNow = said(d).mid(before);
        QCOMPARE(heardNow.size(), 2);
        QCOMPARE(heardNow.at(0), QStringLiteral("まる　せいかい"));
        QCOMPARE(heardNow.at(1), QStringLiteral("第3問　") + twoTerm(d));

        // "もう一度" says the repeated problem.
        before = said(d).size();
        m6test::key_at_focus(d, Qt::Key_F3);
        QCOMPARE(said(d).mid(before), QStringList{QStringLiteral("なおし　") + twoTerm(d)});
    }

    void threeTermsReadInOrder() {
        auto* d = qobject_cast<m6::FractionDrill*>(openTopic(9));
        QVERIFY(d != nullptr);
        s().fireTimers();
        const QString l = d->current_line();
        const auto op = [](int code) {
            static const QStringList words = {QStringLiteral("たす"), QStringLiteral("ひく"),
                                              QStringLiteral("かける"), QStringLiteral("わる")};
            return words.value(code);
        };
        // Each fraction's denominator comes first in the line.
        const QString problem = fw(field(l, 0)) + QStringLiteral("分の") + fw(field(l, 1)) + " " +
                                op(field(l, 9)) + " " + fw(field(l, 2)) + QStringLiteral("分の") +
                                fw(field(l, 3)) + " " + op(field(l, 10)) + " " + fw(field(l, 4)) +
                                QStringLiteral("分の") + fw(field(l, 5)) + QStringLiteral(" は");
        QCOMPARE(name(control(d, "picmondai")), problem);
        QCOMPARE(said(d), QStringList{QStringLiteral("第1問　") + problem});
        for (const char* bar : {"line1", "Line2", "Line3", "Line5"})
            QVERIFY2(!name(control(d, bar)).isEmpty(), bar);
    }

    // --- typed-answer drills -------------------------------------------------

    void ratioMarkWithPraiseAndLine() {
        // 2 : 3 times 4, twice, with the first praise word between.
        s().draws << 0.15 << 0.25 << 0.3 << 0.35 << 0.0 << 0.0 << 0.15 << 0.25 << 0.3 << 0.35;
        auto* w = qobject_cast<m6::Frmhi*>(openTopic(10));
        QVERIFY(w != nullptr);
        QCOMPARE(w->kotae1(), 2);
        QCOMPARE(w->kotae2(), 3);
        QCOMPARE(said(w), QStringList{QStringLiteral("第 １ 問　8 対 12")});
        // The box that has the focus tells the problem too.
        QCOMPARE(control(w, "txtkotae")->accessibleDescription(), QStringLiteral("8 対 12"));

        int before = said(w).size();
        control<QLineEdit>(w, "txtkotae")->setText(QStringLiteral("2"));
        control<QLineEdit>(w, "txtkotae2")->setText(QStringLiteral("3"));
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(said(w).mid(before), (QStringList{QStringLiteral("まる　せいかい　やったね"),
                                                   QStringLiteral("第 2 問　8 対 12")}));

        // Not simplified far enough: the line under the mark is said with it.
        before = said(w).size();
        QString line;
        s().duringPause = [&] {
            auto* l = control<QLabel>(w, "lblsindan");
            if (l->isVisible())
                line = l->text();
        };
        control<QLineEdit>(w, "txtkotae")->setText(QStringLiteral("8"));
        control<QLineEdit>(w, "txtkotae2")->setText(QStringLiteral("12"));
        control<QPushButton>(w, "cmdtasikame")->click();
        QVERIFY(!line.isEmpty());
        QVERIFY(said(w).size() > before);
        // The worked step under the line is said after it: 8 and 12 both
        // divided by their greatest common divisor, 4.
        QCOMPARE(said(w).at(before), QStringLiteral("ばつ　まちがい　ちがうよ　") + line +
                                         QStringLiteral("　8：12 ＝ 8÷4：12÷4 ＝ 2：3"));
    }

    void scoreMarksNamed_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("first");
        QTest::newRow("ratio: flags") << 10 << QStringLiteral("日本の旗");
        QTest::newRow("metric: vehicles") << 11 << QStringLiteral("複葉機");
    }
    void scoreMarksNamed() {
        QFETCH(int, topic);
        QFETCH(QString, first);
        QWidget* w = openTopic(topic);
        QStringList names;
        for (int i = 0; i < 10; ++i) {
            const QString n = name(control(w, QStringLiteral("imgten(%1)").arg(i)));
            QVERIFY2(!n.isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(!names.contains(n), qPrintable(n));
            names << n;
        }
        QCOMPARE(names.first(), first);
    }

    void metricProblemWithItsUnit() {
        QWidget* w = openTopic(12);
        const QString problem = control<QLabel>(w, "lblmondai")->text().trimmed();
        const QString unit = control<QLabel>(w, "lbltani")->text().trimmed();
        QVERIFY(!problem.isEmpty() && !unit.isEmpty());
        QCOMPARE(said(w), QStringList{QStringLiteral("第 １ 問　") + problem +
                                      QStringLiteral("　何") + unit});
    }

    // --- the score screen ------------------------------------------------------

    void scoreSaidOnce_data() {
        QTest::addColumn<QString>("namae");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("everyone") << QString() << 8 << QStringLiteral("あなたの得点は　80てん");
        QTest::newRow("a learner")
            << QStringLiteral("はなこ") << 10 << QStringLiteral("はなこさんの得点は　100てん");
    }
    void scoreSaidOnce() {
        QFETCH(QString, namae);
        QFETCH(int, right);
        QFETCH(QString, spoken);
        PASS::namae = namae;
        PASS::seikaisu = static_cast<qint16>(right);
        QWidget* w = m6::Navigator::instance().show(m6::screens::frmtokuten);
        QVERIFY(w != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(said(w), QStringList{spoken});
        // The picture behind it is told too.
        QVERIFY(
            !QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description).isEmpty());
    }
};

static int tst_screenreader_main(int argc, char** argv) {
    m6test::use_virtual_screen(QSize(1024, 768));
    QApplication app(argc, argv);
    TstScreenReader t;
    return QTest::qExec(&t, argc, argv);
}
M6_TEST_OWN_MAIN(tst_screenreader_main)
#include "tst_screenreader.moc"
