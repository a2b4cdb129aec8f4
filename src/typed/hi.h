#pragma once
// The ratio problems of the ratio drill: a ratio of two terms that share a
// factor, sometimes with one decimal place, to be written in simplest form.

#include <QString>

namespace m6::hi {

struct Problem {
    int kotae1 = 1; // the simplest form, 1..10 each, no common factor
    int kotae2 = 1;
    QString mondai; // the problem text, e.g. "0.6 : 0.9" or " 12 :  18"
};

// Reduces two drawn terms (1..10) as the drill does: a term that divides the
// other, then a common 2, then a common 3.
void reduce(int& kotae1, int& kotae2);

// The problem text for the simplest form, the kind k (0..4) and d (0..9).
QString mondai_text(int kotae1, int kotae2, int k, int d);

// Reseeds and draws one problem: two terms, then k and d.
Problem mondai();

// Right when the boxes read, by the leading-number rule, as kotae1 and kotae2.
bool hantei(const QString& box1, const QString& box2, int kotae1, int kotae2);

} // namespace m6::hi
