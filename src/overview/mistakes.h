#pragma once
// What each learner gets wrong most often: the wrong methods diagnosed in
// the missed problems their review file still keeps, counted, and the most
// frequent few named for the teacher.

#include "overview/classtable.h"

#include <QList>
#include <QString>

namespace m6::diagnosis {
struct Method;
}

namespace m6::overview {

// Enough to see a pattern without crowding the table's row.
inline constexpr int kShownMethods = 3;

inline const QString kMistakesTitle = QStringLiteral("よくあるまちがい");

// A method's line as the pupil reads it after a miss, its slots for one
// answer's words left open: the teacher reads the same words as the pupil.
QString pupil_wording(const diagnosis::Method& m);

struct MethodCount {
    QString name; // the method's line, as pupil_wording gives it
    int count = 0;
    bool operator==(const MethodCount&) const = default;
};

// The methods with the most kept problems, most first, at most `limit`;
// methods with as many problems come in the order of the method table. An
// id the table does not know (written by another version) is left out: it
// has no name to show.
QList<MethodCount> frequent_methods(const MethodCounts& counts, int limit = kShownMethods);

// One method a line: its wording and the count. "" when there is none.
QString mistakes_text(const QList<MethodCount>& methods);

// The class table's column of a learner's frequent mistakes.
ExtraColumn mistakes_column(const Gathered& g);

} // namespace m6::overview
