#pragma once
// Exact fractions for checking problem sets and building hints: always kept
// in lowest terms with a positive denominator.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace m6::fractions {

qint64 gcd(qint64 a, qint64 b); // gcd(0, 0) = 0; never negative
qint64 lcm(qint64 a, qint64 b);

class Fraction {
public:
    Fraction() = default;
    Fraction(qint64 whole) : num_(whole) {} // NOLINT: a whole number is a fraction
    // nullopt when den is 0.
    static std::optional<Fraction> make(qint64 num, qint64 den);
    // whole + num/den; nullopt when den is 0.
    static std::optional<Fraction> mixed(qint64 whole, qint64 num, qint64 den);

    qint64 num() const { return num_; }
    qint64 den() const { return den_; }
    bool isWhole() const { return den_ == 1; }
    bool isNegative() const { return num_ < 0; }
    bool isZero() const { return num_ == 0; }

    // As a mixed number: whole part and a proper fraction part (0/1 when
    // whole). For a negative value the parts are of its size.
    qint64 wholePart() const;
    qint64 properNum() const;

    Fraction operator+(const Fraction& o) const;
    Fraction operator-(const Fraction& o) const;
    Fraction operator*(const Fraction& o) const;
    // nullopt when dividing by zero.
    std::optional<Fraction> divided(const Fraction& o) const;
    bool operator==(const Fraction& o) const = default;

    // "2/3", "1 1/2", "4", "-1/2".
    QString text() const;

private:
    Fraction(qint64 num, qint64 den, bool) : num_(num), den_(den) {}
    static Fraction reduced(qint64 num, qint64 den);

    qint64 num_ = 0;
    qint64 den_ = 1;
};

} // namespace m6::fractions
