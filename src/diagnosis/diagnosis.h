#pragma once
// Naming the mistake behind a wrong answer. Each known wrong method is a row
// of a table: which topics it belongs to, the wrong answers it gives for a
// problem, and one short line for the pupil. A wrong answer that equals one
// of those answers exactly gets that row's line; any other answer, and every
// right answer, gets none.

#include "diagnosis/problem.h"
#include "fractions/fraction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace m6::diagnosis {

// One wrong answer a method gives, in the form of the topic's answer.
struct WrongAnswer {
    fractions::Fraction value; // fraction topics: the value reached
    int first = 0;             // ratio: the two terms written
    int second = 0;
    long long digits = 0; // metric: the number digits x 10^exp10
    int exp10 = 0;
    QStringList words; // put into the line's %1, %2, ...
};

struct Method {
    QString id;
    QString line; // may hold %1, %2, ... for the wrong answer's words
    // What the mistake is, in a few words for the teacher's class overview.
    QString teacher;
    QList<int> topics;
    std::function<QList<WrongAnswer>(const Problem&)> wrongAnswers;
};

// The table, in the order the rows are tried: a more particular method
// stands before a more general one that can give the same answer.
const std::vector<Method>& methods();

struct Finding {
    QString id;
    QString line;
    bool operator==(const Finding&) const = default;
};

// The method whose wrong answer the pupil's answer is, or nullopt. A wrong
// answer a method gives is never one the drill judges right, nor one equal in
// value to the right answer (an unreduced or improper right value has its own
// message on the fraction screens).
std::optional<Finding> diagnose(const Problem& problem, const Answer& answer);

} // namespace m6::diagnosis
