// The drill's rules without any screen: ten problems, the unscored second
// try, the count, the time of judging and the end, and what listeners hear.

#include "drill/plan.h"
#include "drill/session.h"

#include <QtTest>

using m6::drill::Given;
using m6::drill::Judged;
using m6::drill::Plan;
using m6::drill::Session;

Q_DECLARE_METATYPE(m6::drill::Step)

namespace {

struct Recorder : m6::drill::Listener {
    QList<Judged> heard;
    void judged(const Judged& j) override { heard << j; }
};

// Hears when drills begin and end, as the learning records do.
struct Ends : m6::drill::Listener {
    QList<QPair<int, bool>> begun_; // topic, given
    QList<m6::drill::Finished> ended;
    void judged(const Judged&) override {}
    void begun(int topic, bool given) override { begun_ << qMakePair(topic, given); }
    void finished(const m6::drill::Finished& f) override { ended << f; }
};

} // namespace

class TstSession : public QObject {
    Q_OBJECT
    // Problems of topics 3, 3 and 11 (menu indexes), as a review gives them.
    static QList<Given> mixedPlan() {
        return {{3, QStringLiteral("a")}, {3, QStringLiteral("b")}, {11, QStringLiteral("c")}};
    }

private slots:
    void cleanup() {
        Plan::current().stop();
        m6::drill::set_remarker({});
        m6::drill::set_learner_source({});
    }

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

    // A given drill passes from screen to screen: each screen's session
    // takes up where the plan stands, counts on from its right answers and
    // says when the problem due is another topic's.
    void givenDrillAcrossScreens() {
        Plan::current().start(mixedPlan());
        Session first(3);
        QVERIFY(first.given());
        QCOMPARE(first.length(), 3);
        first.begin();
        QCOMPARE(first.givenProblem(), QStringLiteral("a"));
        first.judge(first.givenProblem(), {}, true);
        QVERIFY(first.next());
        QVERIFY(!first.elsewhere());
        QCOMPARE(first.givenProblem(), QStringLiteral("b"));
        // A second try of a problem of the same topic is allowed.
        QVERIFY(first.repeatPrevious());
        QCOMPARE(first.givenProblem(), QStringLiteral("a"));
        first.judge(first.givenProblem(), {}, false);
        QVERIFY(first.next());
        first.judge(first.givenProblem(), {}, false);
        QVERIFY(first.next());
        QVERIFY(first.elsewhere());
        QCOMPARE(first.dueTopic(), 11);

        // The next topic's screen.
        Session second(11);
        QCOMPARE(second.number(), 2);
        QCOMPARE(second.right(), 1);
        QCOMPARE(second.givenProblem(), QStringLiteral("c"));
        QVERIFY(!second.elsewhere());
        second.begin();
        // The problem before was another topic's: no second try here.
        QVERIFY(!second.repeatPrevious());
        second.judge(second.givenProblem(), {}, true);
        QVERIFY(!second.next());
        QVERIFY(second.finished());
        QCOMPARE(second.right(), 2);
        QCOMPARE(Plan::current().right, 2);
        QCOMPARE(m6::drill::points(second.right()), 67); // 2 of 3, rounded

        // Back to drawn problems: ten of them, nothing given.
        Plan::current().stop();
        Session drawn(3);
        QVERIFY(!drawn.given());
        QCOMPARE(drawn.length(), Session::kLength);
        QCOMPARE(drawn.givenProblem(), QString());
        QVERIFY(!drawn.elsewhere());
    }

    // A drill is begun once and finished once, with the score the score
    // screen shows; a given drill only on the screens where it starts and
    // ends, though it passes through others.
    void beginAndEnd_data() {
        QTest::addColumn<QString>("marks");
        QTest::newRow("seven right") << "RRWRRWRRWR";
        QTest::newRow("none right") << "WWWWWWWWWW";
        QTest::newRow("all right") << "RRRRRRRRRR";
    }
    void beginAndEnd() {
        QFETCH(QString, marks);
        Ends every;
        m6::drill::listen_to_every_drill(&every);
        Session s(5);
        s.begin();
        s.begin(); // shown again: still one drill
        for (int k = 0; k < Session::kLength; ++k) {
            QVERIFY(every.ended.isEmpty());
            s.judge(QStringLiteral("p"), {}, marks.at(k) == QLatin1Char('R'));
            s.next();
        }
        s.next(); // asked again after the end: told once
        m6::drill::stop_listening_to_every_drill(&every);
        QCOMPARE(every.begun_, (QList<QPair<int, bool>>{{5, false}}));
        QCOMPARE(every.ended.size(), 1);
        const int right = static_cast<int>(marks.count(QLatin1Char('R')));
        QCOMPARE(every.ended[0].topic, 5);
        QCOMPARE(every.ended[0].right, right);
        QCOMPARE(every.ended[0].length, 10);
        QCOMPARE(every.ended[0].points, right * 10);
        QVERIFY(!every.ended[0].given);
    }

    void givenDrillBegunAndEndedOnce() {
        Ends every;
        m6::drill::listen_to_every_drill(&every);
        Plan::current().start(mixedPlan());
        Session first(3);
        first.begin();
        for (int k = 0; k < 2; ++k) {
            first.judge(first.givenProblem(), {}, k == 0);
            QVERIFY(first.next());
        }
        QVERIFY(first.elsewhere());
        Session second(11);
        second.begin();
        second.judge(second.givenProblem(), {}, true);
        QVERIFY(!second.next());
        m6::drill::stop_listening_to_every_drill(&every);
        QCOMPARE(every.begun_, (QList<QPair<int, bool>>{{3, true}}));
        QCOMPARE(every.ended.size(), 1);
        QCOMPARE(every.ended[0].topic, 11);
        QCOMPARE(every.ended[0].right, 2);
        QCOMPARE(every.ended[0].length, 3);
        QCOMPARE(every.ended[0].points, 67); // 2 of 3, rounded
        QVERIFY(every.ended[0].given);
    }

    void points_data() {
        QTest::addColumn<int>("given"); // problems in a given drill, 0 for none
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("points");
        QTest::newRow("drawn, 7 right") << 0 << 7 << 70;
        QTest::newRow("drawn, all right") << 0 << 10 << 100;
        QTest::newRow("1 of 3") << 3 << 1 << 33;
        QTest::newRow("2 of 3") << 3 << 2 << 67;
        QTest::newRow("1 of 8, 12.5 up") << 8 << 1 << 13;
        QTest::newRow("1 of 1") << 1 << 1 << 100;
        QTest::newRow("0 of 4") << 4 << 0 << 0;
        QTest::newRow("ten given, 9 right") << 10 << 9 << 90;
    }
    void points() {
        QFETCH(int, given);
        QFETCH(int, right);
        QFETCH(int, points);
        QList<Given> problems;
        for (int i = 0; i < given; ++i)
            problems << Given{0, QString::number(i)};
        Plan::current().start(problems);
        QCOMPARE(m6::drill::points(right), points);
    }

    // A plan never holds more than one drill's problems.
    void planIsOneDrillLong() {
        QList<Given> problems;
        for (int i = 0; i < 14; ++i)
            problems << Given{0, QString::number(i)};
        Plan::current().start(problems);
        QCOMPARE(Plan::current().size(), Session::kLength);
        QCOMPARE(Plan::current().at(9).problem, QStringLiteral("9"));
        QCOMPARE(Plan::current().at(10), Given{});
    }

    // The remark is asked for each judgement and kept until the next
    // problem; every-drill listeners hear every session.
    void remarksAndEveryDrillListeners() {
        QList<Judged> asked;
        m6::drill::set_remarker([&](const Judged& j) {
            asked << j;
            return j.right ? QString() : QStringLiteral("wrong ") + j.problem;
        });
        Recorder every;
        m6::drill::listen_to_every_drill(&every);
        m6::drill::listen_to_every_drill(&every); // once only
        Session s(5), t(6);
        s.begin();
        t.begin();
        s.judge(QStringLiteral("p"), {QStringLiteral("1")}, false);
        QCOMPARE(s.remark(), QStringLiteral("wrong p"));
        s.next();
        QCOMPARE(s.remark(), QString());
        s.judge(QStringLiteral("q"), {}, true);
        QCOMPARE(s.remark(), QString());
        t.judge(QStringLiteral("r"), {}, false);
        QCOMPARE(t.remark(), QStringLiteral("wrong r"));
        t.next();
        t.judge(QStringLiteral("s"), {}, false);
        t.next();
        QVERIFY(t.repeatPrevious());
        m6::drill::stop_listening_to_every_drill(&every);
        t.judge(QStringLiteral("s"), {}, false);
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.last().scored, false);
        QCOMPARE(every.heard.size(), 4);
        QCOMPARE(every.heard.at(0).topic, 5);
        QCOMPARE(every.heard.at(2).topic, 6);
        QCOMPARE(every.heard.at(2).problem, QStringLiteral("r"));
    }

    // A line brings its worked step and makes the drill wait for the pupil
    // while it is judged; no line, no step and no wait.
    void remarkWithItsStep() {
        const m6::drill::Step step = {{QStringLiteral("1"), {}, {}, {}},
                                      {{}, {}, QStringLiteral("2"), QStringLiteral("3")}};
        bool withLine = true;
        m6::drill::set_remarker([&](const Judged&) {
            return m6::drill::Remark(withLine ? QStringLiteral("line") : QString(), step);
        });
        Session s(5);
        s.begin();
        s.judge(QStringLiteral("p"), {}, false);
        QCOMPARE(s.remark(), QStringLiteral("line"));
        QCOMPARE(s.step(), step);
        QVERIFY(s.waitsForPupil());
        s.next();
        QVERIFY(!s.waitsForPupil());
        QVERIFY(s.step().isEmpty());
        withLine = false;
        s.judge(QStringLiteral("q"), {}, false);
        QVERIFY(s.step().isEmpty());
        QVERIFY(!s.waitsForPupil());
    }

    void stepWrittenOnOneLine_data() {
        QTest::addColumn<m6::drill::Step>("step");
        QTest::addColumn<QString>("text");
        using m6::drill::StepPart;
        const StepPart eq{QStringLiteral("＝"), {}, {}, {}};
        QTest::newRow("fractions") << m6::drill::Step{{{}, {}, "3", "4"},
                                                      {"÷", {}, {}, {}},
                                                      {{}, {}, "2", "5"},
                                                      eq,
                                                      {{}, "1", "7", "8"}}
                                   << "3/4 ÷ 2/5 ＝ 1と7/8";
        QTest::newRow("a product in a fraction")
            << m6::drill::Step{{{}, {}, "2×3", "5"}, eq, {{}, {}, "6", "5×7"}}
            << "(2×3)/5 ＝ 6/(5×7)";
        QTest::newRow("words") << m6::drill::Step{{"1m＝100cm", {}, {}, {}}, {"だから", {}, {}, {}}}
                               << "1m＝100cm だから";
    }
    void stepWrittenOnOneLine() {
        QFETCH(m6::drill::Step, step);
        QFETCH(QString, text);
        QCOMPARE(m6::drill::step_text(step), text);
    }

    // After the learner changes, the second try is only ever at the new
    // learner's own problem: the one before, answered by the learner before,
    // is refused and said to be so.
    void secondTryOnlyAtOwnProblem() {
        QString learner = QStringLiteral("k:はなこ");
        m6::drill::set_learner_source([&] { return learner; });
        Session s(3);
        s.begin();
        s.judge(QStringLiteral("a"), {}, false);
        s.next();
        learner = QStringLiteral("k:たろう");
        QVERIFY(!s.repeatPrevious());
        QVERIFY(s.handedOver());
        QCOMPARE(s.number(), 1);
        s.judge(QStringLiteral("b"), {}, false);
        s.next();
        QVERIFY(s.repeatPrevious());
        QVERIFY(!s.handedOver());
        QCOMPARE(s.number(), 1);
        // Everyone learning together is another learner too.
        s.judge(QStringLiteral("b"), {}, true);
        s.next();
        learner = QStringLiteral("all");
        QVERIFY(!s.repeatPrevious());
        QVERIFY(s.handedOver());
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
