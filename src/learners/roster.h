#pragma once
// The learner roster "s6siyou.dat": a count line (" N ", a space either side)
// and one name a line, in the order the learners were added. It is read with
// the results-file field reader.

#include "results/kekkafile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace m6::learners {

inline const QString kRosterFile = QStringLiteral("s6siyou.dat");

struct LoadedRoster {
    results::FileState state = results::FileState::Missing;
    results::Damage damage = results::Damage::None;
    QStringList names; // every name that could be read
    // The file holds more learners than the program keeps (kMaxNames): only
    // the first are read, and it is never written back, which would lose
    // the others.
    bool overLimit = false;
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
// Creates a new learner's results file holding the count 0. A link or
// anything but a plain file of that name is never used (Failed).
Created create_personal_file(const QString& path);

// The most learners a roster holds: the most that is read, and the most
// that adding (one at a time, or many at once) makes. No class has more.
inline constexpr int kMaxNames = 1000;
inline constexpr qint64 kMaxRosterBytes = kMaxNames * 128;
// How many more learners a roster holding `names` can take (0 when full).
// Whatever adds learners asks it first.
int roster_room(const QStringList& names);

// The roster as the chooser shows it.
struct Roster {
    results::FileState state = results::FileState::Missing;
    // Every name that could be read, each character one that can be
    // written back.
    QStringList names;
    // When damaged: the dated copy of the file as it was ("" when none could
    // be kept; then nothing is written over it).
    QString damagedCopy;
    bool overLimit = false; // see LoadedRoster
    bool writable() const;
};
Roster load_roster(const QString& dataDir, const QDateTime& now);

// What a change of the roster came to. Every change is made under the data
// folder's lock to the roster as it is at that moment, so a learner another
// program added or removed meanwhile stays so.
enum class RosterStatus {
    Saved,
    Duplicate,   // the name is on the roster already; nothing written
    Busy,        // another program held the folder's lock; try again
    Unreadable,  // the roster is a link, not a plain file, or damaged and not kept
    FileFailed,  // the learner's own results file could not be made
    CannotWrite, // the roster could not be written; it is as it was
    Full,        // the roster holds kMaxNames learners already; nothing written
    TooMany,     // the file holds more than kMaxNames learners; it is never written
};
struct RosterResult {
    RosterStatus status = RosterStatus::CannotWrite;
    QStringList names;      // the roster now (as read when nothing was written)
    QStringList notRemoved; // learners kept because their own file would not go
};
// Adds one learner and makes their own results file.
RosterResult add_learner(const QString& dataDir, const QString& name, const QDateTime& now);
// Removes these learners (the first entry of each name), their own results
// files and their review files; a learner whose files will not go (a link,
// anything but a plain file, no rights) stays on the roster.
RosterResult remove_learners(const QString& dataDir, const QStringList& names,
                             const QDateTime& now);

// Whether `name` is a learner of the roster in `dataDir` as it is now: a
// sound or missing roster answers; a damaged or unreadable one cannot tell,
// and is taken to hold the learner.
bool on_roster(const QString& dataDir, const QString& name);
// Makes every save to a learner's own book check, under the folder's lock,
// that the learner is still on the roster (results::set_roster_check), so a
// save racing the learner's removal does not bring the book back.
void guard_books_by_roster();

} // namespace m6::learners
