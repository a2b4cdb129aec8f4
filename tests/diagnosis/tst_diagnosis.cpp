// The diagnosis of wrong answers: for each wrong method, problems answered
// the way that method goes get its line; other wrong answers and every right
// answer get none. The wrong answers are worked out here by hand or with the
// small exact arithmetic below, apart from the code under test.

#include "diagnosis/diagnosis.h"
#include "diagnosis/problem.h"
#include "fractions/problemset.h"
#include "metric/engine.h"
#include "typed/hi.h"

#include <QTest>

#include <initializer_list>
#include <numeric>

using namespace m6;
using diagnosis::Problem;

Q_DECLARE_METATYPE(m6::diagnosis::Problem)

namespace {

fractions::Fields fields(std::initializer_list<int> values) {
    fractions::Fields f{};
    int i = 0;
    for (int v : values)
        f[static_cast<std::size_t>(i++)] = static_cast<qint16>(v);
    return f;
}

Problem fraction(int topic, std::initializer_list<int> values) {
    return diagnosis::fraction_problem(topic, fields(values));
}

// The boxes a pupil fills for num/den written in lowest terms as a mixed
// number (an empty whole-part box below 1).
QStringList mixed(long long num, long long den) {
    const long long g = std::gcd(num, den);
    num /= g;
    den /= g;
    const long long w = num / den;
    const long long r = num % den;
    if (r == 0)
        return {QString::number(w), QString(), QString()};
    return {w == 0 ? QString() : QString::number(w), QString::number(den), QString::number(r)};
}

// The boxes exactly as written: whole part, denominator, numerator.
QStringList boxes(const QString& whole, const QString& den, const QString& num) {
    return {whole, den, num};
}

Problem ratio(int kotae1, int kotae2, int k, int d) {
    return diagnosis::ratio_problem(
        hi::Problem{kotae1, kotae2, hi::mondai_text(kotae1, kotae2, k, d)});
}

Problem metricProblem(int topic, int kumi, int keta, long long n) {
    const auto p = diagnosis::metric_problem(topic, kumi, keta, n);
    if (!p)
        qFatal("no such metric problem: topic %d kumi %d keta %d", topic, kumi, keta);
    return *p;
}

QString dataDir() {
    return QStringLiteral(M6_SOURCE_DATA_DIR);
}

} // namespace

class TstDiagnosis : public QObject {
    Q_OBJECT
private slots:
    void methods_data();
    void methods();
    void rightAnswersOfEveryShippedFractionProblem();
    void rightAnswersOfEveryMetricSize();
    void rightAnswersOfEveryRatio();
    void tableRowsAreWellFormed();
    void fractionLineReadToItsColumns_data();
    void fractionLineReadToItsColumns();
};

void TstDiagnosis::methods_data() {
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QString>("id");   // "" when no line is to appear
    QTest::addColumn<QString>("line"); // checked when not empty

    // 2/5 ÷ 3/4 = 8/15 (topic 7, proper ÷ proper)
    const Problem div = fraction(7, {0, 5, 2, 0, 4, 3, 0, 15, 8, 0, 0});
    QTest::newRow("÷: not turned over") << div << mixed(2 * 3, 5 * 4) << "no_flip"
                                        << "÷分数は、わる数の分母と分子を入れかえてかけるよ。";
    QTest::newRow("÷: not turned over, unreduced") << div << boxes("", "20", "6") << "no_flip"
                                                   << "";
    QTest::newRow("÷: first fraction turned over") << div << mixed(5 * 3, 2 * 4) << "flipped_first"
                                                   << "";
    QTest::newRow("÷: right") << div << boxes("", "15", "8") << ""
                              << "";
    QTest::newRow("÷: right value, unreduced") << div << boxes("", "30", "16") << ""
                                               << "";
    QTest::newRow("÷: right value, improper") << div << boxes("0", "15", "8") << ""
                                              << "";
    QTest::newRow("÷: no method") << div << boxes("", "7", "2") << ""
                                  << "";
    QTest::newRow("÷: empty boxes") << div << boxes("", "", "") << ""
                                    << "";

    // 1 1/2 ÷ 2 1/4 = 2/3 (topic 8, mixed ÷ mixed)
    const Problem mdiv = fraction(8, {1, 2, 1, 2, 4, 1, 0, 3, 2, 0, 0});
    // 1 ÷ 2 and 1/2 ÷ 1/4: 1/2 + 2 = 5/2
    QTest::newRow("mixed ÷: parts apart") << mdiv << mixed(1 + 2 * 2, 2) << "mixed_separately"
                                          << "帯分数は、仮分数になおしてから計算しよう。";
    QTest::newRow("mixed ÷: not turned over") << mdiv << mixed(3 * 9, 2 * 4) << "no_flip"
                                              << "";
    QTest::newRow("mixed ÷: right") << mdiv << boxes("", "3", "2") << ""
                                    << "";

    // 2 1/3 × 1 1/2 = 3 1/2 (topic 4, mixed × mixed)
    const Problem mtimes = fraction(4, {2, 3, 1, 1, 2, 1, 3, 2, 1, 0, 0});
    QTest::newRow("mixed ×: parts apart") << mtimes << mixed(2 * 1 * 6 + 1, 6) << "mixed_separately"
                                          << "";
    QTest::newRow("mixed ×: divided") << mtimes << mixed(7 * 2, 3 * 3) << "inverse_operation"
                                      << "かけ算とわり算を、取りちがえていないかな。";
    QTest::newRow("mixed ×: right") << mtimes << boxes("3", "2", "1") << ""
                                    << "";
    QTest::newRow("mixed ×: right, improper") << mtimes << boxes("", "2", "7") << ""
                                              << "";

    // 2/5 × 3 = 1 1/5 (topic 1, proper × whole)
    const Problem ptw = fraction(1, {0, 5, 2, 0, 0, 3, 1, 5, 1, 0, 0});
    QTest::newRow("× whole: both parts") << ptw << boxes("", "15", "6") << "whole_times_both"
                                         << "整数をかけるときは、分子にだけかけるよ。";
    QTest::newRow("× whole: divided") << ptw << mixed(2, 5 * 3) << "inverse_operation"
                                      << "";
    QTest::newRow("× whole: right") << ptw << boxes("1", "5", "1") << ""
                                    << "";
    QTest::newRow("× whole: right, improper") << ptw << boxes("", "5", "6") << ""
                                              << "";
    QTest::newRow("× whole: no method") << ptw << boxes("1", "5", "2") << ""
                                        << "";

    // 1 1/4 × 3 = 3 3/4 (topic 2, mixed × whole)
    const Problem mtw = fraction(2, {1, 4, 1, 0, 0, 3, 3, 4, 3, 0, 0});
    QTest::newRow("mixed × whole: whole part only")
        << mtw << mixed(1 * 3 * 4 + 1, 4) << "mixed_separately"
        << "";
    QTest::newRow("mixed × whole: both parts") << mtw << boxes("1", "12", "3") << "whole_times_both"
                                               << "";
    QTest::newRow("mixed × whole: right") << mtw << boxes("3", "4", "3") << ""
                                          << "";

    // 4/5 ÷ 2 = 2/5 (topic 5, proper ÷ whole)
    const Problem pdw = fraction(5, {0, 5, 4, 0, 0, 2, 0, 5, 2, 0, 2});
    QTest::newRow("÷ whole: both parts") << pdw << boxes("", "5", "4") << "whole_divide_both"
                                         << "整数でわるときは、分母にその整数をかけるよ。";
    QTest::newRow("÷ whole: multiplied") << pdw << mixed(4 * 2, 5) << "inverse_operation"
                                         << "";
    QTest::newRow("÷ whole: right") << pdw << boxes("", "5", "2") << ""
                                    << "";
    QTest::newRow("÷ whole: right, unreduced") << pdw << boxes("", "10", "4") << ""
                                               << "";

    // 2 2/3 ÷ 4 = 2/3 (topic 6, mixed ÷ whole)
    const Problem mdw = fraction(6, {2, 3, 2, 0, 0, 4, 0, 3, 2, 0, 0});
    // 2 ÷ 4 and 2/3 kept: 1/2 + 2/3
    QTest::newRow("mixed ÷ whole: whole part only") << mdw << mixed(3 + 4, 6) << "mixed_separately"
                                                    << "";
    QTest::newRow("mixed ÷ whole: both parts") << mdw << boxes("2", "3", "2") << "whole_divide_both"
                                               << "";
    QTest::newRow("mixed ÷ whole: right") << mdw << boxes("", "3", "2") << ""
                                          << "";

    // 2/3 × 3/4 = 1/2 (topic 3, proper × proper)
    const Problem ptp = fraction(3, {0, 3, 2, 0, 4, 3, 0, 2, 1, 0, 0});
    QTest::newRow("×: divided") << ptp << mixed(2 * 4, 3 * 3) << "inverse_operation"
                                << "";
    QTest::newRow("×: no method") << ptp << mixed(2 + 3, 3 + 4) << ""
                                  << "";

    // 2/3 × 4/5 ÷ 3/7 = 1 11/45 (topic 9)
    const Problem three = fraction(9, {3, 2, 5, 4, 7, 3, 1, 45, 11, 2, 3});
    QTest::newRow("3 terms: not turned over") << three << mixed(2 * 4 * 3, 3 * 5 * 7) << "no_flip"
                                              << "";
    QTest::newRow("3 terms: × as ÷") << three << mixed(2 * 5 * 7, 3 * 4 * 3) << "inverse_operation"
                                     << "";
    QTest::newRow("3 terms: right") << three << boxes("1", "45", "11") << ""
                                    << "";

    // 1/2 + 1/3 × 3/4 = 3/4 (topic 10)
    const Problem plus = fraction(10, {2, 1, 3, 1, 4, 3, 0, 4, 3, 0, 2});
    // (1/2 + 1/3) × 3/4 = 5/6 × 3/4
    QTest::newRow("3 terms: from the left") << plus << mixed(5 * 3, 6 * 4) << "left_to_right"
                                            << "×と÷は、＋と－より先に計算するよ。";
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
    QTest::newRow("3 terms −: right") << minus << boxes("", "4", "1") << ""
                                      << "";

    // 12 : 18 is 2 : 3
    const Problem r = ratio(2, 3, 1, 5);
    QTest::newRow("ratio: by 2 only") << r << QStringList{"6", "9"} << "ratio_not_greatest"
                                      << "6 と 9 は、まだ 3 でわれるよ。";
    QTest::newRow("ratio: by 3 only") << r << QStringList{"4", "6"} << "ratio_not_greatest"
                                      << "4 と 6 は、まだ 2 でわれるよ。";
    QTest::newRow("ratio: not divided") << r << QStringList{"12", "18"} << "ratio_not_greatest"
                                        << "12 と 18 は、まだ 6 でわれるよ。";
    QTest::newRow("ratio: first term only")
        << r << QStringList{"2", "18"} << "ratio_one_term"
        << "比をかんたんにするときは、両方の数を同じ数でわるよ。";
    QTest::newRow("ratio: second term only") << r << QStringList{"12", "9"} << "ratio_one_term"
                                             << "";
    QTest::newRow("ratio: right") << r << QStringList{"2", "3"} << ""
                                  << "";
    QTest::newRow("ratio: right, leading zero") << r << QStringList{"02", "3"} << ""
                                                << "";
    QTest::newRow("ratio: turned round") << r << QStringList{"3", "2"} << ""
                                         << "";
    QTest::newRow("ratio: no method") << r << QStringList{"5", "7"} << ""
                                      << "";
    // 0.6 : 0.9 is 2 : 3; as whole numbers 6 : 9
    const Problem rd = ratio(2, 3, 0, 2);
    QTest::newRow("ratio of decimals: tenths")
        << rd << QStringList{"6", "9"} << "ratio_not_greatest"
        << "6 と 9 は、まだ 3 でわれるよ。";

    // 0.05 m is 5 cm (length, m to cm)
    const Problem mcm = metricProblem(12, 0, 0, 5);
    QTest::newRow("m to cm: point the wrong way")
        << mcm << QStringList{"0.0005"} << "metric_wrong_way_down"
        << "大きい単位を小さい単位になおすと、数は大きくなるよ。";
    QTest::newRow("m to cm: ×10") << mcm << QStringList{"0.5"} << "metric_power_of_ten"
                                  << "小数点の位置が 1 けたずれているよ。";
    QTest::newRow("m to cm: ×1000") << mcm << QStringList{"50"} << "metric_power_of_ten"
                                    << "小数点の位置が 1 けたずれているよ。";
    QTest::newRow("m to cm: two places") << mcm << QStringList{"500"} << "metric_power_of_ten"
                                         << "小数点の位置が 2 けたずれているよ。";
    QTest::newRow("m to cm: right") << mcm << QStringList{"5.0"} << ""
                                    << "";
    QTest::newRow("m to cm: right, leading zero") << mcm << QStringList{"05"} << ""
                                                  << "";
    QTest::newRow("m to cm: no method") << mcm << QStringList{"6"} << ""
                                        << "";
    QTest::newRow("m to cm: empty") << mcm << QStringList{""} << ""
                                    << "";

    // 7 cm is 0.07 m
    const Problem cmm = metricProblem(12, 1, 0, 7);
    QTest::newRow("cm to m: point the wrong way")
        << cmm << QStringList{"700"} << "metric_wrong_way_up"
        << "小さい単位を大きい単位になおすと、数は小さくなるよ。";
    QTest::newRow("cm to m: one place") << cmm << QStringList{"0.7"} << "metric_power_of_ten"
                                        << "";
    QTest::newRow("cm to m: right") << cmm << QStringList{"0.07"} << ""
                                    << "";

    // 250 g from 0.25 kg
    const Problem kgg = metricProblem(13, 0, 2, 250);
    QTest::newRow("kg to g: two places") << kgg << QStringList{"2.5"} << "metric_power_of_ten"
                                         << "小数点の位置が 2 けたずれているよ。";
    QTest::newRow("kg to g: no method") << kgg << QStringList{"251"} << ""
                                        << "";

    // 0.50 square m is 5000 square cm; with the length factor 100: 50
    const Problem m2 = metricProblem(14, 0, 3, 5000);
    QTest::newRow("m² to cm²: length factor")
        << m2 << QStringList{"50"} << "area_length_factor"
        << "広さは「たて×横」。長さの単位のかんけいを２回かけるよ。";
    QTest::newRow("m² to cm²: point the wrong way")
        << m2 << QStringList{"0.00005"} << "metric_wrong_way_down"
        << "";
    QTest::newRow("m² to cm²: right") << m2 << QStringList{"5000"} << ""
                                      << "";
    // 5000 square cm is 0.5 square m; divided by 100 only: 50
    const Problem cm2 = metricProblem(14, 1, 5, 5000);
    QTest::newRow("cm² to m²: length factor") << cm2 << QStringList{"50"} << "area_length_factor"
                                              << "";
    // 1 square m is 0.01 a; a is 10 m by 10 m, so the length factor is 10
    const Problem ma = metricProblem(14, 5, 0, 1);
    QTest::newRow("m² to a: length factor") << ma << QStringList{"0.1"} << "area_length_factor"
                                            << "";
    // 1234567 square m is 1.234567 square km (held in double precision)
    const Problem km2 = metricProblem(14, 3, 6, 1234567);
    QTest::newRow("m² to km²: point the wrong way")
        << km2 << QStringList{"1234567000000"} << "metric_wrong_way_up"
        << "";
    QTest::newRow("m² to km²: length factor")
        << km2 << QStringList{"1234.567"} << "area_length_factor"
        << "";
    QTest::newRow("m² to km²: right") << km2 << QStringList{"1.234567"} << ""
                                      << "";
    QTest::newRow("m² to km²: near but not equal") << km2 << QStringList{"1.2345670001"} << ""
                                                   << "";

    // 0.003 cubic m is 3000 cubic cm; with the length factor 100: 0.3
    const Problem m3 = metricProblem(15, 10, 9, 3000);
    QTest::newRow("m³ to cm³: length factor")
        << m3 << QStringList{"0.3"} << "volume_length_factor"
        << "かさは「たて×横×高さ」。長さの単位のかんけいを３回かけるよ。";
    QTest::newRow("m³ to cm³: right") << m3 << QStringList{"3000"} << ""
                                      << "";
    // 1.5 L is 1500 mL; a litre is 10 cm each way, so the length factor is 10
    const Problem lml = metricProblem(15, 0, 5, 1500);
    QTest::newRow("L to mL: length factor") << lml << QStringList{"15"} << "volume_length_factor"
                                            << "";
    QTest::newRow("L to mL: one place") << lml << QStringList{"150"} << "metric_power_of_ten"
                                        << "";
    // 12.30 KL is 12.3 cubic m (same size, a text answer)
    const Problem same = metricProblem(15, 8, 9, 123);
    QTest::newRow("same size: one place") << same << QStringList{"123"} << "metric_power_of_ten"
                                          << "小数点の位置が 1 けたずれているよ。";
    QTest::newRow("same size: right") << same << QStringList{"12.3"} << ""
                                      << "";
    QTest::newRow("same size: right, as held") << same << QStringList{"12.30"} << ""
                                               << "";
}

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

void TstDiagnosis::rightAnswersOfEveryShippedFractionProblem() {
    int lines = 0;
    for (int topic = 1; topic <= 10; ++topic) {
        const int kind = topic + 11;
        const auto file = fractions::load_problem_lines(dataDir() + QStringLiteral("/problems/") +
                                                        fractions::problem_file_for_kind(kind));
        QCOMPARE(file.status, fractions::LoadStatus::Ok);
        for (int i = 0; i < fractions::kPoolSize; ++i) {
            const fractions::Fields f = fractions::read_fields(file.lines.at(i));
            const Problem p = diagnosis::fraction_problem(topic, f);
            const int w = f[6];
            const int d = f[7];
            const int n = f[8];
            QList<QStringList> rightValued = {boxes(w == 0 ? QString() : QString::number(w),
                                                    d == 0 ? QString() : QString::number(d),
                                                    n == 0 ? QString() : QString::number(n))};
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
            ++lines;
        }
    }
    QCOMPARE(lines, 200);
}

void TstDiagnosis::rightAnswersOfEveryMetricSize() {
    for (int topic = 12; topic <= 15; ++topic) {
        const metric::Generator* g = metric::generator_for(topic - 1);
        QVERIFY(g != nullptr);
        for (int kumi = 0; kumi < g->kumiCount; ++kumi)
            for (int keta = 0; keta < g->ketaCount; ++keta) {
                const metric::SizeClass* c =
                    metric::size_class(g->pairs.at(static_cast<std::size_t>(kumi)), keta);
                if (c == nullptr)
                    continue;
                for (long long n : {static_cast<long long>(c->lo) * c->step,
                                    static_cast<long long>(c->hi) * c->step}) {
                    const auto p = diagnosis::metric_problem(topic, kumi, keta, n);
                    QVERIFY(p);
                    const QString right = metric::answer_text(p->metric);
                    QVERIFY(diagnosis::is_right(*p, {right}));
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
                    if (right.contains(QLatin1Char('.')))
                        continue; // appending a zero to a decimal changes nothing
                    QVERIFY(tenTimes);
                }
            }
    }
}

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

// The drill reads a problem line's fixed columns only: what a teacher's
// file holds after them leaves the problem what it is.
void TstDiagnosis::fractionLineReadToItsColumns_data() {
    QTest::addColumn<QString>("after");
    QTest::newRow("a blank") << " ";
    QTest::newRow("blanks") << "      ";
    QTest::newRow("a note") << "   よくできる問題";
}
void TstDiagnosis::fractionLineReadToItsColumns() {
    QFETCH(QString, after);
    const QString line = QStringLiteral(" 0  5  2  0  4  3  0 15  8  0  0"); // 2/5 ÷ 3/4
    const auto p = diagnosis::problem_from_code(7, line + after);
    QVERIFY(p.has_value());
    QCOMPARE(diagnosis::problem_code(*p), line);
    // 2/5 × 3/4 = 6/20 = 3/10: the divisor not turned over.
    const auto f =
        diagnosis::diagnose(*p, QStringList{QString(), QStringLiteral("10"), QStringLiteral("3")});
    QVERIFY(f.has_value());
    QCOMPARE(f->id, QStringLiteral("no_flip"));
}

QTEST_APPLESS_MAIN(TstDiagnosis)
#include "tst_diagnosis.moc"
