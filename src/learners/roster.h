#pragma once
// The learner roster "s6siyou.dat": a count line (" N ", a space either side)
// and one name a line, in the order the learners were added. It is read with
// the results-file field reader.

#include "results/kekkafile.h"

#include <QString>
#include <QStringList>

namespace m6::learners {

inline const QString kRosterFile = QStringLiteral("s6siyou.dat");

struct LoadedRoster {
    results::FileState state = results::FileState::Missing;
    results::Damage damage = results::Damage::None;
    QStringList names; // every name that could be read
};

// Parses the text of a roster; `state` is Ok or Damaged.
LoadedRoster parse_roster(const QString& text);
LoadedRoster read_roster_file(const QString& path);

QStringList format_roster(const QStringList& names);
// Replaces the roster atomically; false when it could not be written.
bool write_roster_file(const QString& path, const QStringList& names);

// What making a new learner's own results file came to.
enum class Created {
    New,    // written, holding the count 0
    Kept,   // a file of that name was there already and is kept as it is
    Failed, // could not be written
};
// Creates a new learner's results file holding the count 0.
Created create_personal_file(const QString& path);

} // namespace m6::learners
