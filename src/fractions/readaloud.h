#pragma once
// A fraction problem as a sentence a screen reader says in reading order:
// "３分の２ かける ５分の４ は", where the screen stacks each numerator over
// its denominator and puts the operators between.

#include <QList>
#include <QString>
#include <QStringList>

namespace m6::fractions {

// One operand as the screen shows it: a whole part (0 = none), and a
// fraction part (denominator 0 = none, the numerator then being a whole
// number standing on its own, as the whole-number operand does).
struct SpokenTerm {
    int whole = 0;
    int denominator = 0;
    int numerator = 0;
};

// "３分の２", "１と３分の２", "５"; "" for a term that shows nothing.
QString spoken_term(const SpokenTerm& t);

// The word for an operator as the screens write it: "かける" for "×",
// "わる" for "÷", "たす" for "＋", "ひく" for "－"; "" for anything else.
QString spoken_operator(const QString& sign);

// The terms with the operators between them (signs[i] stands after
// terms[i]), then "は"; words are separated by one space.
QString spoken_problem(const QList<SpokenTerm>& terms, const QStringList& signs);

} // namespace m6::fractions
