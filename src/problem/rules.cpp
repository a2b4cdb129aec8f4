#include "problem/rules.h"

#include <algorithm>

namespace m6 {

namespace {
std::vector<ProblemRules>& table() {
    static std::vector<ProblemRules> rows;
    return rows;
}
} // namespace

void add_problem_rules(ProblemRules rules) {
    remove_problem_rules(rules.topic);
    std::vector<ProblemRules>& rows = table();
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [&rules](const ProblemRules& r) { return r.topic > rules.topic; });
    rows.insert(at, std::move(rules));
}

void remove_problem_rules(int topic) {
    std::vector<ProblemRules>& rows = table();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [topic](const ProblemRules& r) { return r.topic == topic; }),
               rows.end());
}

const ProblemRules* problem_rules(int topic) {
    for (const ProblemRules& r : table())
        if (r.topic == topic)
            return &r;
    return nullptr;
}

std::vector<int> topics_with_problems() {
    std::vector<int> out;
    for (const ProblemRules& r : table())
        out.push_back(r.topic);
    return out;
}

QString topics_with_problems_text() {
    const std::vector<int> all = topics_with_problems();
    if (all.empty())
        return QString();
    return QStringLiteral("%1-%2").arg(all.front()).arg(all.back());
}

std::vector<int> generated_topics() {
    std::vector<int> out;
    for (const ProblemRules& r : table())
        if (r.draw)
            out.push_back(r.topic);
    return out;
}

Judgement judge(const Problem& problem, const Answer& answer) {
    const ProblemRules* r = problem_rules(problem.topic);
    return r != nullptr && r->judge ? r->judge(problem, answer) : Judgement{};
}

bool is_right(const Problem& problem, const Answer& answer) {
    return judge(problem, answer).right;
}

std::optional<Problem> problem_from_code(int topic, const QString& code) {
    const ProblemRules* r = problem_rules(topic);
    return r != nullptr && r->read ? r->read(code) : std::nullopt;
}

} // namespace m6
