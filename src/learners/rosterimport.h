#pragma once
// Adding a school class's pupils to the learners. Each pupil becomes a
// learner named "family given" (a full-width space between), with the kana
// reading and the school's ids kept beside the roster (readings.h). A pupil
// already on the roster (by the school's id) is never added twice; a learner
// who has left the class is only reported, and keeps their results; nothing
// is ever removed.

#include "learners/oneroster.h"
#include "learners/readings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace m6::learners {

struct ImportEntry {
    QString name;    // the learner's name on the roster ("" when none could be made)
    QString reading; // kana, family and given name with a full-width space between
    QString sourcedId;
    // Why the pupil goes in by reading, or is not added (Japanese / English);
    // "" when added by name.
    QString note;
};

struct ImportPlan {
    QList<ImportEntry> added;     // new learners
    QList<ImportEntry> byReading; // of `added`: the ones whose name the roster cannot hold
    QList<ImportEntry> linked;    // on the roster by that name already, typed in by hand
    QStringList present;          // on the roster by the school's id already
    QList<ImportEntry> refused;   // cannot be added, with the reason
    QStringList left;             // learners of this class no longer in it (kept)
    LearnerInfos infos;           // the table after the import
    bool infosChanged = false;
};

// What importing `schoolClass` into a roster of `names` with `infos` would do.
// `complete` is false for a package of changes only (nobody is then reported as
// having left).
ImportPlan plan_import(const oneroster::SchoolClass& schoolClass, bool complete,
                       const QStringList& names, const LearnerInfos& infos);

enum class ImportStatus {
    Saved,
    Unchanged,   // everyone was there already; nothing written
    Busy,        // another program held the folder's lock
    Unreadable,  // the roster is a link, not a plain file, or damaged and not kept
    TooMany,     // the roster would pass kMaxNames; nothing written
    FileFailed,  // a learner's own results file could not be made; nothing written
    CannotWrite, // the roster or the readings could not be written; both are as they were
};

struct ImportResult {
    ImportStatus status = ImportStatus::CannotWrite;
    ImportPlan plan;   // as made under the lock from the files as they were then
    QStringList names; // the roster now
};

// Under the data folder's lock, reads the roster and the readings again, and
// writes both whole.
ImportResult import_class(const QString& dataDir, const oneroster::SchoolClass& schoolClass,
                          bool complete, const QDateTime& now);

} // namespace m6::learners
