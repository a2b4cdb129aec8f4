/*
 * Implements exact fraction arithmetic. Every result passes through reduced, which moves the sign
 * onto the numerator, divides both parts by their gcd and stores zero as 0/1. make, mixed and
 * divided return nullopt instead of building a zero denominator, and text prints the sign once,
 * followed by the whole part and the proper part.
 */
#include "fractions/fraction.h"

#include <cstdlib>

namespace m6::fractions {

// Euclid on the magnitudes: gcd(12, 18) steps through (18, 12), (12, 6), (6, 0) and returns 6.
qint64 gcd(qint64 a, qint64 b) {
    a = std::llabs(a);
    b = std::llabs(b);
    while (b != 0) {
        const qint64 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

qint64 lcm(qint64 a, qint64 b) {
    if (a == 0 || b == 0)
        return 0;
    // Divides before it multiplies: lcm(4, 6) is 4 / 2 * 6 = 12.
    return std::llabs(a / gcd(a, b) * b);
}

// reduced(6, -4): the sign moves up to give -6/4, then gcd 2 gives -3/2.
Fraction Fraction::reduced(qint64 num, qint64 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 g = gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    if (num == 0)
        den = 1;
    return Fraction(num, den, true);
}

std::optional<Fraction> Fraction::make(qint64 num, qint64 den) {
    if (den == 0)
        return std::nullopt;
    return reduced(num, den);
}

std::optional<Fraction> Fraction::mixed(qint64 whole, qint64 num, qint64 den) {
    if (den == 0)
        return std::nullopt;
    // mixed(1, 1, 2) is 3/2; whole and num are added, so both should carry the same sign.
    return reduced(whole * den + num, den);
}

qint64 Fraction::wholePart() const {
    return std::llabs(num_) / den_;
}
qint64 Fraction::properNum() const {
    return std::llabs(num_) % den_;
}

Fraction Fraction::operator+(const Fraction& o) const {
    return reduced(num_ * o.den_ + o.num_ * den_, den_ * o.den_);
}
Fraction Fraction::operator-(const Fraction& o) const {
    return reduced(num_ * o.den_ - o.num_ * den_, den_ * o.den_);
}
Fraction Fraction::operator*(const Fraction& o) const {
    return reduced(num_ * o.num_, den_ * o.den_);
}
std::optional<Fraction> Fraction::divided(const Fraction& o) const {
    if (o.num_ == 0)
        return std::nullopt;
    return reduced(num_ * o.den_, den_ * o.num_);
}

// For -3/2, wholePart 1 and properNum 1 give "-1 1/2"; for -4/1 the result is "-4".
QString Fraction::text() const {
    const QString sign = num_ < 0 ? QStringLiteral("-") : QString();
    const qint64 w = wholePart();
    const qint64 p = properNum();
    if (p == 0)
        return sign + QString::number(w);
    const QString frac = QStringLiteral("%1/%2").arg(p).arg(den_);
    if (w == 0)
        return sign + frac;
    return sign + QStringLiteral("%1 %2").arg(w).arg(frac);
}

} // namespace m6::fractions
