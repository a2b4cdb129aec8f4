/*
 * Keeps a table from menu topic number to generator function, and gives each unit topic its rules.
 * The rules judge a typed answer, read a problem back from its code "kumi keta n", and draw a new
 * problem. unit_problem() checks that a pair, size class and count are ones the generator itself
 * could draw, then builds the problem.
 */
#include "metric/topics.h"

#include "problem/rules.h"
#include "shell/screens.h"
#include "shell/topics.h"

#include <QHash>
#include <QStringList>

namespace m6::metric {

namespace {

// A function-local static, so the map exists at first use whatever the order of static
// initialization.
QHash<int, UnitTable>& tables() {
    static QHash<int, UnitTable> byTopic;
    return byTopic;
}

// Empty or non-numeric text, or a number outside long long, gives nullopt.
std::optional<long long> whole(const QString& text) {
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

} // namespace

const Generator* generator_of_topic(int topic) {
    // Unknown topics map to nullptr. Calling table() builds that generator the first time.
    const UnitTable table = tables().value(topic, nullptr);
    return table != nullptr ? &table() : nullptr;
}

std::optional<m6::Problem> unit_problem(int topic, int kumi, int keta, long long n) {
    const Generator* g = generator_of_topic(topic);
    if (g == nullptr || kumi < 0 || kumi >= static_cast<int>(g->pairs.size()) || keta < 0 ||
        keta >= g->ketaCount)
        return std::nullopt;
    const SizeClass* c = size_class(g->pairs[static_cast<std::size_t>(kumi)], keta);
    // n must be a multiple of step with n / step in lo..hi. With step 10 and lo..hi 1..9, n = 40
    // passes, 45 fails on the remainder and 100 fails because 10 > 9.
    if (c == nullptr || n % c->step != 0 || n / c->step < c->lo || n / c->step > c->hi)
        return std::nullopt;
    return m6::Problem{topic, make_problem(*g, kumi, keta, n)};
}

void add_unit_topic(int number, const QString& title, const QString& shortTitle, UnitTable table) {
    add_topic(Topic{number, title, shortTitle, screens::frmmetoru});
    tables().insert(number, table);
    ProblemRules rules;
    rules.topic = number;
    rules.family = Family::Metric;
    // Only the first answer value is judged. A problem of another kind is judged wrong.
    rules.judge = [](const m6::Problem& p, const Answer& answer) {
        const MetricProblem* m = p.as<MetricProblem>();
        Judgement j;
        j.right = m != nullptr && judge(*m, answer.value(0));
        return j;
    };
    rules.read = [number](const QString& code) -> std::optional<m6::Problem> {
        const QStringList parts = code.split(QLatin1Char(' '));
        if (parts.size() != 3)
            return std::nullopt;
        const auto kumi = whole(parts.at(0));
        const auto keta = whole(parts.at(1));
        const auto n = whole(parts.at(2));
        // For example, "4 8 40" reads as kumi 4, keta 8 and n 40. The bounds of 100 keep the int
        // conversions in range before unit_problem() checks the real limits.
        if (!kumi || !keta || !n || *kumi < 0 || *kumi > 100 || *keta < 0 || *keta > 100)
            return std::nullopt;
        return unit_problem(number, int(*kumi), int(*keta), *n);
    };
    // Each draw calls generate() afresh on the topic's table.
    rules.draw = [number, table] { return m6::Problem{number, generate(table())}; };
    add_problem_rules(std::move(rules));
}

// A unit topic is a line here: its menu number, its titles, and its table,
// a file of its own under units/ (declared in engine.h, or just above its
// line here).
void register_topics() {
    // Menu numbers 12 to 15, each paired with its generator function.
    add_unit_topic(12, QStringLiteral("12.メートル法のしくみ（長さ）"), QStringLiteral("長さ"),
                   length_generator);
    add_unit_topic(13, QStringLiteral("13.メートル法のしくみ（重さ）"), QStringLiteral("重さ"),
                   weight_generator);
    add_unit_topic(14, QStringLiteral("14.メートル法のしくみ（広さ）"), QStringLiteral("広さ"),
                   area_generator);
    add_unit_topic(15, QStringLiteral("15.メートル法のしくみ（かさ）"), QStringLiteral("かさ"),
                   volume_generator);
}

} // namespace m6::metric
