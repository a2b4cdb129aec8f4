#pragma once
// Naming the mistake behind a wrong answer. Each known wrong method is a row
// of a table: which topics it belongs to, the wrong answers it gives for a
// problem, and one short line for the pupil. A wrong answer written exactly
// as that method's full result (on the fraction screens: in lowest terms, as
// a mixed number) gets that row's line; any other answer, every right answer
// and every answer the drill has its own message for gets none. A line that
// is wrong would teach the mistake: better none than a wrong one.

#include "fractions/fraction.h"
#include "problem/problem.h"
#include "shell/step.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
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
    // Fraction topics: the boxes exactly as written (whole part, denominator,
    // numerator), when the method is a way of filling the boxes rather than
    // a value (an answer upside down).
    std::optional<std::array<qint64, 3>> boxes;
};

struct Method {
    QString id;
    QString line; // may hold %1, %2, ... for the wrong answer's words
    // What the mistake is, in a few words for the teacher's class overview.
    QString teacher;
    // The pupil's line without the particulars of one answer (no numbers),
    // for a list of a learner's usual mistakes.
    QString general;
    QList<int> topics;
    std::function<QList<WrongAnswer>(const Problem&)> wrongAnswers;
};

// The table, in the order the rows are tried: a more particular method
// stands before a more general one that can give the same answer.
const std::vector<Method>& methods();

struct Finding {
    QString id;
    QString line;
    Step step; // the worked step, ending in the right answer
    bool operator==(const Finding&) const = default;
};

// The pupil's line of a method in general words (Method::general), "" for
// an unknown id: the same wording a pupil reads, for the teacher's lists.
QString general_line(const QString& id);

// The one step that would have been right, and the right answer: fraction
// topics in pieces to be written as stacked fractions, the others as words.
// Empty for a topic without problems.
Step worked_step(const Problem& problem);

// The method whose wrong answer the pupil's answer is, with its line and the
// worked step, or nullopt. A wrong answer a method gives is never one the
// drill judges right, nor one equal in value to the right answer (an
// unreduced or improper right value has its own message on the fraction
// screens), and a half-worked answer (unreduced, improper) is left to the
// drill's own messages.
std::optional<Finding> diagnose(const Problem& problem, const Answer& answer);

} // namespace m6::diagnosis
