#pragma once
// A problem of any topic, as the drills, the review, the diagnosis, the
// worksheets and the class overview hold it: the topic it belongs to and the
// problem in the form of its family, which it carries with it, so nobody has
// to look the topic up to know what it holds.
//
// Widget-free, and below every feature: it knows no screen and no subsystem.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <variant>

namespace m6 {

// The eleven numbers of a line of a fraction problem set (see the fraction
// drills' problem-set files).
inline constexpr int kFractionFieldCount = 11;
using FractionFields = std::array<qint16, kFractionFieldCount>;

// Two fraction terms with × or ÷ between them.
struct TwoTermProblem {
    FractionFields fields{};
    bool operator==(const TwoTermProblem&) const = default;
};

// Three fraction terms with two operators.
struct ThreeTermProblem {
    FractionFields fields{};
    bool operator==(const ThreeTermProblem&) const = default;
};

// A ratio to be written in simplest form.
struct RatioProblem {
    int kotae1 = 1; // the simplest form, 1..10 each, no common factor
    int kotae2 = 1;
    QString mondai; // the problem text, e.g. "0.6 : 0.9" or " 12 :  18"
    bool operator==(const RatioProblem&) const = default;
};

// How the expected answer of a unit problem is held; it decides the
// precision of the judgement.
enum class Held { Single, Double, Text };

// A number in one unit to be written in another.
struct MetricProblem {
    int kumi = 0;    // the unit pair of the topic's table
    int keta = 0;    // the size class
    long long n = 0; // the drawn count (m for the same-size pairs)
    Held held = Held::Single;
    float single = 0; // Held::Single
    double dbl = 0;   // Held::Double
    QString text;     // Held::Text, e.g. "12.30"
    QString question; // the number of the question, e.g. "0.05" or " 7"
    QString mondaiTani;
    QString kotaeTani;
    QString mondai; // caption of the problem label: question, unit, "は"
    QString hint1;
    QString hint2;
    bool operator==(const MetricProblem&) const = default;
};

using ProblemBody = std::variant<TwoTermProblem, ThreeTermProblem, RatioProblem, MetricProblem>;

// The family of a topic's problems: which of the forms above they take, and
// so how a screen, a worksheet or a diagnosis treats them. In the order of
// the forms.
enum class Family { Fraction, ThreeTerm, Ratio, Metric };

struct Problem {
    int topic = 0; // its menu number
    ProblemBody body;

    template <typename T> bool is() const { return std::holds_alternative<T>(body); }
    template <typename T> const T* as() const { return std::get_if<T>(&body); }
    // The fields of a fraction problem of either kind; nullptr otherwise.
    const FractionFields* fractionFields() const;
    Family family() const { return static_cast<Family>(body.index()); }
    bool operator==(const Problem&) const = default;
};

// What the pupil entered, box by box and as typed: whole part, denominator
// and numerator on the fraction screens; the first and the second term on
// the ratio screen; the one answer box on the metric screen. A missing box
// reads as an empty one.
using Answer = QStringList;

// One line of text for the problem: the fixed-column problem line for the
// fraction topics, "kotae1 kotae2 text" for the ratio, "kumi keta n" for the
// unit topics. A kept problem is this line; the topic's rules read it back.
QString problem_code(const Problem& problem);

} // namespace m6
