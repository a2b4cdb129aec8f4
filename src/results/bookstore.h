#pragma once
// The results book on disk as two programs on one data folder share it:
// every change is applied, under the folder's lock, to the file as it is at
// that moment (append this drill's record, rename one record, erase), so no
// record another program stored meanwhile is lost. A damaged file is kept
// once in a dated copy and the book goes on with what could be read.

#include "results/kekkafile.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace m6::results {

struct Book {
    FileState state = FileState::Missing; // as read
    Damage damage = Damage::None;
    // What could be read, each character one that can be written back.
    QList<Record> records;
    // When damaged: the dated copy of the file as it was, "" when none could
    // be kept (then nothing is written over it).
    QString damagedCopy;
    // The file can be written over: it is sound, missing, or damaged and
    // kept in a copy.
    bool writable() const { return may_write_over(state, damagedCopy); }
};

// Reads a book to show it; a damaged file is copied beside itself first.
Book load_book(const QString& path, const QDateTime& now);

struct BookChange {
    enum class Kind {
        Rewrite, // nothing changes; the file is written back as it is
        Append,  // `record` is added at the end
        Rename,  // the record `record` at row `row` gets the name `name`
        Erase,   // every record goes
    };
    Kind kind = Kind::Rewrite;
    Record record;
    int row = -1; // 0-based, where this program last saw `record`
    QString name;
    // The learner whose own book this is ("" for the shared book). A drill's
    // record is appended only while the learner is on the roster.
    QString learner;
};

enum class SaveStatus {
    Saved,       // the change is in the file
    Full,        // the book holds 100 records already; nothing written
    Gone,        // the record to rename is not in the file any more; nothing written
    Busy,        // another program held the folder's lock; the change can be tried again
    Unreadable,  // the file is a link, not a plain file, or damaged and not kept; left alone
    CannotWrite, // the folder or the file could not be written; the file is as it was
    NotOnRoster, // the learner was removed from the roster; the book is not made again
};

struct SaveResult {
    SaveStatus status = SaveStatus::CannotWrite;
    // The book as it is on disk now (with the change when Saved). Empty
    // records when the lock could not be had.
    Book book;
    int row = -1; // 0-based row of the appended or renamed record, -1 when none
};

SaveResult apply_book_change(const QString& path, const BookChange& change, const QDateTime& now);

// Answers, for a data folder and a learner, whether the learner is on the
// folder's roster as it is now. The learners' core installs it
// (learners::guard_books_by_roster); without one no roster is asked.
using RosterCheck = bool (*)(const QString& dataDir, const QString& learner);
void set_roster_check(RosterCheck check);

} // namespace m6::results
