// The diagnosis of wrong answers: for each wrong method, problems answered
// the way that method goes get its line; other wrong answers and every right
// answer get none. The wrong answers are worked out here by hand or with the
// small exact arithmetic below, apart from the code under test.

#include "diagnosis/diagnosis.h"
#include "fractions/problemset.h"
#include "fractions/topics.h"
#include "metric/engine.h"
#include "metric/topics.h"
#include "problem/rules.h"
#include "support/testmain.h"
#include "support/testtopics.h"
#include "typed/hi.h"

#include <QTest>

#include <initializer_list>
#include <numeric>

using namespace m6;
// Registers Problem with Qt's meta-type system so that QTest::addColumn<Problem> and
// QFETCH(Problem, …) can store it in data rows and fetch it back; Problem must be
// default-constructible and copyable for this to compile.
Q_DECLARE_METATYPE(m6::Problem)

namespace {

// Copies the values in order into the Fields slots starting at index 0, narrowing each to qint16.
// Slots past the end of the list stay zero because f is value-initialised. There is no bounds
// check, so a list longer than Fields would write out of range.
fractions::Fields fields(std::initializer_list<int> values) {
    fractions::Fields f{};
    int i = 0;
    for (int v : values)
        f[static_cast<std::size_t>(i++)] = static_cast<qint16>(v);
    return f;
}

// Builds a fraction Problem for the topic from the listed field values. As
// rightAnswersOfEveryShippedFractionProblem reads them, slots 6, 7 and 8 hold the answer's whole
// part, denominator and numerator; each call's row comment gives the problem those values stand
// for.
Problem fraction(int topic, std::initializer_list<int> values) {
    return fractions::fraction_problem(topic, fields(values));
}

// The boxes a pupil fills for num/den written in lowest terms as a mixed
// number (an empty whole-part box below 1).
QStringList mixed(long long num, long long den) {
    // Both parts are divided by their gcd before splitting. For example, mixed(6, 20) has g = 2
    // and becomes 3/10. With w = 0 and r = 3 it gives {"", "10", "3"}. mixed(15, 8) has g = 1, w =
    // 1 and r = 7, so it gives {"1", "8", "7"}.
    const long long g = std::gcd(num, den);
    num /= g;
    den /= g;
    // Integer division and remainder split the reduced fraction into the whole part and what is
    // left over: 13/6 gives w = 2 and r = 1.
    const long long w = num / den;
    const long long r = num % den;
    // A fraction that reduces to a whole number fills only the whole box, so mixed(6, 3) gives
    // {"2", "", ""}. Zero gives {"0", "", ""}, because gcd(0, den) is den.
    if (r == 0)
        return {QString::number(w), QString(), QString()};
    return {w == 0 ? QString() : QString::number(w), QString::number(den), QString::number(r)};
}

// The boxes exactly as written: whole part, denominator, numerator.
QStringList boxes(const QString& whole, const QString& den, const QString& num) {
    // Unlike mixed, this neither reduces nor rearranges anything. It is how rows write unreduced,
    // improper or upside-down forms that mixed would normalise away.
    return {whole, den, num};
}

// Wraps a hi::Problem under hi::kTopic, with its text from hi::mondai_text. The row comments give
// the ratio each argument set shows: (2, 3, 1, 5) is 12 : 18 and (2, 3, 0, 2) is 0.6 : 0.9.
Problem ratio(int kotae1, int kotae2, int k, int d) {
    return Problem{hi::kTopic, hi::Problem{kotae1, kotae2, hi::mondai_text(kotae1, kotae2, k, d)}};
}

// unit_problem yields nothing for a combination it cannot build. qFatal then stops the whole run
// with the offending arguments rather than dereferencing an empty result.
Problem metricProblem(int topic, int kumi, int keta, long long n) {
    const auto p = metric::unit_problem(topic, kumi, keta, n);
    if (!p)
        qFatal("no such metric problem: topic %d kumi %d keta %d", topic, kumi, keta);
    return *p;
}

// The problem files are read from the directory named by the M6_SOURCE_DATA_DIR macro, so the test
// reads the same files the drill ships with.
QString dataDir() {
    return QStringLiteral(M6_SOURCE_DATA_DIR);
}

// The menu's topics whose problems take one of the given forms, as their
// subsystems registered them.
std::vector<int> topicsOf(std::initializer_list<Family> families) {
    // Walks topics_with_problems in its order and keeps each topic whose registered rules name one
    // of the given families. Topics without rules are skipped. A family listed twice would add its
    // topics twice.
    std::vector<int> found;
    for (int topic : topics_with_problems()) {
        const ProblemRules* rules = problem_rules(topic);
        for (Family f : families)
            if (rules != nullptr && rules->family == f)
                found.push_back(topic);
    }
    return found;
}

} // namespace

// QTest runs the private slots in declaration order. Each *_data slot feeds the slot of the same
// name one row at a time.
class TstDiagnosis : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot. The lookups used below (problem_rules,
    // generator_of_topic, kind_of_topic) find only topics registered by this point.
    void initTestCase() { test::register_every_topic(); }
    void methods_data();
    void methods();
    void rightAnswersOfEveryShippedFractionProblem();
    void rightAnswersOfEveryMetricSize();
    void rightAnswersOfEveryRatio();
    void tableRowsAreWellFormed();
    void workedSteps_data();
    void workedSteps();
    void fractionStepsInStackedPieces();
    void generalLinesHoldNoParticulars();
    void fractionLineReadToItsColumns_data();
    void fractionLineReadToItsColumns();
};

// Each row pairs a problem with the boxes a pupil typed, the id of the method expected to be
// named, and the expected line. Wrong answers are made by applying the method by hand, usually
// through mixed, so the reduced form is what a pupil who finished that method would write.
void TstDiagnosis::methods_data() {
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QString>("id");   // "" when no line is to appear
    QTest::addColumn<QString>("line"); // checked when not empty

    // 2/5 ÷ 3/4 = 8/15 (topic 7, proper ÷ proper)
    const Problem div = fraction(7, {0, 5, 2, 0, 4, 3, 0, 15, 8, 0, 0});
    // Multiplying without turning 3/4 over gives 2/5 × 3/4 = 6/20. mixed reduces this to 3/10,
    // i.e. {"", "10", "3"}.
    QTest::newRow("÷: not turned over") << div << mixed(2 * 3, 5 * 4) << "no_flip"
                                        << "÷分数は、わる数を逆数にしてかけます。";
    // Half-worked: the method's result not yet reduced is not its full result.
    QTest::newRow("÷: not turned over, unreduced") << div << boxes("", "20", "6") << ""
                                                   << "";
    // Turning 2/5 over instead gives 5/2 × 3/4 = 15/8, which mixed writes as {"1", "8", "7"}.
    QTest::newRow("÷: first fraction turned over")
        << div << mixed(5 * 3, 2 * 4) << "flipped_first"
        << "逆数にするのは、÷のうしろの分数（わる数）だけです。";
    // 8/15 with the boxes the wrong way round reads 15/8, the value of
    // turning the first fraction over: the boxes are what went wrong.
    QTest::newRow("÷: upside down") << div << boxes("", "8", "15") << "answer_upside_down"
                                    << "分子と分母が反対です。";
    // 8/15 written the right way up. This and the rows after it, down to the empty boxes, must
    // give no line.
    QTest::newRow("÷: right") << div << boxes("", "15", "8") << ""
                              << "";
    // 16/30 has the right value without being reduced. A right value never draws a method's line.
    QTest::newRow("÷: right value, unreduced") << div << boxes("", "30", "16") << ""
                                               << "";
    QTest::newRow("÷: right value, improper") << div << boxes("0", "15", "8") << ""
                                              << "";
    // 2/7 matches neither the right value nor any method's result for this problem, so nothing is
    // named.
    QTest::newRow("÷: no method") << div << boxes("", "7", "2") << ""
                                  << "";
    QTest::newRow("÷: empty boxes") << div << boxes("", "", "") << ""
                                    << "";

    // 1 1/2 ÷ 2 1/4 = 2/3 (topic 8, mixed ÷ mixed)
    const Problem mdiv = fraction(8, {1, 2, 1, 2, 4, 1, 0, 3, 2, 0, 0});
    // 1 ÷ 2 and 1/2 ÷ 1/4: 1/2 + 2 = 5/2
    QTest::newRow("mixed ÷: parts apart") << mdiv << mixed(1 + 2 * 2, 2) << "mixed_separately"
                                          << "帯分数は、仮分数になおしてから計算します。";
    // With the mixed numbers made improper but 9/4 not turned over: 3/2 × 9/4 = 27/8, i.e. {"3",
    // "8", "3"}. The empty line column means only the id is checked.
    QTest::newRow("mixed ÷: not turned over") << mdiv << mixed(3 * 9, 2 * 4) << "no_flip"
                                              << "";
    // 3/2 × 4/9 = 12/18 = 2/3.
    QTest::newRow("mixed ÷: right") << mdiv << boxes("", "3", "2") << ""
                                    << "";
    QTest::newRow("mixed ÷: upside down") << mdiv << boxes("", "2", "3") << "answer_upside_down"
                                          << "";

    // 2 1/3 × 1 1/2 = 3 1/2 (topic 4, mixed × mixed)
    const Problem mtimes = fraction(4, {2, 3, 1, 1, 2, 1, 3, 2, 1, 0, 0});
    // Whole parts and fractions multiplied apart: 2 × 1 + 1/3 × 1/2 = 2 1/6 = 13/6, i.e. {"2",
    // "6", "1"}.
    QTest::newRow("mixed ×: parts apart") << mtimes << mixed(2 * 1 * 6 + 1, 6) << "mixed_separately"
                                          << "";
    // 7/3 ÷ 3/2 = 7/3 × 2/3 = 14/9, i.e. {"1", "9", "5"}.
    QTest::newRow("mixed ×: divided") << mtimes << mixed(7 * 2, 3 * 3) << "inverse_operation"
                                      << "×と÷を、取りちがえています。";
    QTest::newRow("mixed ×: right") << mtimes << boxes("3", "2", "1") << ""
                                    << "";
    // 7/2 is 3 1/2 left improper. A right value, so no line.
    QTest::newRow("mixed ×: right, improper") << mtimes << boxes("", "2", "7") << ""
                                              << "";
    // The fraction part of 3 1/2 written upside down, read as 3 2/1.
    QTest::newRow("mixed ×: upside down") << mtimes << boxes("3", "1", "2") << "answer_upside_down"
                                          << "";
    // 2/7 is the improper right answer 7/2 written upside down.
    QTest::newRow("mixed ×: improper, upside down")
        << mtimes << boxes("", "7", "2") << "answer_upside_down"
        << "";
    // 14/9 is what dividing gives, only not yet a mixed number: half-worked,
    // the drill's own message about improper fractions comes first.
    QTest::newRow("mixed ×: divided, improper") << mtimes << boxes("", "9", "14") << ""
                                                << "";
    // 2 3/7 matches no method here.
    QTest::newRow("mixed ×: a random answer") << mtimes << boxes("2", "7", "3") << ""
                                              << "";

    // 2/5 × 3 = 1 1/5 (topic 1, proper × whole)
    const Problem ptw = fraction(1, {0, 5, 2, 0, 0, 3, 1, 5, 1, 0, 0});
    // Multiplying both numerator and denominator by 3 gives 6/15. That is 2/5 again, not 6/5.
    QTest::newRow("× whole: both parts") << ptw << boxes("", "15", "6") << "whole_times_both"
                                         << "整数は分子だけにかけます。";
    // 2/(5×3): the whole number put into the denominator
    QTest::newRow("× whole: into the denominator")
        << ptw << mixed(2, 5 * 3) << "whole_into_denominator"
        << "整数は分子にかけます。";
    // 2/5 × 3 = 6/5 = 1 1/5. This row and the next two must give no line.
    QTest::newRow("× whole: right") << ptw << boxes("1", "5", "1") << ""
                                    << "";
    QTest::newRow("× whole: right, improper") << ptw << boxes("", "5", "6") << ""
                                              << "";
    // 1 2/5 matches no method here.
    QTest::newRow("× whole: no method") << ptw << boxes("1", "5", "2") << ""
                                        << "";

    // 1 1/4 × 3 = 3 3/4 (topic 2, mixed × whole)
    const Problem mtw = fraction(2, {1, 4, 1, 0, 0, 3, 3, 4, 3, 0, 0});
    // Only the whole part multiplied: 1 × 3 + 1/4 = 3 1/4 = 13/4, i.e. {"3", "4", "1"}.
    QTest::newRow("mixed × whole: whole part only")
        << mtw << mixed(1 * 3 * 4 + 1, 4) << "mixed_separately"
        << "";
    // Both parts of the fraction multiplied by 3: 1 3/12.
    QTest::newRow("mixed × whole: both parts") << mtw << boxes("1", "12", "3") << "whole_times_both"
                                               << "";
    // 5/4 × 3 = 15/4 = 3 3/4.
    QTest::newRow("mixed × whole: right") << mtw << boxes("3", "4", "3") << ""
                                          << "";
    // (1 1/4) / 3 = 5/12
    QTest::newRow("mixed × whole: into the denominator")
        << mtw << mixed(5, 12) << "whole_into_denominator"
        << "";
    // The fraction part of 3 3/4 written upside down, read as 3 4/3.
    QTest::newRow("mixed × whole: upside down")
        << mtw << boxes("3", "3", "4") << "answer_upside_down"
        << "";

    // 4/5 ÷ 2 = 2/5 (topic 5, proper ÷ whole)
    const Problem pdw = fraction(5, {0, 5, 4, 0, 0, 2, 0, 5, 2, 0, 2});
    // Dividing both 4 and 5 by 2 leaves 4/5 unchanged, so typing the first fraction back is this
    // method's result. The expected line holds two sentences.
    QTest::newRow("÷ whole: both parts")
        << pdw << boxes("", "5", "4") << "whole_divide_both"
        << "分子と分母を同じ数でわっても、大きさは同じです。整数は分母にかけます。";
    // (4×2)/5: the whole number put into the numerator
    QTest::newRow("÷ whole: into the numerator") << pdw << mixed(4 * 2, 5) << "whole_into_numerator"
                                                 << "整数でわるときは、分母に整数をかけます。";
    // 4/(5 × 2) = 4/10 = 2/5. This row and the next must give no line.
    QTest::newRow("÷ whole: right") << pdw << boxes("", "5", "2") << ""
                                    << "";
    // 4/10 is the right value, only not reduced.
    QTest::newRow("÷ whole: right, unreduced") << pdw << boxes("", "10", "4") << ""
                                               << "";

    // 2 2/3 ÷ 4 = 2/3 (topic 6, mixed ÷ whole)
    const Problem mdw = fraction(6, {2, 3, 2, 0, 0, 4, 0, 3, 2, 0, 0});
    // 2 ÷ 4 and 2/3 kept: 1/2 + 2/3
    QTest::newRow("mixed ÷ whole: whole part only") << mdw << mixed(3 + 4, 6) << "mixed_separately"
                                                    << "";
    // Dividing both numerator and denominator of the fraction by the whole number keeps its value,
    // so the typed answer is 2 2/3, the first term itself.
    QTest::newRow("mixed ÷ whole: both parts") << mdw << boxes("2", "3", "2") << "whole_divide_both"
                                               << "";
    // 8/3 ÷ 4 = 8/12 = 2/3.
    QTest::newRow("mixed ÷ whole: right") << mdw << boxes("", "3", "2") << ""
                                          << "";

    // 7 1/2 ÷ 3 = 2 1/2 (topic 6). 15/2 is 7 1/2 made improper and no more:
    // a step short, never "the whole number divided both".
    const Problem half = fraction(6, {7, 2, 1, 0, 0, 3, 2, 2, 1, 0, 0});
    // 15/2 is only 7 1/2 made improper, with the division not yet done. It must not be read as
    // whole_divide_both, whose result has the same value.
    QTest::newRow("mixed ÷ whole: half-worked 15/2") << half << boxes("", "2", "15") << ""
                                                     << "";
    // 15/6 reduces to 5/2, the right value.
    QTest::newRow("mixed ÷ whole: right, unreduced improper") << half << boxes("", "6", "15") << ""
                                                              << "";
    QTest::newRow("mixed ÷ whole: right, improper") << half << boxes("", "2", "5") << ""
                                                    << "";
    // 7 1/2 typed back whole is the first term's own value, the result of dividing both parts of
    // the fraction by 3.
    QTest::newRow("mixed ÷ whole: both parts, in full")
        << half << boxes("7", "2", "1") << "whole_divide_both"
        << "";
    // 15/2 × 3 = 45/2 = 22 1/2
    QTest::newRow("mixed ÷ whole: into the numerator")
        << half << boxes("22", "2", "1") << "whole_into_numerator"
        << "";
    // The fraction part of 2 1/2 written upside down, read as 2 2/1.
    QTest::newRow("mixed ÷ whole: upside down")
        << half << boxes("2", "1", "2") << "answer_upside_down"
        << "";
    QTest::newRow("mixed ÷ whole: improper, upside down")
        << half << boxes("", "5", "2") << "answer_upside_down"
        << "";

    // 2/3 × 3/4 = 1/2 (topic 3, proper × proper)
    const Problem ptp = fraction(3, {0, 3, 2, 0, 4, 3, 0, 2, 1, 0, 0});
    // 2/3 ÷ 3/4 = 2/3 × 4/3 = 8/9, i.e. {"", "9", "8"}.
    QTest::newRow("×: divided") << ptp << mixed(2 * 4, 3 * 3) << "inverse_operation"
                                << "";
    // Adding numerators and denominators gives (2+3)/(3+4) = 5/7, which no method listed here
    // produces.
    QTest::newRow("×: no method") << ptp << mixed(2 + 3, 3 + 4) << ""
                                  << "";

    // 2/3 × 4/5 ÷ 3/7 = 1 11/45 (topic 9)
    const Problem three = fraction(9, {3, 2, 5, 4, 7, 3, 1, 45, 11, 2, 3});
    // 2/3 × 4/5 × 3/7 = 24/105, which mixed reduces to 8/35.
    QTest::newRow("3 terms: not turned over") << three << mixed(2 * 4 * 3, 3 * 5 * 7) << "no_flip"
                                              << "";
    // Every × read as ÷: 2/3 ÷ 4/5 ÷ 3/7 = 70/36 = 35/18 = 1 17/18.
    QTest::newRow("3 terms: × as ÷") << three << mixed(2 * 5 * 7, 3 * 4 * 3) << "inverse_operation"
                                     << "";
    QTest::newRow("3 terms: right") << three << boxes("1", "45", "11") << ""
                                    << "";
    // The fraction part of 1 11/45 turned over, read as 1 45/11.
    QTest::newRow("3 terms: upside down") << three << boxes("1", "11", "45") << "answer_upside_down"
                                          << "";
    // 11/45 without the whole part is 1 less than the right answer. That matches no method.
    QTest::newRow("3 terms: a random answer") << three << boxes("", "45", "11") << ""
                                              << "";

    // 1/2 + 1/3 × 3/4 = 3/4 (topic 10)
    const Problem plus = fraction(10, {2, 1, 3, 1, 4, 3, 0, 4, 3, 0, 2});
    // (1/2 + 1/3) × 3/4 = 5/6 × 3/4
    QTest::newRow("3 terms: from the left") << plus << mixed(5 * 3, 6 * 4) << "left_to_right"
                                            << "×と÷は、＋と－より先に計算します。";
    // 1/2 + 1/4 = 3/4.
    QTest::newRow("3 terms +: right") << plus << boxes("", "4", "3") << ""
                                      << "";

    // 3/4 − 1/3 ÷ 2/3 = 1/4 (topic 10)
    const Problem minus = fraction(10, {4, 3, 3, 1, 3, 2, 0, 4, 1, 1, 3});
    // (3/4 − 1/3) ÷ 2/3 = 5/12 × 3/2
    QTest::newRow("3 terms −: from the left") << minus << mixed(5 * 3, 12 * 2) << "left_to_right"
                                              << "";
    // 3/4 − 1/3 × 2/3 = 27/36 − 8/36
    QTest::newRow("3 terms −: not turned over") << minus << mixed(19, 36) << "no_flip"
                                                << "";
    // 3/4 − 1/2 = 1/4.
    QTest::newRow("3 terms −: right") << minus << boxes("", "4", "1") << ""
                                      << "";

    // 12 : 18 is 2 : 3
    const Problem r = ratio(2, 3, 1, 5);
    // The number in each expected line is the common factor still left: gcd(6, 9) = 3, gcd(4, 6) =
    // 2, and for the undivided pair gcd(12, 18) = 6.
    QTest::newRow("ratio: by 2 only") << r << QStringList{"6", "9"} << "ratio_not_greatest"
                                      << "6 と 9 は、まだ 3 でわれます。";
    QTest::newRow("ratio: by 3 only") << r << QStringList{"4", "6"} << "ratio_not_greatest"
                                      << "4 と 6 は、まだ 2 でわれます。";
    QTest::newRow("ratio: not divided") << r << QStringList{"12", "18"} << "ratio_not_greatest"
                                        << "12 と 18 は、まだ 6 でわれます。";
    // Only 12 divided by 6. 18 is left as it was.
    QTest::newRow("ratio: first term only")
        << r << QStringList{"2", "18"} << "ratio_one_term"
        << "比をかんたんにするときは、両方の数を同じ数でわります。";
    QTest::newRow("ratio: second term only") << r << QStringList{"12", "9"} << "ratio_one_term"
                                             << "";
    QTest::newRow("ratio: right") << r << QStringList{"2", "3"} << ""
                                  << "";
    // 02 has the value 2, so it counts as right.
    QTest::newRow("ratio: right, leading zero") << r << QStringList{"02", "3"} << ""
                                                << "";
    // 3 : 2 has both terms reduced but in the wrong order. No method covers that, so no line.
    QTest::newRow("ratio: turned round") << r << QStringList{"3", "2"} << ""
                                         << "";
    QTest::newRow("ratio: no method") << r << QStringList{"5", "7"} << ""
                                      << "";
    // 0.6 : 0.9 is 2 : 3; as whole numbers 6 : 9
    const Problem rd = ratio(2, 3, 0, 2);
    // The decimals scaled to whole numbers, 6 : 9, still share the factor 3. The line names the
    // scaled pair.
    QTest::newRow("ratio of decimals: tenths")
        << rd << QStringList{"6", "9"} << "ratio_not_greatest"
        << "6 と 9 は、まだ 3 でわれます。";

    // 0.05 m is 5 cm (length, m to cm)
    const Problem mcm = metricProblem(12, 0, 0, 5);
    // The right answer is 5. 0.0005 is 5 ÷ 10000: the point moved the same number of places, but
    // the other way.
    QTest::newRow("m to cm: point the wrong way")
        << mcm << QStringList{"0.0005"} << "metric_wrong_way_down"
        << "大きい単位を小さい単位になおすと、数は大きくなります。";
    // The count in the line is how many places the typed number lies from the right one, in either
    // direction: 0.5 and 50 are each one place from 5, and 500 is two.
    QTest::newRow("m to cm: ×10") << mcm << QStringList{"0.5"} << "metric_power_of_ten"
                                  << "小数点の位置が 1 けたずれています。";
    QTest::newRow("m to cm: ×1000") << mcm << QStringList{"50"} << "metric_power_of_ten"
                                    << "小数点の位置が 1 けたずれています。";
    QTest::newRow("m to cm: two places") << mcm << QStringList{"500"} << "metric_power_of_ten"
                                         << "小数点の位置が 2 けたずれています。";
    // 5.0 and 05 have the value 5 and must be taken as right.
    QTest::newRow("m to cm: right") << mcm << QStringList{"5.0"} << ""
                                    << "";
    QTest::newRow("m to cm: right, leading zero") << mcm << QStringList{"05"} << ""
                                                  << "";
    QTest::newRow("m to cm: no method") << mcm << QStringList{"6"} << ""
                                        << "";
    // One empty box gives no line.
    QTest::newRow("m to cm: empty") << mcm << QStringList{""} << ""
                                    << "";

    // 7 cm is 0.07 m
    const Problem cmm = metricProblem(12, 1, 0, 7);
    // 700 is 7 × 100, where the right answer is 7 ÷ 100.
    QTest::newRow("cm to m: point the wrong way")
        << cmm << QStringList{"700"} << "metric_wrong_way_up"
        << "小さい単位を大きい単位になおすと、数は小さくなります。";
    // 0.7 is one place from 0.07.
    QTest::newRow("cm to m: one place") << cmm << QStringList{"0.7"} << "metric_power_of_ten"
                                        << "";
    QTest::newRow("cm to m: right") << cmm << QStringList{"0.07"} << ""
                                    << "";

    // 250 g from 0.25 kg
    const Problem kgg = metricProblem(13, 0, 2, 250);
    // 2.5 is two places from 250.
    QTest::newRow("kg to g: two places") << kgg << QStringList{"2.5"} << "metric_power_of_ten"
                                         << "小数点の位置が 2 けたずれています。";
    QTest::newRow("kg to g: no method") << kgg << QStringList{"251"} << ""
                                        << "";

    // 0.50 square m is 5000 square cm; with the length factor 100: 50
    const Problem m2 = metricProblem(14, 0, 3, 5000);
    // 0.5 × 100 = 50, where the area factor is 100 × 100 = 10000, giving 5000.
    QTest::newRow("m² to cm²: length factor")
        << m2 << QStringList{"50"} << "area_length_factor"
        << "面積は「たて×横」。長さの単位のかんけいを２回かけます。";
    // 0.5 ÷ 10000 = 0.00005, the area factor applied the wrong way.
    QTest::newRow("m² to cm²: point the wrong way")
        << m2 << QStringList{"0.00005"} << "metric_wrong_way_down"
        << "";
    QTest::newRow("m² to cm²: right") << m2 << QStringList{"5000"} << ""
                                      << "";
    // 5000 square cm is 0.5 square m; divided by 100 only: 50
    const Problem cm2 = metricProblem(14, 1, 5, 5000);
    // 5000 ÷ 100 = 50, where 5000 ÷ 10000 = 0.5.
    QTest::newRow("cm² to m²: length factor") << cm2 << QStringList{"50"} << "area_length_factor"
                                              << "";
    // 1 square m is 0.01 a; a pupil sees no side in "a": its relation is said
    const Problem ma = metricProblem(14, 5, 0, 1);
    // 1 m² is 0.01 a, so 0.1 is one place off. For this pair the unit relation is named instead of
    // a power-of-ten count.
    QTest::newRow("m² to a: one place")
        << ma << QStringList{"0.1"} << "unit_relation"
        << "1a＝100平方m。平方mをaになおすと、小数点は左へ 2 けたうつります。";
    // 1234567 square m is 1.234567 square km (held in double precision)
    const Problem km2 = metricProblem(14, 3, 6, 1234567);
    // 1234567 × 1000000 instead of ÷: the km to m area factor applied the wrong way.
    QTest::newRow("m² to km²: point the wrong way")
        << km2 << QStringList{"1234567000000"} << "metric_wrong_way_up"
        << "";
    // 1234567 ÷ 1000 (the length factor) = 1234.567.
    QTest::newRow("m² to km²: length factor")
        << km2 << QStringList{"1234.567"} << "area_length_factor"
        << "";
    QTest::newRow("m² to km²: right") << km2 << QStringList{"1.234567"} << ""
                                      << "";
    // Off by one in the tenth decimal place. This must be neither right nor any method's result,
    // so any comparison tolerance has to be narrower than that.
    QTest::newRow("m² to km²: near but not equal") << km2 << QStringList{"1.2345670001"} << ""
                                                   << "";

    // 0.003 cubic m is 3000 cubic cm; with the length factor 100: 0.3
    const Problem m3 = metricProblem(15, 10, 9, 3000);
    // 0.003 × 100 = 0.3, where the volume factor is 100 × 100 × 100.
    QTest::newRow("m³ to cm³: length factor")
        << m3 << QStringList{"0.3"} << "volume_length_factor"
        << "体積は「たて×横×高さ」。長さの単位のかんけいを３回かけます。";
    QTest::newRow("m³ to cm³: right") << m3 << QStringList{"3000"} << ""
                                      << "";
    // 1.5 L is 1500 mL; a litre is 10 cm each way, so the length factor is 10
    const Problem lml = metricProblem(15, 0, 5, 1500);
    // A pupil sees no side in a litre: the units' own relation is said.
    QTest::newRow("L to mL: two places")
        << lml << QStringList{"15"} << "unit_relation"
        << "1L＝1000mL。LをmLになおすと、小数点は右へ 3 けたうつります。";
    // 150 is one place from 1500. Like 15, it gets the unit relation rather than a place count.
    QTest::newRow("L to mL: one place") << lml << QStringList{"150"} << "unit_relation"
                                        << "";
    // 12.30 KL is 12.3 cubic m (same size, a text answer)
    const Problem same = metricProblem(15, 8, 9, 123);
    // 123 is 12.3 with the point moved one place. The expected line says the number stays the
    // same, since 1 kL is 1 m³.
    QTest::newRow("same size: one place") << same << QStringList{"123"} << "unit_relation"
                                          << "1kL＝1立方m。数はそのままです。";
    // 3 ha is 300 a: ha and a have no side to see, so the relation is said
    const Problem haa = metricProblem(14, 6, 6, 300);
    // 30 is one place from 300.
    QTest::newRow("ha to a: one place")
        << haa << QStringList{"30"} << "unit_relation"
        << "1ha＝100a。haをaになおすと、小数点は右へ 2 けたうつります。";
    QTest::newRow("ha to a: three places") << haa << QStringList{"3000"} << "unit_relation"
                                           << "";
    // 0.03 is 3 ÷ 100, the relation applied the wrong way.
    QTest::newRow("ha to a: point the wrong way")
        << haa << QStringList{"0.03"} << "metric_wrong_way_down"
        << "";
    QTest::newRow("ha to a: right") << haa << QStringList{"300"} << ""
                                    << "";
    QTest::newRow("ha to a: no method") << haa << QStringList{"301"} << ""
                                        << "";
    // 2.5 kL is 2500 L
    const Problem kll = metricProblem(15, 2, 5, 2500);
    // 250 is one place from 2500.
    QTest::newRow("kL to L: one place")
        << kll << QStringList{"250"} << "unit_relation"
        << "1kL＝1000L。kLをLになおすと、小数点は右へ 3 けたうつります。";
    QTest::newRow("kL to L: right") << kll << QStringList{"2500"} << ""
                                    << "";
    QTest::newRow("same size: right") << same << QStringList{"12.3"} << ""
                                      << "";
    // 12.30 has the same value as 12.3.
    QTest::newRow("same size: right, as held") << same << QStringList{"12.30"} << ""
                                               << "";
}

// An empty id means the row expects no diagnosis. On failure, the message shows the id that was
// found. Otherwise the id must match, and the line must be filled with no '%' left in it, meaning
// no placeholder was left unfilled.
void TstDiagnosis::methods() {
    QFETCH(Problem, problem);
    QFETCH(QStringList, answer);
    QFETCH(QString, id);
    QFETCH(QString, line);

    const auto found = diagnosis::diagnose(problem, answer);
    if (id.isEmpty()) {
        QVERIFY2(!found, qPrintable(found ? found->id : QString()));
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->id, id);
    QVERIFY(!found->line.isEmpty());
    QVERIFY(!found->line.contains(QLatin1Char('%')));
    if (!line.isEmpty())
        QCOMPARE(found->line, line);
}

// For every fraction and three-term topic, each line of its kind's problem file is built into a
// problem and given right-valued answers that must draw no line. The file must hold at least
// kPoolSize lines, since at() is read up to that index.
void TstDiagnosis::rightAnswersOfEveryShippedFractionProblem() {
    int lines = 0;
    const std::vector<int> fractionTopics = topicsOf({Family::Fraction, Family::ThreeTerm});
    QVERIFY(!fractionTopics.empty());
    for (int topic : fractionTopics) {
        const int kind = fractions::kind_of_topic(topic);
        // A kind of 0 marks a topic with no fraction kind, which would have no problem file to
        // load.
        QVERIFY2(kind != 0, qPrintable(QString::number(topic)));
        const auto file = fractions::load_problem_lines(dataDir() + QStringLiteral("/problems/") +
                                                        fractions::problem_file_for_kind(kind));
        QCOMPARE(file.status, fractions::LoadStatus::Ok);
        for (int i = 0; i < fractions::kPoolSize; ++i) {
            const fractions::Fields f = fractions::read_fields(file.lines.at(i));
            const Problem p = fractions::fraction_problem(topic, f);
            const int w = f[6];
            const int d = f[7];
            const int n = f[8];
            // Zero fields become empty boxes, the way the stored answer is shown. 1 1/5 gives
            // {"1", "5", "1"}.
            QList<QStringList> rightValued = {boxes(w == 0 ? QString() : QString::number(w),
                                                    d == 0 ? QString() : QString::number(d),
                                                    n == 0 ? QString() : QString::number(n))};
            // Only answers with a fraction part have unreduced and improper forms. For 1 1/5 these
            // are {"1", "10", "2"} and {"", "5", "6"}.
            if (d != 0) {
                rightValued << boxes(QString::number(w), QString::number(2 * d),
                                     QString::number(2 * n)) // unreduced
                            << boxes("", QString::number(d),
                                     QString::number(w * d + n)); // improper
            }
            for (const QStringList& a : rightValued) {
                const auto found = diagnosis::diagnose(p, a);
                QVERIFY2(!found, qPrintable(QStringLiteral("topic %1 line %2 %3: %4")
                                                .arg(topic)
                                                .arg(i + 1)
                                                .arg(a.join(QLatin1Char('|')),
                                                     found ? found->id : QString())));
            }
            // Counts lines checked, so the final comparison shows no topic stopped short of the
            // pool.
            ++lines;
        }
    }
    // Every line of every topic's set was gone through.
    QCOMPARE(lines, static_cast<int>(fractionTopics.size()) * fractions::kPoolSize);
}

// For each metric topic, every kumi and keta pair that has a size class is checked at both ends of
// its range, lo × step and hi × step. The answer text must be right and must draw no line, with or
// without a leading zero, while ten times it must draw one.
void TstDiagnosis::rightAnswersOfEveryMetricSize() {
    const std::vector<int> unitTopics = topicsOf({Family::Metric});
    QVERIFY(!unitTopics.empty());
    for (int topic : unitTopics) {
        const metric::Generator* g = metric::generator_of_topic(topic);
        QVERIFY(g != nullptr);
        for (int kumi = 0; kumi < g->kumiCount; ++kumi)
            for (int keta = 0; keta < g->ketaCount; ++keta) {
                const metric::SizeClass* c =
                    metric::size_class(g->pairs.at(static_cast<std::size_t>(kumi)), keta);
                // A null size class means this kumi and keta pair has no sizes, so there is
                // nothing to build.
                if (c == nullptr)
                    continue;
                for (long long n : {static_cast<long long>(c->lo) * c->step,
                                    static_cast<long long>(c->hi) * c->step}) {
                    const auto p = metric::unit_problem(topic, kumi, keta, n);
                    QVERIFY(p);
                    QVERIFY(p->as<MetricProblem>() != nullptr);
                    const QString right = metric::answer_text(*p->as<MetricProblem>());
                    QVERIFY(is_right(*p, {right}));
                    for (const QString& typed : {right, QStringLiteral("0") + right}) {
                        const auto found = diagnosis::diagnose(*p, {typed});
                        QVERIFY2(!found, qPrintable(QStringLiteral("topic %1 kumi %2 keta %3 n %4")
                                                        .arg(topic)
                                                        .arg(kumi)
                                                        .arg(keta)
                                                        .arg(n)));
                    }
                    // Ten times the answer is always some power of ten away.
                    const auto tenTimes = diagnosis::diagnose(*p, {right + QStringLiteral("0")});
                    // "0.07" with a zero appended reads 0.070, the same value. Only whole-number
                    // answers are expected to draw a line when a zero is appended, as 250 does
                    // when it becomes 2500.
                    if (right.contains(QLatin1Char('.')))
                        continue; // appending a zero to a decimal changes nothing
                    QVERIFY(tenTimes);
                }
            }
    }
}

// Every pair a, b from 1 to 10 is put through hi::reduce, and each of the 5 × 10 values of k and d
// builds a problem whose right pair, typed back, must draw no line. That is 100 × 50 = 5000
// problems.
void TstDiagnosis::rightAnswersOfEveryRatio() {
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b) {
            int x = a;
            int y = b;
            hi::reduce(x, y);
            for (int k = 0; k <= 4; ++k)
                for (int d = 0; d <= 9; ++d) {
                    const Problem p = ratio(x, y, k, d);
                    QVERIFY(!diagnosis::diagnose(p, {QString::number(x), QString::number(y)}));
                }
        }
}

// Method ids must be unique. Each method needs a non-empty line, at least one topic and a
// wrongAnswers entry that is set.
void TstDiagnosis::tableRowsAreWellFormed() {
    QSet<QString> ids;
    QSet<QString> teacherNames;
    for (const diagnosis::Method& m : diagnosis::methods()) {
        QVERIFY2(!ids.contains(m.id), qPrintable(m.id));
        ids.insert(m.id);
        QVERIFY(!m.line.isEmpty());
        QVERIFY(!m.topics.isEmpty());
        QVERIFY(m.wrongAnswers);
        // The class overview lists a learner's methods by these names in one
        // narrow column, split by "、": each tells its method apart, short,
        // without the separator.
        QVERIFY2(!m.teacher.isEmpty() && m.teacher.size() <= 12, qPrintable(m.id));
        QVERIFY2(!m.teacher.contains(QStringLiteral("、")), qPrintable(m.id));
        QVERIFY2(!teacherNames.contains(m.teacher), qPrintable(m.id));
        teacherNames.insert(m.teacher);
    }
}

// The one step that would have been right, and the right answer, worked out
// here by hand.
void TstDiagnosis::workedSteps_data() {
    // Each row gives a problem and the text of its worked step, which step_text must reproduce
    // exactly.
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("text");
    QTest::newRow("÷ fraction: the reciprocal")
        << fraction(7, {0, 5, 2, 0, 4, 3, 0, 15, 8, 0, 0}) << "2/5 ÷ 3/4 ＝ 2/5 × 4/3 ＝ 8/15";
    QTest::newRow("× whole: into the numerator")
        << fraction(1, {0, 5, 2, 0, 0, 3, 1, 5, 1, 0, 0}) << "2/5 × 3 ＝ (2×3)/5 ＝ 1と1/5";
    QTest::newRow("÷ whole: into the denominator")
        << fraction(5, {0, 5, 4, 0, 0, 2, 0, 5, 2, 0, 2}) << "4/5 ÷ 2 ＝ 4/(5×2) ＝ 2/5";
    QTest::newRow("mixed ÷ whole: improper first")
        << fraction(6, {7, 2, 1, 0, 0, 3, 2, 2, 1, 0, 0}) << "7と1/2 ÷ 3 ＝ 15/(2×3) ＝ 2と1/2";
    QTest::newRow("mixed × mixed: improper fractions")
        << fraction(4, {2, 3, 1, 1, 2, 1, 3, 2, 1, 0, 0})
        << "2と1/3 × 1と1/2 ＝ 7/3 × 3/2 ＝ 3と1/2";
    QTest::newRow("mixed ÷ mixed: the reciprocal")
        << fraction(8, {1, 2, 1, 2, 4, 1, 0, 3, 2, 0, 0}) << "1と1/2 ÷ 2と1/4 ＝ 3/2 × 4/9 ＝ 2/3";
    QTest::newRow("× fraction: numerators and denominators")
        << fraction(3, {0, 3, 2, 0, 4, 3, 0, 2, 1, 0, 0}) << "2/3 × 3/4 ＝ (2×3)/(3×4) ＝ 1/2";
    QTest::newRow("3 terms: × before ＋") << fraction(10, {2, 1, 3, 1, 4, 3, 0, 4, 3, 0, 2})
                                          << "1/2 ＋ 1/3 × 3/4 ＝ 1/2 ＋ 1/4 ＝ 3/4";
    QTest::newRow("3 terms: ÷ before －") << fraction(10, {4, 3, 3, 1, 3, 2, 0, 4, 1, 1, 3})
                                          << "3/4 － 1/3 ÷ 2/3 ＝ 3/4 － 1/2 ＝ 1/4";
    QTest::newRow("3 terms: every ÷ by the reciprocal")
        << fraction(9, {3, 2, 5, 4, 7, 3, 1, 45, 11, 2, 3})
        << "2/3 × 4/5 ÷ 3/7 ＝ 2/3 × 4/5 × 7/3 ＝ 1と11/45";
    QTest::newRow("ratio") << ratio(2, 3, 1, 5) << "12：18 ＝ 12÷6：18÷6 ＝ 2：3";
    QTest::newRow("ratio of decimals")
        << ratio(2, 3, 0, 2) << "0.6：0.9 ＝ 6：9 ＝ 6÷3：9÷3 ＝ 2：3";
    QTest::newRow("m to cm") << metricProblem(12, 0, 0, 5) << "1m＝100cm だから 0.05m＝5cm";
    QTest::newRow("cm to m") << metricProblem(12, 1, 0, 7) << "1m＝100cm だから 7cm＝0.07m";
    QTest::newRow("ha to a") << metricProblem(14, 6, 6, 300)
                             << "1ha＝100a だから 3.0ha＝300a"; // as the problem shows it
    QTest::newRow("kL to L") << metricProblem(15, 2, 5, 2500) << "1kL＝1000L だから 2.5kL＝2500L";
}

// worked_step depends only on the problem, not on any answer. step_text joins its pieces into the
// one line compared here.
void TstDiagnosis::workedSteps() {
    QFETCH(Problem, problem);
    QFETCH(QString, text);
    QCOMPARE(step_text(diagnosis::worked_step(problem)), text);
}

// A fraction screen draws the step's fractions stacked: the pieces carry the
// whole part, numerator and denominator apart, and a diagnosis brings them.
void TstDiagnosis::fractionStepsInStackedPieces() {
    // 7 1/2 ÷ 3 answered 7 1/2 draws whole_divide_both. Its step carries seven pieces, and the
    // checked indices 0, 1, 4 and 6 match the first term, the ÷ sign, 15/(2×3) and the answer 2
    // 1/2 of this problem's worked-step text.
    const Problem p = fraction(6, {7, 2, 1, 0, 0, 3, 2, 2, 1, 0, 0}); // 7 1/2 ÷ 3
    const auto found = diagnosis::diagnose(p, boxes("7", "2", "1"));
    QVERIFY(found);
    const Step& s = found->step;
    QCOMPARE(s.size(), 7);
    // A piece's fields are, in order, a sign, whole part, numerator and denominator. An empty
    // QString marks an unused field.
    QCOMPARE(s.at(0), (StepPart{QString(), "7", "1", "2"}));
    QCOMPARE(s.at(1), (StepPart{"÷", QString(), QString(), QString()}));
    QCOMPARE(s.at(4), (StepPart{QString(), QString(), "15", "2×3"}));
    QCOMPARE(s.at(6), (StepPart{QString(), "2", "1", "2"}));
    // No line, no step.
    QVERIFY(!diagnosis::diagnose(p, boxes("2", "2", "1")));
}

// Every method's general line must be non-empty and free of '%'. A method whose line has no '%'
// must have that same line as its general line. An unknown id yields an empty QString rather than
// a failure.
void TstDiagnosis::generalLinesHoldNoParticulars() {
    for (const diagnosis::Method& m : diagnosis::methods()) {
        const QString g = diagnosis::general_line(m.id);
        QVERIFY2(!g.isEmpty(), qPrintable(m.id));
        QVERIFY2(!g.contains(QLatin1Char('%')), qPrintable(m.id));
        // A fixed line is the general line itself.
        if (!m.line.contains(QLatin1Char('%')))
            QCOMPARE(g, m.line);
    }
    QCOMPARE(diagnosis::general_line(QStringLiteral("no_such_method")), QString());
}

// The drill reads a problem line's fixed columns only: what a teacher's
// file holds after them leaves the problem what it is.
void TstDiagnosis::fractionLineReadToItsColumns_data() {
    // Each row is text appended after the fixed columns of a problem line: blanks or a note.
    QTest::addColumn<QString>("after");
    QTest::newRow("a blank") << " ";
    QTest::newRow("blanks") << "      ";
    QTest::newRow("a note") << "   よくできる問題";
}
// problem_from_code must accept the line with anything after its columns. problem_code must give
// back the columns alone, which shows the tail was ignored.
void TstDiagnosis::fractionLineReadToItsColumns() {
    QFETCH(QString, after);
    const QString line = QStringLiteral(" 0  5  2  0  4  3  0 15  8  0  0"); // 2/5 ÷ 3/4
    const auto p = problem_from_code(7, line + after);
    QVERIFY(p.has_value());
    QCOMPARE(problem_code(*p), line);
    // 2/5 × 3/4 = 6/20 = 3/10: the divisor not turned over.
    const auto f =
        diagnosis::diagnose(*p, QStringList{QString(), QStringLiteral("10"), QStringLiteral("3")});
    QVERIFY(f.has_value());
    QCOMPARE(f->id, QStringLiteral("no_flip"));
}

// Builds the test program's main for TstDiagnosis. The .moc include after it supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
M6_TEST_APPLESS_MAIN(TstDiagnosis)
#include "tst_diagnosis.moc"
