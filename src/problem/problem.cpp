#include "problem/problem.h"

namespace m6 {

const FractionFields* Problem::fractionFields() const {
    if (const auto* p = as<TwoTermProblem>())
        return &p->fields;
    if (const auto* p = as<ThreeTermProblem>())
        return &p->fields;
    return nullptr;
}

namespace {
QString fields_code(const FractionFields& fields) {
    QStringList parts;
    for (qint16 v : fields)
        parts << QStringLiteral("%1").arg(v, 2);
    return parts.join(QLatin1Char(' '));
}
} // namespace

QString problem_code(const Problem& problem) {
    struct Code {
        QString operator()(const TwoTermProblem& p) const { return fields_code(p.fields); }
        QString operator()(const ThreeTermProblem& p) const { return fields_code(p.fields); }
        QString operator()(const RatioProblem& p) const {
            return QStringLiteral("%1 %2 %3").arg(p.kotae1).arg(p.kotae2).arg(p.mondai);
        }
        QString operator()(const MetricProblem& p) const {
            return QStringLiteral("%1 %2 %3").arg(p.kumi).arg(p.keta).arg(p.n);
        }
    };
    return std::visit(Code{}, problem.body);
}

} // namespace m6
