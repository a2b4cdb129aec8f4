#pragma once
// The hints of the fraction drills, worked out from the operands as the
// screen shows them.
//
// Two-term drill: the problem rewritten as one product of two fractions
// (mixed numbers made improper, a whole number n as n/1, a divisor turned
// over), and the same product after cancelling across the two factors by
// the factors that come with the problem.
//
// Three-term drill: a product of three fractions, each fraction after a "÷"
// turned over. Where the problem adds or subtracts, a product would be
// false; the hint then shows the value as one fraction over the common
// denominator, after working out any × or ÷ first.

#include "fractions/fraction.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace m6::fractions {

// The operands of a two-term problem, read back from the operand labels.
struct TwoTermOperands {
    int W1 = 0, D1 = 0, N1 = 0; // first term: whole part, denominator, numerator
    int W2 = 0, D2 = 0, N2 = 0; // second term; N2 is the whole number n where there is one
};

// In the order top left, bottom left, top right, bottom right.
using HintTexts = std::array<QString, 4>;

// First level for a two-term kind; nullopt for any other kind.
std::optional<HintTexts> kakeru_hinto(int kind, const TwoTermOperands& o);
// Second level: each first-level entry divided by its cancel factor
// (yakubun1 cancels bottom left with top right, yakubun2 top left with
// bottom right; 0 means 1). Quotients that are not whole show as decimals.
std::optional<HintTexts> kakeru_hinto2(int kind, const TwoTermOperands& o, int yakubun1,
                                       int yakubun2);

// Operator codes of the three-term lines.
enum OperatorCode { kPlus = 0, kMinus = 1, kTimes = 2, kDivide = 3 };
// "＋", "－", "×", "÷"; "" for any other code.
QString operator_text(int code);
bool is_additive(int code);

// The product form: texts for lblhinto(0)..lblhinto(5), copied from the
// operand texts (numerators and denominators of the three fractions as
// they stand on screen): a fraction after an operator other than "×" is
// turned over.
std::array<QString, 6> three_term_product_hint(const std::array<QString, 6>& lblmon, int enzansi1,
                                               int enzansi2);

// The sum form, for a problem with "＋" or "－" and two known operators.
struct SumHint {
    QString caption;
    QStringList numerators; // 2 or 3 entries, in order
    QStringList signs;      // one fewer: "＋" or "－"
    QString denominator;
};
// nullopt when the problem has no "＋" or "－", an unknown operator code, or
// a fraction that cannot be worked out (a denominator of 0, a division by 0).
std::optional<SumHint> three_term_sum_hint(const std::array<int, 6>& lblmon, int enzansi1,
                                           int enzansi2);

// The value of a three-term problem with × and ÷ before ＋ and －, and left
// to right otherwise. `numDen` holds numerator and denominator of each
// fraction in turn. nullopt for an unknown operator, a denominator of 0 or a
// division by 0.
std::optional<Fraction> three_term_value(const std::array<int, 6>& numDen, int op1, int op2);
// The same for three fractions.
std::optional<Fraction> three_term_value(const Fraction& x, int op1, const Fraction& y, int op2,
                                         const Fraction& z);
// a op b; nullopt for an unknown operator or a division by 0.
std::optional<Fraction> apply_operator(const Fraction& a, int op, const Fraction& b);

} // namespace m6::fractions
