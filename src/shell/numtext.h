#pragma once
// The number texts used across the program: reading what a pupil typed, and
// writing question values and results. Single- and double-precision values
// are written from the decimal they stand for at their own precision, so a
// single-precision 0.1 writes as 0.1, not 0.100000001.

#include <QString>

namespace m6::numtext {

// The leading-number rule: blanks are skipped wherever they stand; an
// optional sign, decimal digits and at most one decimal point are read up to
// the first character that cannot continue the number; an empty or
// non-numeric text reads as 0. Full-width digits, point and signs (typed with
// the input method on) read as their ASCII forms. A number too large for a
// double reads as an infinity of its sign.
double leading_number(const QString& text);

// The plain rule: one space in the place of the sign ("-" for a negative
// number), then the shortest decimal text with at most 7 (single) or 15
// (double) significant digits, no trailing zeros and no point when whole.
QString plain(float value);
QString plain(double value);

// The trimmed-decimal rule: the value rounded to `p` places, always with a
// digit before the point; then, while the text ends in "0" and has more than
// `q` places, written again with one place fewer.
QString trimmed_decimal(double value, int p, int q);
QString trimmed_decimal(float value, int p, int q);

// Fixed places, as the formats "0", "0.0", "0.00": a digit before the point
// and exactly `places` digits after it (no point for 0 places). Halves are
// rounded away from zero on the decimal value.
QString fixed(double value, int places);
QString fixed(float value, int places);

// The formats "0.########" (maxPlaces 8) and "0.######" (6): at least one
// integer digit, a point that is always written, then at most `maxPlaces`
// fraction digits with trailing zeros dropped ("1.", "0.12").
QString hashes(double value, int maxPlaces);
QString hashes(float value, int maxPlaces);

// The ASCII digits of `text` written full-width ("12" -> "１２"), the way
// numbers stand in Japanese sentences; everything else as it is.
QString full_width_digits(const QString& text);

} // namespace m6::numtext
