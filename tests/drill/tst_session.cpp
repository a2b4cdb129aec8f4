// The drill's rules without any screen: ten problems, the unscored second
// try, the count, the time of judging and the end, and what listeners hear.

#include "drill/session.h"

#include <QtTest>

using m6::drill::Judged;
using m6::drill::Session;

namespace {

struct Recorder : m6::drill::Listener {
    QList<Judged> heard;
    void judged(const Judged& j) override { heard << j; }
};

} // namespace

class TstSession : public QObject {
    Q_OBJECT
private slots:
    // Each letter is one problem: R right, W wrong.
    void wholeDrill_data() {
        QTest::addColumn<QString>("marks");
        QTest::newRow("all right") << "RRRRRRRRRR";
        QTest::newRow("all wrong") << "WWWWWWWWWW";
        QTest::newRow("mixed") << "RWRRWRRWRR";
    }
    void wholeDrill() {
        QFETCH(QString, marks);
        Session s(4);
        Recorder r;
        s.addListener(&r);
        QVERIFY(!s.open()); // the opening is still on view
        s.begin();
        for (int k = 0; k < Session::kLength; ++k) {
            QCOMPARE(s.number(), k);
            QVERIFY(s.open());
            const bool right = marks.at(k) == QLatin1Char('R');
            QVERIFY(s.judge(QStringLiteral("p%1").arg(k), {QString::number(k)}, right));
            QVERIFY(s.judging());
            QVERIFY(!s.open());
            QCOMPARE(s.next(), k < Session::kLength - 1);
        }
        QVERIFY(s.finished());
        QVERIFY(!s.open());
        QCOMPARE(s.right(), static_cast<int>(marks.count(QLatin1Char('R'))));
        QCOMPARE(r.heard.size(), Session::kLength);
        for (int k = 0; k < Session::kLength; ++k) {
            const Judged& j = r.heard.at(k);
            QCOMPARE(j.topic, 4);
            QCOMPARE(j.number, k);
            QCOMPARE(j.problem, QStringLiteral("p%1").arg(k));
            QCOMPARE(j.answer, QStringList{QString::number(k)});
            QCOMPARE(j.right, marks.at(k) == QLatin1Char('R'));
            QVERIFY(j.scored);
        }
        // Nothing more is judged once the drill is over.
        QVERIFY(!s.judge(QStringLiteral("late"), {}, true));
        QVERIFY(!s.next());
        QCOMPARE(r.heard.size(), Session::kLength);
    }

    // The second try goes back one problem, counts nothing, and the drill
    // then goes on where it was: still ten scored problems.
    void secondTryIsNotScored() {
        Session s(1);
        Recorder r;
        s.addListener(&r);
        s.begin();
        QVERIFY(!s.repeatPrevious()); // nothing before the first problem
        QCOMPARE(s.number(), 0);
        s.judge(QStringLiteral("a"), {}, true);
        s.next();
        QVERIFY(s.repeatPrevious());
        QCOMPARE(s.number(), 0);
        QVERIFY(s.repeating());
        QVERIFY(!s.repeatPrevious()); // no second try of a second try
        s.judge(QStringLiteral("a"), {QStringLiteral("1")}, true);
        QCOMPARE(s.right(), 1);
        QVERIFY(r.heard.last().right);
        QVERIFY(!r.heard.last().scored);
        QVERIFY(s.next());
        QCOMPARE(s.number(), 1);
        QVERIFY(!s.repeating());
        int scored = 0;
        while (!s.finished()) {
            s.judge(QStringLiteral("b"), {}, true);
            s.next();
            ++scored;
        }
        QCOMPARE(scored, Session::kLength - 1);
        QCOMPARE(s.right(), Session::kLength);
        QCOMPARE(r.heard.size(), Session::kLength + 1);
    }

    // A second check while one is being judged, or before the first problem
    // is on view, is no judgement; a second try waits for the next problem.
    void onlyAnOpenDrillJudges() {
        Session s;
        Recorder r;
        s.addListener(&r);
        QVERIFY(!s.judge(QStringLiteral("x"), {}, true));
        s.begin();
        s.judge(QStringLiteral("x"), {}, true);
        s.next();
        s.judge(QStringLiteral("y"), {}, true);
        QVERIFY(!s.judge(QStringLiteral("y"), {}, true));
        QVERIFY(!s.repeatPrevious());
        QCOMPARE(s.right(), 2);
        QCOMPARE(r.heard.size(), 2);
        QCOMPARE(s.number(), 1);
    }

    void listenersComeAndGo() {
        Session s;
        Recorder a, b;
        s.addListener(&a);
        s.addListener(&a); // once only
        s.addListener(&b);
        s.begin();
        s.judge(QStringLiteral("x"), {}, false);
        s.removeListener(&a);
        s.next();
        s.judge(QStringLiteral("y"), {}, true);
        QCOMPARE(a.heard.size(), 1);
        QCOMPARE(b.heard.size(), 2);
        QCOMPARE(b.heard.last().problem, QStringLiteral("y"));
    }

    void resetStartsAgain() {
        Session s(2);
        s.begin();
        s.judge(QStringLiteral("x"), {}, true);
        s.next();
        s.reset(7);
        QCOMPARE(s.topic(), 7);
        QCOMPARE(s.number(), 0);
        QCOMPARE(s.right(), 0);
        QVERIFY(!s.begun());
        QVERIFY(!s.judging());
        QVERIFY(!s.repeating());
        QVERIFY(!s.finished());
    }
};

QTEST_GUILESS_MAIN(TstSession)
#include "tst_session.moc"
