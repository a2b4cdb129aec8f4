#pragma once
// The results book as the book screen shows it, without a window: the
// records read from the file, this drill's record while it waits for the
// file, and which record the name box names. The grid only shows what this
// holds, and every save is made from it.

#include "results/bookstore.h"
#include "results/kekkafile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace m6::results {

class BookModel {
public:
    // Reads the book at `path`; a damaged file is copied beside itself first.
    // The book as read is returned so its state can be reported.
    Book load(const QString& path, const QDateTime& now);
    // The learner's name cannot be part of a file name: no file is used, and
    // the book shows nothing.
    void block();
    bool blocked() const { return blocked_; }
    // The learner whose own book was loaded ("" for the shared book): the
    // drill's record is stored only while the learner is on the roster.
    void setLearner(const QString& name) { learner_ = name; }
    const QString& path() const { return path_; }

    // The records in the order shown: the file's (at most 100), then this
    // drill's record while it is not in the file yet, or the one a full book
    // could not keep.
    const QList<Record>& records() const { return records_; }
    int count() const { return static_cast<int>(records_.size()); }
    // The 0-based row of the record the name box names: the newest one as
    // this book shows it; -1 when the book shows none.
    int ownRow() const { return ownRow_; }
    QString ownName() const;
    bool hasPending() const { return pending_.has_value(); }

    // Shows this drill's record after the others until it is saved; false
    // (and nothing shown) when the book shows 101 records already.
    bool addDrillRecord(const Record& record);
    // The name the name box gives the record it names.
    void setOwnName(const QString& name);

    // Makes this book's own change (its drill's record, or the new name of
    // its own record) to the file as it is now, and shows the book as it is
    // then. A book over the limit writes nothing (Full); a blocked one
    // neither (Unreadable). On Busy nothing changes here, so it can be tried
    // again.
    SaveStatus save(const QDateTime& now);
    // Erases the whole book in the file; only once that is done does this
    // book forget its records.
    SaveStatus erase(const QDateTime& now);
    // One more try to store the drill's record that waited for another
    // program's lock, when nobody is there to answer a message any more.
    void lastTry(const QDateTime& now);
    // After NotOnRoster: the book at `sharedPath` (the shared one) is
    // loaded with this drill's record after its records, and saved there.
    SaveStatus moveToShared(const QString& sharedPath, const QDateTime& now);
    // After NotOnRoster, when the pupil keeps the record nowhere.
    void dropPending() { pending_.reset(); }

private:
    void show(const QList<Record>& fileRecords);
    BookChange ownChange() const;

    QString path_;
    QString learner_;
    bool blocked_ = false;
    QList<Record> records_;
    std::optional<Record> pending_;
    int ownRow_ = -1;
    // The record the name box names as it was last seen in the file, so a
    // new name renames it and no other.
    Record ownRecord_;
};

} // namespace m6::results
