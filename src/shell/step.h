#pragma once
// A worked step as the drills show it under a mark: words, signs and numbers
// written as fractions, on one line; and a remark, the line on a likely
// mistake with the step that would have been right.

#include <QList>
#include <QString>

#include <utility>

namespace m6 {

// One piece of a worked step: a word or sign, or a number written as a
// fraction (an optional whole part, the numerator over the denominator). A
// piece's numerator or denominator may itself be a small product ("3×5").
struct StepPart {
    QString text;  // a word, a sign or a whole number
    QString whole; // a fraction's whole part, "" when none
    QString num;
    QString den; // "" for a piece that is no fraction
    bool isFraction() const { return !den.isEmpty(); }
    bool operator==(const StepPart&) const = default;
};
using Step = QList<StepPart>;

// The step written on one line ("3/4 ÷ 2/5 = 3/4 × 5/2 = 15/8", a mixed
// number as "1と7/8"), for the typed screens and a screen reader.
QString step_text(const Step& step);

// What is said about a wrong answer: the likely mistake in one short line
// and the one step that would have been right, ending in the right answer.
struct Remark {
    Remark() = default;
    Remark(QString l) : line(std::move(l)) {} // NOLINT: a line alone is a remark
    Remark(QString l, Step s) : line(std::move(l)), step(std::move(s)) {}
    QString line;
    Step step;
    bool operator==(const Remark&) const = default;
};

} // namespace m6
