// The drill's rules without any screen: ten problems judged by their topic's
// rules, the unscored second try, the count, the time of judging and the end,
// what listeners hear, and the pace from an answer to the next problem.

#include "drill/plan.h"
#include "drill/session.h"
#include "drill/turns.h"
#include "problem/rules.h"
#include "support/recorder.h"
#include "support/testmain.h"

#include <QTest>

#include <functional>

using m6::Answer;
using m6::Problem;
using m6::RatioProblem;
using m6::drill::Drills;
using m6::drill::Judged;
using m6::drill::Plan;
using m6::drill::Session;
using m6::drill::Turns;
using m6::drill::Verdict;

Q_DECLARE_METATYPE(m6::drill::Step)

using m6test::Recorder;

namespace {

// Two practice topics of this test's own: a problem is a number, its right
// answer that number written out; "0" is always wrong.
constexpr int kTopicA = 91;
constexpr int kTopicB = 92;
int drawn = 0;

Problem numbered(int topic, int n) {
    return Problem{topic, RatioProblem{n, 1, QStringLiteral("n%1").arg(n)}};
}

void add_practice_topic(int topic) {
    m6::ProblemRules rules;
    rules.topic = topic;
    rules.family = m6::Family::Ratio;
    rules.judge = [](const Problem& p, const Answer& a) {
        m6::Judgement j;
        j.right = a.value(0) == QString::number(p.as<RatioProblem>()->kotae1);
        if (!j.right && a.value(0) == QLatin1String("00"))
            j.message = m6::Message{QStringLiteral("ぜろがふたつ"), QStringLiteral("0")};
        return j;
    };
    rules.draw = [topic] { return numbered(topic, ++drawn); };
    m6::add_problem_rules(rules);
}

Answer answer_to(const Problem& p, bool right) {
    return {right ? QString::number(p.as<RatioProblem>()->kotae1) : QStringLiteral("0")};
}

// The next problem on view, as a screen asks for it.
void show_next(Session& s) {
    if (const auto p = s.nextProblem())
        s.present(*p);
}

// Answers the problem on view, right or wrong.
Verdict answer(Session& s, bool right) {
    return s.problem() ? s.answer(answer_to(*s.problem(), right)) : Verdict{};
}

// Hears when drills begin and end, as the learning records do.
struct Ends : m6::drill::Listener {
    QList<QPair<int, bool>> begun_; // topic, given
    QList<m6::drill::Finished> ended;
    void judged(const Judged&) override {}
    void begun(int topic, bool given) override { begun_ << qMakePair(topic, given); }
    void finished(const m6::drill::Finished& f) override { ended << f; }
};

// A screen as the pace sees it: what it was asked to show, and the pause
// and the wait held until the test lets them go on.
struct FakeView : Turns::View {
    QStringList asked;
    Verdict last;
    bool stay = true;
    bool showVerdict(const Verdict& v) override {
        last = v;
        asked << (v.right ? QStringLiteral("right") : QStringLiteral("wrong"));
        return stay;
    }
    void clearVerdict() override { asked << QStringLiteral("clear"); }
    void showWaiting(bool w) override {
        asked << (w ? QStringLiteral("wait") : QStringLiteral("go"));
    }
    void showNext() override { asked << QStringLiteral("next"); }
    void handOver(int topic) override { asked << QStringLiteral("hand over %1").arg(topic); }
    void showScore() override { asked << QStringLiteral("score"); }
};

} // namespace

class TstSession : public QObject {
    Q_OBJECT
    Drills drills;

    // Problems of topics A, A and B, as a review gives them.
    static QList<Problem> mixedPlan() {
        return {numbered(kTopicA, 1), numbered(kTopicA, 2), numbered(kTopicB, 3)};
    }

private slots:
    void initTestCase() {
        add_practice_topic(kTopicA);
        add_practice_topic(kTopicB);
    }
    void cleanup() {
        drills.plan.stop();
        drills.setRemarker({});
        drills.setLearnerSource({});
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
        Session s(drills, kTopicA);
        Recorder r;
        s.addListener(&r);
        QVERIFY(!s.open()); // the opening is still on view
        s.begin();
        QList<Problem> shown;
        for (int k = 0; k < Session::kLength; ++k) {
            QCOMPARE(s.number(), k);
            QVERIFY(s.open());
            show_next(s);
            shown << *s.problem();
            const bool right = marks.at(k) == QLatin1Char('R');
            const Verdict v = answer(s, right);
            QVERIFY(v.taken);
            QCOMPARE(v.right, right);
            QCOMPARE(v.last, k == Session::kLength - 1);
            QCOMPARE(v.rightSoFar, static_cast<int>(marks.left(k + 1).count(QLatin1Char('R'))));
            QVERIFY(s.judging());
            QVERIFY(!s.open());
            QCOMPARE(s.next(), k < Session::kLength - 1);
        }
        QVERIFY(s.finished());
        QVERIFY(!s.open());
        QCOMPARE(s.right(), static_cast<int>(marks.count(QLatin1Char('R'))));
        QCOMPARE(s.points(), s.right() * 10);
        QCOMPARE(r.heard.size(), Session::kLength);
        for (int k = 0; k < Session::kLength; ++k) {
            const Judged& j = r.heard.at(k);
            QCOMPARE(j.topic, kTopicA);
            QCOMPARE(j.number, k);
            QCOMPARE(j.problem, shown.at(k));
            QCOMPARE(j.answer, answer_to(shown.at(k), marks.at(k) == QLatin1Char('R')));
            QCOMPARE(j.right, marks.at(k) == QLatin1Char('R'));
            QVERIFY(j.scored);
        }
        // Nothing more is judged once the drill is over.
        QVERIFY(!answer(s, true).taken);
        QVERIFY(!s.next());
        QCOMPARE(r.heard.size(), Session::kLength);
    }

    // The topic's own word on a wrong answer comes with the verdict; a
    // right answer has none. A topic without rules judges nothing right.
    void verdictCarriesTheTopicsMessage() {
        Session s(drills, kTopicA);
        s.begin();
        s.present(numbered(kTopicA, 5));
        const Verdict v = s.answer({QStringLiteral("00")});
        QVERIFY(v.taken && !v.right);
        QVERIFY(v.message.has_value());
        QCOMPARE(v.message->text, QStringLiteral("ぜろがふたつ"));
        s.next();
        s.present(numbered(kTopicA, 6));
        QVERIFY(!s.answer({QStringLiteral("6")}).message.has_value());

        Session none(drills, 999);
        none.begin();
        QVERIFY(!none.nextProblem().has_value());
        QVERIFY(!none.answer({QStringLiteral("1")}).taken); // no problem on view
        none.present(numbered(999, 1));
        QVERIFY(!none.answer({QStringLiteral("1")}).right);
    }

    // The second try goes back one problem, shows it again, counts nothing,
    // and the drill then goes on where it was: still ten scored problems.
    void secondTryIsNotScored() {
        Session s(drills, kTopicA);
        Recorder r;
        s.addListener(&r);
        s.begin();
        QVERIFY(!s.repeatPrevious()); // nothing before the first problem
        QCOMPARE(s.number(), 0);
        show_next(s);
        const Problem first = *s.problem();
        answer(s, true);
        s.next();
        show_next(s);
        QVERIFY(s.repeatPrevious());
        QCOMPARE(s.number(), 0);
        QVERIFY(s.repeating());
        QCOMPARE(*s.problem(), first); // the problem before is on view again
        QVERIFY(!s.repeatPrevious());  // no second try of a second try
        QVERIFY(answer(s, true).taken);
        QCOMPARE(s.right(), 1);
        QVERIFY(r.heard.last().right);
        QVERIFY(!r.heard.last().scored);
        QCOMPARE(r.heard.last().problem, first);
        QVERIFY(s.next());
        QCOMPARE(s.number(), 1);
        QVERIFY(!s.repeating());
        int scored = 0;
        while (!s.finished()) {
            show_next(s);
            answer(s, true);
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
        Session s(drills, kTopicA);
        Recorder r;
        s.addListener(&r);
        show_next(s);
        QVERIFY(!answer(s, true).taken);
        s.begin();
        answer(s, true);
        s.next();
        show_next(s);
        answer(s, true);
        QVERIFY(!answer(s, true).taken);
        QVERIFY(!s.repeatPrevious());
        QCOMPARE(s.right(), 2);
        QCOMPARE(r.heard.size(), 2);
        QCOMPARE(s.number(), 1);
    }

    void listenersComeAndGo() {
        Session s(drills, kTopicA);
        Recorder a, b;
        s.addListener(&a);
        s.addListener(&a); // once only
        s.addListener(&b);
        s.begin();
        show_next(s);
        answer(s, false);
        s.removeListener(&a);
        s.next();
        s.present(numbered(kTopicA, 77));
        answer(s, true);
        QCOMPARE(a.heard.size(), 1);
        QCOMPARE(b.heard.size(), 2);
        QCOMPARE(b.heard.last().problem, numbered(kTopicA, 77));
    }

    // A given drill passes from screen to screen: each screen's session
    // takes up where the plan stands, counts on from its right answers and
    // says when the problem due is another topic's.
    void givenDrillAcrossScreens() {
        drills.plan.start(mixedPlan());
        Session first(drills, kTopicA);
        QVERIFY(first.given());
        QCOMPARE(first.length(), 3);
        first.begin();
        show_next(first);
        QCOMPARE(*first.problem(), numbered(kTopicA, 1));
        answer(first, true);
        QVERIFY(first.next());
        QVERIFY(!first.elsewhere());
        show_next(first);
        QCOMPARE(*first.problem(), numbered(kTopicA, 2));
        // A second try of a problem of the same topic is allowed.
        QVERIFY(first.repeatPrevious());
        QCOMPARE(*first.problem(), numbered(kTopicA, 1));
        answer(first, false);
        QVERIFY(first.next());
        show_next(first);
        QCOMPARE(*first.problem(), numbered(kTopicA, 2));
        answer(first, false);
        QVERIFY(first.next());
        QVERIFY(first.elsewhere());
        QCOMPARE(first.dueTopic(), kTopicB);

        // The next topic's screen.
        Session second(drills, kTopicB);
        QCOMPARE(second.number(), 2);
        QCOMPARE(second.right(), 1);
        QVERIFY(!second.elsewhere());
        second.begin();
        show_next(second);
        QCOMPARE(*second.problem(), numbered(kTopicB, 3));
        // The problem before was another topic's: no second try here.
        QVERIFY(!second.repeatPrevious());
        answer(second, true);
        QVERIFY(!second.next());
        QVERIFY(second.finished());
        QCOMPARE(second.right(), 2);
        QCOMPARE(drills.plan.right, 2);
        QCOMPARE(second.points(), 67); // 2 of 3, rounded

        // Back to drawn problems: ten of them, nothing given.
        drills.plan.stop();
        Session drawnDrill(drills, kTopicA);
        QVERIFY(!drawnDrill.given());
        QCOMPARE(drawnDrill.length(), Session::kLength);
        QVERIFY(!drawnDrill.elsewhere());
        const int before = drawn;
        show_next(drawnDrill);
        QCOMPARE(*drawnDrill.problem(), numbered(kTopicA, before + 1));
    }

    // A given problem of another topic is never shown here: the screen
    // hands over instead, and a given one this topic has is shown as given.
    void givenProblemOfThisTopicIsShownAsGiven() {
        drills.plan.start({numbered(kTopicB, 40)});
        Session s(drills, kTopicA);
        QVERIFY(s.elsewhere());
        Session b(drills, kTopicB);
        QCOMPARE(b.nextProblem(), std::optional<Problem>(numbered(kTopicB, 40)));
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
        drills.listen(&every);
        Session s(drills, kTopicB);
        s.begin();
        s.begin(); // shown again: still one drill
        for (int k = 0; k < Session::kLength; ++k) {
            QVERIFY(every.ended.isEmpty());
            show_next(s);
            answer(s, marks.at(k) == QLatin1Char('R'));
            s.next();
        }
        s.next(); // asked again after the end: told once
        drills.stopListening(&every);
        QCOMPARE(every.begun_, (QList<QPair<int, bool>>{{kTopicB, false}}));
        QCOMPARE(every.ended.size(), 1);
        const int right = static_cast<int>(marks.count(QLatin1Char('R')));
        QCOMPARE(every.ended[0].topic, kTopicB);
        QCOMPARE(every.ended[0].right, right);
        QCOMPARE(every.ended[0].length, 10);
        QCOMPARE(every.ended[0].points, right * 10);
        QVERIFY(!every.ended[0].given);
    }

    void givenDrillBegunAndEndedOnce() {
        Ends every;
        drills.listen(&every);
        drills.plan.start(mixedPlan());
        Session first(drills, kTopicA);
        first.begin();
        for (int k = 0; k < 2; ++k) {
            show_next(first);
            answer(first, k == 0);
            QVERIFY(first.next());
        }
        QVERIFY(first.elsewhere());
        Session second(drills, kTopicB);
        second.begin();
        show_next(second);
        answer(second, true);
        QVERIFY(!second.next());
        drills.stopListening(&every);
        QCOMPARE(every.begun_, (QList<QPair<int, bool>>{{kTopicA, true}}));
        QCOMPARE(every.ended.size(), 1);
        QCOMPARE(every.ended[0].topic, kTopicB);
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
        QList<Problem> problems;
        for (int i = 0; i < given; ++i)
            problems << numbered(kTopicA, i);
        drills.plan.start(problems);
        QCOMPARE(drills.points(right), points);
    }

    // A plan never holds more than one drill's problems.
    void planIsOneDrillLong() {
        QList<Problem> problems;
        for (int i = 0; i < 14; ++i)
            problems << numbered(kTopicA, i);
        drills.plan.start(problems);
        QCOMPARE(drills.plan.size(), Session::kLength);
        QCOMPARE(*drills.plan.at(9), numbered(kTopicA, 9));
        QVERIFY(drills.plan.at(10) == nullptr);
        QVERIFY(drills.plan.at(-1) == nullptr);
    }

    // Two runs' drills share nothing: a plan, a remarker or a listener of
    // one is not the other's.
    void drillsShareNothingBetweenRuns() {
        Drills other;
        Recorder r;
        other.listen(&r);
        other.setRemarker([](const Judged&) { return m6::Remark(QStringLiteral("other")); });
        other.plan.start(mixedPlan());
        Session s(drills, kTopicA);
        QVERIFY(!s.given());
        s.begin();
        show_next(s);
        answer(s, false);
        QCOMPARE(s.remark(), QString());
        QVERIFY(r.heard.isEmpty());
    }

    // The remark is asked for each wrong judgement and kept until the next
    // problem; every-drill listeners hear every session.
    void remarksAndEveryDrillListeners() {
        QList<Judged> asked;
        drills.setRemarker([&](const Judged& j) {
            asked << j;
            return m6::Remark(QStringLiteral("wrong ") + j.problem.as<RatioProblem>()->mondai);
        });
        Recorder every;
        drills.listen(&every);
        drills.listen(&every); // once only
        Session s(drills, kTopicA), t(drills, kTopicB);
        s.begin();
        t.begin();
        s.present(numbered(kTopicA, 1));
        answer(s, false);
        QCOMPARE(s.remark(), QStringLiteral("wrong n1"));
        s.next();
        QCOMPARE(s.remark(), QString());
        s.present(numbered(kTopicA, 2));
        answer(s, true);
        QCOMPARE(s.remark(), QString()); // a right answer is never remarked on
        t.present(numbered(kTopicB, 3));
        answer(t, false);
        QCOMPARE(t.remark(), QStringLiteral("wrong n3"));
        t.next();
        t.present(numbered(kTopicB, 4));
        answer(t, false);
        t.next();
        show_next(t);
        QVERIFY(t.repeatPrevious());
        drills.stopListening(&every);
        answer(t, false);
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked.last().scored, false);
        QCOMPARE(every.heard.size(), 4);
        QCOMPARE(every.heard.at(0).topic, kTopicA);
        QCOMPARE(every.heard.at(2).topic, kTopicB);
        QCOMPARE(every.heard.at(2).problem, numbered(kTopicB, 3));
    }

    // A line brings its worked step and makes the drill wait for the pupil
    // while it is judged; no line, no step and no wait.
    void remarkWithItsStep() {
        const m6::drill::Step step = {{QStringLiteral("1"), {}, {}, {}},
                                      {{}, {}, QStringLiteral("2"), QStringLiteral("3")}};
        bool withLine = true;
        drills.setRemarker([&](const Judged&) {
            return m6::drill::Remark(withLine ? QStringLiteral("line") : QString(), step);
        });
        Session s(drills, kTopicA);
        s.begin();
        show_next(s);
        const Verdict v = answer(s, false);
        QCOMPARE(v.remark.line, QStringLiteral("line"));
        QCOMPARE(v.remark.step, step);
        QVERIFY(v.waitsForPupil());
        QCOMPARE(s.remark(), QStringLiteral("line"));
        QCOMPARE(s.step(), step);
        QVERIFY(s.waitsForPupil());
        s.next();
        QVERIFY(!s.waitsForPupil());
        QVERIFY(s.step().isEmpty());
        withLine = false;
        show_next(s);
        QVERIFY(answer(s, false).remark.step.isEmpty());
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
        drills.setLearnerSource([&] { return learner; });
        Session s(drills, kTopicA);
        s.begin();
        show_next(s);
        answer(s, false);
        s.next();
        learner = QStringLiteral("k:たろう");
        QVERIFY(!s.repeatPrevious());
        QVERIFY(s.handedOver());
        QCOMPARE(s.number(), 1);
        show_next(s);
        answer(s, false);
        s.next();
        QVERIFY(s.repeatPrevious());
        QVERIFY(!s.handedOver());
        QCOMPARE(s.number(), 1);
        // Everyone learning together is another learner too.
        answer(s, true);
        s.next();
        learner = QStringLiteral("all");
        QVERIFY(!s.repeatPrevious());
        QVERIFY(s.handedOver());
    }

    void resetStartsAgain() {
        Session s(drills, kTopicA);
        s.begin();
        show_next(s);
        answer(s, true);
        s.next();
        s.reset(kTopicB);
        QCOMPARE(s.topic(), kTopicB);
        QCOMPARE(s.number(), 0);
        QCOMPARE(s.right(), 0);
        QVERIFY(!s.problem().has_value());
        QVERIFY(!s.begun());
        QVERIFY(!s.judging());
        QVERIFY(!s.repeating());
        QVERIFY(!s.finished());
    }

    // The pace is the same on every screen: the verdict shown, a pause, then
    // the next problem at once, or, while a line is on view, only once the
    // pupil goes on; the last problem leads to the score and a problem of
    // another topic to that topic's screen.
    void paceFromAnswerToNext_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QStringList>("beforeGoOn");
        QTest::addColumn<QStringList>("afterGoOn");
        QTest::newRow("right") << true << false << QStringList{"right", "clear", "next"}
                               << QStringList{};
        QTest::newRow("wrong, no line")
            << false << false << QStringList{"wrong", "clear", "next"} << QStringList{};
        QTest::newRow("wrong with a line")
            << false << true << QStringList{"wrong", "wait"} << QStringList{"go", "clear", "next"};
    }
    void paceFromAnswerToNext() {
        QFETCH(bool, right);
        QFETCH(bool, withLine);
        QFETCH(QStringList, beforeGoOn);
        QFETCH(QStringList, afterGoOn);
        drills.setRemarker([withLine](const Judged&) {
            return m6::Remark(withLine ? QStringLiteral("line") : QString());
        });
        Session s(drills, kTopicA);
        FakeView view;
        std::function<void()> paused, waited;
        int pauseMs = 0;
        Turns turns(
            s, view,
            [&](int ms, std::function<void()> then) {
                pauseMs = ms;
                paused = std::move(then);
            },
            [&](std::function<void()> then) { waited = std::move(then); });
        s.begin();
        show_next(s);
        QVERIFY(turns.check(answer_to(*s.problem(), right)));
        QCOMPARE(view.asked, QStringList{right ? "right" : "wrong"});
        QCOMPARE(pauseMs, 1000);
        QVERIFY(!turns.check(answer_to(*s.problem(), right))); // judged already
        paused();
        QCOMPARE(view.asked, beforeGoOn);
        QCOMPARE(turns.waiting(), withLine);
        QCOMPARE(static_cast<bool>(waited), withLine);
        turns.goOn(); // a key pressed by the pupil
        if (withLine) {
            QCOMPARE(view.asked, beforeGoOn + afterGoOn);
            QVERIFY(!turns.waiting());
            turns.goOn(); // pressed twice: nothing more
        }
        QCOMPARE(view.asked, beforeGoOn + afterGoOn);
        QCOMPARE(s.number(), 1);
    }

    void paceEndsInScoreOrHandOver() {
        drills.plan.start(mixedPlan());
        Session s(drills, kTopicA);
        FakeView view;
        std::function<void()> paused;
        Turns turns(
            s, view, [&](int, std::function<void()> then) { paused = std::move(then); },
            [](std::function<void()>) { QFAIL("no line, no wait"); });
        s.begin();
        for (int k = 0; k < 2; ++k) {
            show_next(s);
            turns.check(answer_to(*s.problem(), true));
            paused();
        }
        QCOMPARE(view.asked.last(), QStringLiteral("hand over %1").arg(kTopicB));

        Session t(drills, kTopicB);
        FakeView last;
        Turns end(
            t, last, [&](int, std::function<void()> then) { paused = std::move(then); },
            [](std::function<void()>) {});
        t.begin();
        show_next(t);
        end.check(answer_to(*t.problem(), false));
        QVERIFY(last.last.last);
        paused();
        QCOMPARE(last.asked, (QStringList{"wrong", "clear", "score"}));
        QVERIFY(t.finished());
    }

    // A screen that is left while it shows the verdict (a message box runs
    // the event loop) asks for nothing more: no pause is started.
    void leftScreenStartsNoPause() {
        Session s(drills, kTopicA);
        FakeView view;
        view.stay = false;
        bool paused = false;
        Turns turns(
            s, view, [&](int, std::function<void()>) { paused = true; },
            [](std::function<void()>) {});
        s.begin();
        show_next(s);
        QVERIFY(turns.check(answer_to(*s.problem(), false)));
        QVERIFY(!paused);
    }
};

M6_TEST_GUILESS_MAIN(TstSession)
#include "tst_session.moc"
