#pragma once
// A problem as the drills hold it, with the answer a pupil gave to it:
// the fraction topics hold the eleven fields of a problem line, the ratio
// topic its simplest terms and the text shown, the metric topics the problem
// made from a unit pair, a size class and a count. A problem can be written
// as one line of text and read back, so a missed problem can be kept and
// shown again later.

#include "fractions/problemset.h"
#include "metric/engine.h"
#include "typed/hi.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace m6::diagnosis {

// Topics by their number in the menu, as the topic table gives their family;
// the area-unit topic and anything else hold no problems to judge.
enum class TopicKind { None, TwoTermFraction, ThreeTermFraction, Ratio, Metric };
TopicKind topic_kind(int topic);
// The problem-set kind of a fraction topic (from the topic table), 0 for
// other topics.
int fraction_kind(int topic);

struct Problem {
    int topic = 0;
    fractions::Fields fields{}; // fraction topics
    hi::Problem ratio;          // the ratio topic
    metric::Problem metric;     // metric topics
};

// What the pupil entered, box by box and as typed: whole part, denominator
// and numerator on the fraction screens; the first and the second term on the
// ratio screen; the one answer box on the metric screen. A missing box reads
// as an empty one.
using Answer = QStringList;

// Judged exactly as the drill of the topic judges it.
bool is_right(const Problem& problem, const Answer& answer);

// One line of text for the problem: the fixed-column problem line for the
// fraction topics, "kotae1 kotae2 text" for the ratio, "kumi keta n" for the
// metric topics. "" for a topic without problems.
QString problem_code(const Problem& problem);
// The problem back from its code; nullopt when the topic holds no problems or
// the code is not a problem the topic's drill can make or read.
std::optional<Problem> problem_from_code(int topic, const QString& code);

// Problems of a given shape, for the drills' callers and for tests.
Problem fraction_problem(int topic, const fractions::Fields& fields);
Problem ratio_problem(const hi::Problem& ratio);
// nullopt when the pair or size class does not exist for the topic.
std::optional<Problem> metric_problem(int topic, int kumi, int keta, long long n);

} // namespace m6::diagnosis
