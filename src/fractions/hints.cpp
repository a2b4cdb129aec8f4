#include "fractions/hints.h"

#include "fractions/problemset.h"
#include "shell/numtext.h"

#include <cmath>
#include <utility>

namespace m6::fractions {

namespace {
QString n(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return numtext::plain(v).trimmed();
}

// The four first-level values as numbers: the first term made improper over
// the second turned into a fraction, which a division turns over.
std::optional<std::array<double, 4>> firstLevel(int kind, const TwoTermOperands& o) {
    if (!is_two_term_kind(kind))
        return std::nullopt;
    const double D1p = o.D1 == 0 ? 1 : o.D1;
    const bool mixed1 = mixed_first_term(kind);
    const double num1 = mixed1 ? D1p * o.W1 + o.N1 : double(o.N1);
    const double den1 = mixed1 ? D1p : double(o.D1);
    double num2 = double(o.N2);
    double den2 = double(o.D2);
    if (whole_number_second_term(kind))
        den2 = 1;
    else if (mixed_second_term(kind))
        num2 = double(o.D2) * o.W2 + o.N2;
    if (division_kind(kind))
        std::swap(num2, den2);
    return std::array<double, 4>{num1, den1, num2, den2};
}
} // namespace

std::optional<HintTexts> kakeru_hinto(int kind, const TwoTermOperands& o) {
    const auto v = firstLevel(kind, o);
    if (!v)
        return std::nullopt;
    return HintTexts{n((*v)[0]), n((*v)[1]), n((*v)[2]), n((*v)[3])};
}

// The second level: the first-level values divided by the cancelling factors,
// the numerators by `yakubun2`, the denominators by `yakubun1`; a whole
// number's 1 stays 1.
std::optional<HintTexts> kakeru_hinto2(int kind, const TwoTermOperands& o, int yakubun1,
                                       int yakubun2) {
    if (!is_two_term_kind(kind))
        return std::nullopt;
    const double d = yakubun1 == 0 ? 1 : yakubun1;
    const double c = yakubun2 == 0 ? 1 : yakubun2;
    const bool division = division_kind(kind);
    const bool mixed1 = mixed_first_term(kind);
    // The mixed multiplication kinds keep the denominator as it stands.
    const double D1 = mixed1 && division && o.D1 == 0 ? 1 : double(o.D1);
    const double first = mixed1 ? (D1 * o.W1 + o.N1) / c : o.N1 / c;
    const double N2 = mixed_second_term(kind) ? double(o.D2) * o.W2 + o.N2 : double(o.N2);
    const bool whole = whole_number_second_term(kind);
    if (division)
        return HintTexts{n(first), n(D1 / d), whole ? n(1) : n(o.D2 / d), n(N2 / c)};
    return HintTexts{n(first), n(D1 / d), n(N2 / d), whole ? n(1) : n(o.D2 / c)};
}

QString operator_text(int code) {
    switch (code) {
    case kPlus:
        return QStringLiteral("＋");
    case kMinus:
        return QStringLiteral("－");
    case kTimes:
        return QStringLiteral("×");
    case kDivide:
        return QStringLiteral("÷");
    default:
        return QString();
    }
}

bool is_additive(int code) {
    return code == kPlus || code == kMinus;
}

std::array<QString, 6> three_term_product_hint(const std::array<QString, 6>& lblmon, int enzansi1,
                                               int enzansi2) {
    // lblmon: (0) numerator 1, (1) denominator 1, (2) numerator 2,
    // (3) denominator 2, (4) numerator 3, (5) denominator 3.
    // Result: (1), (3), (5) the upper row; (0), (2), (4) the lower row.
    std::array<QString, 6> h;
    h[1] = lblmon[0];
    h[0] = lblmon[1];
    if (enzansi1 == kTimes) {
        h[3] = lblmon[2];
        h[2] = lblmon[3];
    } else {
        h[3] = lblmon[3];
        h[2] = lblmon[2];
    }
    if (enzansi2 == kTimes) {
        h[5] = lblmon[4];
        h[4] = lblmon[5];
    } else {
        h[5] = lblmon[5];
        h[4] = lblmon[4];
    }
    return h;
}

namespace {
std::optional<std::array<Fraction, 3>> fractions(const std::array<int, 6>& v) {
    std::array<Fraction, 3> f;
    for (int i = 0; i < 3; ++i) {
        const auto x = Fraction::make(v[static_cast<std::size_t>(2 * i)],
                                      v[static_cast<std::size_t>(2 * i + 1)]);
        if (!x)
            return std::nullopt;
        f[static_cast<std::size_t>(i)] = *x;
    }
    return f;
}
} // namespace

std::optional<Fraction> apply_operator(const Fraction& a, int op, const Fraction& b) {
    switch (op) {
    case kPlus:
        return a + b;
    case kMinus:
        return a - b;
    case kTimes:
        return a * b;
    case kDivide:
        return a.divided(b);
    default:
        return std::nullopt;
    }
}

std::optional<Fraction> three_term_value(const Fraction& x, int op1, const Fraction& y, int op2,
                                         const Fraction& z) {
    if (is_additive(op1) && !is_additive(op2)) {
        const auto right = apply_operator(y, op2, z);
        return right ? apply_operator(x, op1, *right) : std::nullopt;
    }
    const auto left = apply_operator(x, op1, y);
    return left ? apply_operator(*left, op2, z) : std::nullopt;
}

std::optional<Fraction> three_term_value(const std::array<int, 6>& numDen, int op1, int op2) {
    const auto f = fractions(numDen);
    if (!f)
        return std::nullopt;
    return three_term_value((*f)[0], op1, (*f)[1], op2, (*f)[2]);
}

std::optional<SumHint> three_term_sum_hint(const std::array<int, 6>& lblmon, int enzansi1,
                                           int enzansi2) {
    if (operator_text(enzansi1).isEmpty() || operator_text(enzansi2).isEmpty())
        return std::nullopt;
    if (!is_additive(enzansi1) && !is_additive(enzansi2))
        return std::nullopt;
    // The screen holds numerator, denominator of each fraction in turn.
    const auto f = fractions(lblmon);
    if (!f)
        return std::nullopt;

    QList<Fraction> terms;
    QStringList signs;
    QString caption;
    if (is_additive(enzansi1) && is_additive(enzansi2)) {
        terms = {(*f)[0], (*f)[1], (*f)[2]};
        signs = {operator_text(enzansi1), operator_text(enzansi2)};
        caption = QStringLiteral("通分して１つの分数にすると");
    } else if (is_additive(enzansi1)) {
        const auto right = apply_operator((*f)[1], enzansi2, (*f)[2]);
        if (!right)
            return std::nullopt;
        terms = {(*f)[0], *right};
        signs = {operator_text(enzansi1)};
        caption = QStringLiteral("×と÷を先に計算して、通分すると");
    } else {
        const auto left = apply_operator((*f)[0], enzansi1, (*f)[1]);
        if (!left)
            return std::nullopt;
        terms = {*left, (*f)[2]};
        signs = {operator_text(enzansi2)};
        caption = QStringLiteral("×と÷を先に計算して、通分すると");
    }

    qint64 common = 1;
    for (const Fraction& t : terms)
        common = lcm(common, t.den());
    SumHint h;
    h.caption = caption;
    h.signs = signs;
    for (const Fraction& t : terms)
        h.numerators << QString::number(t.num() * (common / t.den()));
    h.denominator = QString::number(common);
    return h;
}

} // namespace m6::fractions
