#pragma once
// What each learner gets wrong most often: the wrong methods diagnosed in
// the missed problems their review file still keeps, counted, and the most
// frequent few named for the teacher.

#include "overview/classtable.h"

#include <QList>
#include <QString>

namespace m6::overview {

// Enough to see a pattern without crowding the table's row.
inline constexpr int kShownMethods = 3;

inline const QString kMistakesTitle = QStringLiteral("よくあるまちがい");

struct MethodCount {
    QString name; // the method's teacher-facing name
    int count = 0;
    bool operator==(const MethodCount&) const = default;
};

// The methods with the most kept problems, most first, at most `limit`;
// methods with as many problems come in the order of the method table. An
// id the table does not know (written by another version) is left out: it
// has no name to show.
QList<MethodCount> frequent_methods(const MethodCounts& counts, int limit = kShownMethods);

// One method a line: "わる数を逆数にしない 3". "" when there is none.
QString mistakes_text(const QList<MethodCount>& methods);

// The class table's column of a learner's frequent mistakes.
ExtraColumn mistakes_column(const Gathered& g);

} // namespace m6::overview
