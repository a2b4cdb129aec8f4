#include "diagnosis/problem.h"

#include "fractions/checker.h"
#include "fractions/judge.h"
#include "shell/topics.h"

namespace m6::diagnosis {

TopicKind topic_kind(int topic) {
    const Topic* t = topic_numbered(topic);
    switch (t != nullptr ? t->family : TopicFamily::AreaUnits) {
    case TopicFamily::Fraction:
        return TopicKind::TwoTermFraction;
    case TopicFamily::ThreeTerm:
        return TopicKind::ThreeTermFraction;
    case TopicFamily::Ratio:
        return TopicKind::Ratio;
    case TopicFamily::Metric:
        return TopicKind::Metric;
    case TopicFamily::AreaUnits:
        break;
    }
    return TopicKind::None;
}

int fraction_kind(int topic) {
    const Topic* t = topic_numbered(topic);
    return t != nullptr ? t->kind : 0;
}

namespace {

// The metric generators are known by the menu's list index, one below the
// topic's number.
const metric::Generator* generator_of(int topic) {
    return metric::generator_for(topic - 1);
}

std::optional<long long> whole(const QString& text) {
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

bool ratioTextIsMade(int kotae1, int kotae2, const QString& text) {
    bool drawable = false;
    for (int a = 1; a <= 10 && !drawable; ++a)
        for (int b = 1; b <= 10 && !drawable; ++b) {
            int x = a;
            int y = b;
            hi::reduce(x, y);
            drawable = x == kotae1 && y == kotae2;
        }
    if (!drawable)
        return false;
    for (int k = 0; k <= 4; ++k)
        for (int d = 0; d <= 9; ++d)
            if (hi::mondai_text(kotae1, kotae2, k, d) == text)
                return true;
    return false;
}

} // namespace

bool is_right(const Problem& problem, const Answer& answer) {
    switch (topic_kind(problem.topic)) {
    case TopicKind::TwoTermFraction:
    case TopicKind::ThreeTermFraction: {
        const fractions::Fields& f = problem.fields;
        return fractions::judge_answer(answer.value(0), answer.value(1), answer.value(2),
                                       fractions::StoredAnswer{f[6], f[7], f[8]})
            .right;
    }
    case TopicKind::Ratio:
        return hi::hantei(answer.value(0), answer.value(1), problem.ratio.kotae1,
                          problem.ratio.kotae2);
    case TopicKind::Metric:
        return metric::judge(problem.metric, answer.value(0));
    case TopicKind::None:
        break;
    }
    return false;
}

QString problem_code(const Problem& problem) {
    switch (topic_kind(problem.topic)) {
    case TopicKind::TwoTermFraction:
    case TopicKind::ThreeTermFraction: {
        QStringList parts;
        for (qint16 v : problem.fields)
            parts << QStringLiteral("%1").arg(v, 2);
        return parts.join(QLatin1Char(' '));
    }
    case TopicKind::Ratio:
        return QStringLiteral("%1 %2 %3")
            .arg(problem.ratio.kotae1)
            .arg(problem.ratio.kotae2)
            .arg(problem.ratio.mondai);
    case TopicKind::Metric:
        return QStringLiteral("%1 %2 %3")
            .arg(problem.metric.kumi)
            .arg(problem.metric.keta)
            .arg(problem.metric.n);
    case TopicKind::None:
        break;
    }
    return QString();
}

Problem fraction_problem(int topic, const fractions::Fields& fields) {
    Problem p;
    p.topic = topic;
    p.fields = fields;
    return p;
}

Problem ratio_problem(const hi::Problem& ratio) {
    Problem p;
    p.topic = first_topic_of(TopicFamily::Ratio);
    p.ratio = ratio;
    return p;
}

std::optional<Problem> metric_problem(int topic, int kumi, int keta, long long n) {
    const metric::Generator* g = generator_of(topic);
    if (g == nullptr || kumi < 0 || kumi >= static_cast<int>(g->pairs.size()) || keta < 0 ||
        keta >= g->ketaCount)
        return std::nullopt;
    const metric::SizeClass* c = metric::size_class(g->pairs[static_cast<std::size_t>(kumi)], keta);
    if (c == nullptr || n % c->step != 0 || n / c->step < c->lo || n / c->step > c->hi)
        return std::nullopt;
    Problem p;
    p.topic = topic;
    p.metric = metric::make_problem(*g, kumi, keta, n);
    return p;
}

std::optional<Problem> problem_from_code(int topic, const QString& code) {
    switch (topic_kind(topic)) {
    case TopicKind::TwoTermFraction:
    case TopicKind::ThreeTermFraction: {
        // The same rules the problem-set checker holds a teacher's line to:
        // whatever passes them is a problem the drill can show and judge.
        // The drill reads the fixed columns only, so neither is what follows
        // them (a blank, a teacher's note).
        const fractions::LineReport report =
            fractions::check_line(fraction_kind(topic), code.left(fractions::kLineColumns));
        if (!report.ok())
            return std::nullopt;
        return fraction_problem(topic, report.fields);
    }
    case TopicKind::Ratio: {
        const qsizetype first = code.indexOf(QLatin1Char(' '));
        const qsizetype second = first < 0 ? -1 : code.indexOf(QLatin1Char(' '), first + 1);
        if (second < 0)
            return std::nullopt;
        const auto k1 = whole(code.left(first));
        const auto k2 = whole(code.mid(first + 1, second - first - 1));
        const QString text = code.mid(second + 1);
        if (!k1 || !k2 || *k1 < 1 || *k1 > 10 || *k2 < 1 || *k2 > 10 ||
            !ratioTextIsMade(int(*k1), int(*k2), text))
            return std::nullopt;
        hi::Problem r;
        r.kotae1 = int(*k1);
        r.kotae2 = int(*k2);
        r.mondai = text;
        return ratio_problem(r);
    }
    case TopicKind::Metric: {
        const QStringList parts = code.split(QLatin1Char(' '));
        if (parts.size() != 3)
            return std::nullopt;
        const auto kumi = whole(parts.at(0));
        const auto keta = whole(parts.at(1));
        const auto n = whole(parts.at(2));
        if (!kumi || !keta || !n || *kumi > 100 || *keta > 100)
            return std::nullopt;
        return metric_problem(topic, int(*kumi), int(*keta), *n);
    }
    case TopicKind::None:
        break;
    }
    return std::nullopt;
}

} // namespace m6::diagnosis
