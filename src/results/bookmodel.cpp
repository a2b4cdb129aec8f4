#include "results/bookmodel.h"

namespace m6::results {

Book BookModel::load(const QString& path, const QDateTime& now) {
    path_ = path;
    blocked_ = false;
    pending_.reset();
    Book book = load_book(path, now);
    show(book.records);
    return book;
}

void BookModel::block() {
    path_.clear();
    blocked_ = true;
    pending_.reset();
    show({});
}

void BookModel::show(const QList<Record>& fileRecords) {
    records_ = fileRecords.mid(0, kMaxRecords);
    // The name box names the newest record as this book shows it.
    ownRow_ = count() - 1;
    ownRecord_ = ownRow_ >= 0 ? records_.at(ownRow_) : Record{};
}

QString BookModel::ownName() const {
    return ownRow_ >= 0 ? records_.at(ownRow_).at(0) : QString();
}

bool BookModel::addDrillRecord(const Record& record) {
    // One row past the limit shows the drill's record that a full book
    // cannot keep; no more.
    if (count() > kMaxRecords)
        return false;
    pending_ = record;
    records_.append(record);
    ownRow_ = count() - 1;
    return true;
}

void BookModel::setOwnName(const QString& name) {
    if (ownRow_ >= 0)
        records_[ownRow_][0] = name;
}

BookChange BookModel::ownChange() const {
    BookChange change;
    if (pending_) {
        change.kind = BookChange::Kind::Append;
        change.record = *pending_;
        change.record[0] = ownName();
        change.learner = learner_;
    } else if (ownRow_ >= 0) {
        change.kind = BookChange::Kind::Rename;
        change.record = ownRecord_;
        change.row = ownRow_;
        change.name = ownName();
    }
    return change;
}

SaveStatus BookModel::save(const QDateTime& now) {
    if (count() > kMaxRecords) {
        pending_.reset(); // a full book stores nothing more
        return SaveStatus::Full;
    }
    if (blocked_)
        return SaveStatus::Unreadable;
    // Only this book's own change is made, to the file as it is now.
    const BookChange change = ownChange();
    const SaveResult saved = apply_book_change(path_, change, now);
    switch (saved.status) {
    case SaveStatus::Saved:
    case SaveStatus::Gone: // erased meanwhile by another program
        pending_.reset();
        show(saved.book.records);
        if (saved.row >= 0 && saved.row < count()) {
            ownRow_ = saved.row;
            ownRecord_ = records_.at(saved.row);
        }
        break;
    case SaveStatus::Full:
        // Stored by nobody: shown as the 101st, as on a book that was full.
        pending_.reset();
        show(saved.book.records);
        records_.append(change.record);
        ownRow_ = count() - 1;
        break;
    case SaveStatus::Busy:
    case SaveStatus::Unreadable:
    case SaveStatus::CannotWrite:
    case SaveStatus::NotOnRoster: // the pupil chooses: moveToShared or dropPending
        break;
    }
    return saved.status;
}

SaveStatus BookModel::moveToShared(const QString& sharedPath, const QDateTime& now) {
    if (!pending_)
        return SaveStatus::Gone;
    Record record = *pending_;
    record[0] = ownName();
    load(sharedPath, now);
    learner_.clear();
    if (!addDrillRecord(record))
        return SaveStatus::Full;
    return save(now);
}

SaveStatus BookModel::erase(const QDateTime& now) {
    if (blocked_)
        return SaveStatus::Unreadable;
    BookChange change;
    change.kind = BookChange::Kind::Erase;
    const SaveStatus status = apply_book_change(path_, change, now).status;
    if (status == SaveStatus::Saved) {
        pending_.reset();
        show({});
    }
    return status;
}

void BookModel::lastTry(const QDateTime& now) {
    if (!pending_ || blocked_ || path_.isEmpty())
        return;
    apply_book_change(path_, ownChange(), now);
}

} // namespace m6::results
