#include "shell/numtext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace m6::numtext {

namespace {

// A decimal number held as digits, so rounding is done on the decimal value
// rather than on the nearest binary fraction.
struct Decimal {
    bool negative = false;
    std::string whole = "0"; // no leading zeros except a lone "0"
    std::string frac;        // digits after the point
};

template <typename T> Decimal shortestDecimal(T value) {
    Decimal d;
    if (!std::isfinite(value)) {
        d.negative = std::signbit(value);
        d.whole = std::isnan(value) ? "0" : "inf";
        return d;
    }
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    if (!s.empty() && s.front() == '-') {
        d.negative = true;
        s.erase(0, 1);
    }
    const auto dot = s.find('.');
    d.whole = dot == std::string::npos ? s : s.substr(0, dot);
    d.frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    return d;
}

void stripLeadingZeros(std::string& whole) {
    const auto nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
}

// Rounds to `places` fraction digits, a half going away from zero.
Decimal roundTo(Decimal d, int places) {
    if (d.whole == "inf")
        return d;
    if (static_cast<int>(d.frac.size()) <= places) {
        d.frac.append(static_cast<std::size_t>(places) - d.frac.size(), '0');
        return d;
    }
    const bool up = d.frac[static_cast<std::size_t>(places)] >= '5';
    d.frac.resize(static_cast<std::size_t>(places));
    if (up) {
        std::string digits = d.whole + d.frac;
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
        d.whole = digits.substr(0, digits.size() - d.frac.size());
        d.frac = digits.substr(d.whole.size());
    }
    stripLeadingZeros(d.whole);
    return d;
}

bool isZero(const Decimal& d) {
    return d.whole.find_first_not_of('0') == std::string::npos &&
           d.frac.find_first_not_of('0') == std::string::npos;
}

QString text(const Decimal& d, bool withPoint) {
    std::string s;
    // A value that rounds to zero is written without a sign.
    if (d.negative && !isZero(d))
        s += '-';
    s += d.whole;
    if (withPoint)
        s += '.' + d.frac;
    return QString::fromStdString(s);
}

template <typename T> QString fixedImpl(T value, int places) {
    const Decimal d = roundTo(shortestDecimal(value), places);
    return text(d, places > 0);
}

template <typename T> QString trimmedImpl(T value, int p, int q) {
    int places = p;
    QString s = fixedImpl(value, places);
    while (places > q && s.endsWith(QLatin1Char('0'))) {
        --places;
        s = fixedImpl(value, places);
    }
    return s;
}

template <typename T> QString hashesImpl(T value, int maxPlaces) {
    Decimal d = roundTo(shortestDecimal(value), maxPlaces);
    while (!d.frac.empty() && d.frac.back() == '0')
        d.frac.pop_back();
    return text(d, true);
}

QString plainImpl(double value, int significant) {
    if (value == 0.0)
        return QStringLiteral(" 0");
    // Round to the significant digits the precision holds, then write that
    // decimal without an exponent where a pupil would read it as a plain
    // number.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    double rounded = value;
    std::from_chars(buf, res.ptr, rounded);
    const double magnitude = std::fabs(rounded);
    std::string s;
    if (magnitude >= 1e-7 && magnitude < 1e15) {
        res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
        s.assign(buf, res.ptr);
    } else {
        s.assign(buf, std::to_chars(buf, buf + sizeof buf, rounded).ptr);
        const auto e = s.find('e');
        if (e != std::string::npos)
            s[e] = 'E';
    }
    if (s.front() != '-')
        s.insert(s.begin(), ' ');
    return QString::fromStdString(s);
}

} // namespace

double leading_number(const QString& input) {
    std::string s;
    bool seenDigit = false, seenPoint = false, seenSign = false;
    for (QChar c : input) {
        char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) // full-width ASCII forms
            u = static_cast<char16_t>(u - 0xFEE0);
        else if (u == 0x2212) // minus sign
            u = '-';
        else if (u == 0x3000)
            u = ' ';
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r')
            continue;
        if (u >= '0' && u <= '9') {
            s += static_cast<char>(u);
            seenDigit = true;
        } else if (u == '.' && !seenPoint) {
            s += '.';
            seenPoint = true;
        } else if ((u == '-' || u == '+') && !seenSign && !seenDigit && !seenPoint) {
            if (u == '-')
                s += '-';
            seenSign = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    double value = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto res = std::from_chars(first, last, value);
    if (res.ec == std::errc::result_out_of_range) {
        const bool neg = !s.empty() && s.front() == '-';
        // Either far too large or so small it is zero.
        const auto dot = s.find('.');
        const std::string whole = s.substr(neg ? 1 : 0, dot == std::string::npos ? s.npos : dot);
        if (whole.find_first_not_of('0') == std::string::npos)
            return 0.0;
        return neg ? -std::numeric_limits<double>::infinity()
                   : std::numeric_limits<double>::infinity();
    }
    return value;
}

QString plain(float value) {
    return plainImpl(static_cast<double>(value), 7);
}
QString plain(double value) {
    return plainImpl(value, 15);
}

QString trimmed_decimal(double value, int p, int q) {
    return trimmedImpl(value, p, q);
}
QString trimmed_decimal(float value, int p, int q) {
    return trimmedImpl(value, p, q);
}

QString fixed(double value, int places) {
    return fixedImpl(value, places);
}
QString fixed(float value, int places) {
    return fixedImpl(value, places);
}

QString hashes(double value, int maxPlaces) {
    return hashesImpl(value, maxPlaces);
}
QString hashes(float value, int maxPlaces) {
    return hashesImpl(value, maxPlaces);
}

QString full_width_digits(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(static_cast<char16_t>(u'０' + (c.unicode() - u'0')));
    return out;
}

} // namespace m6::numtext
