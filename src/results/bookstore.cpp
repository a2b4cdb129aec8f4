#include "results/bookstore.h"

#include "shell/datalock.h"

#include <QFileInfo>

namespace m6::results {

namespace {
RosterCheck rosterCheck = nullptr;

QList<Record> writableRecords(QList<Record> records) {
    for (Record& r : records)
        for (QString& field : r)
            field = writable_text(field);
    return records;
}

int findRecord(const QList<Record>& records, const Record& wanted, int row) {
    if (row >= 0 && row < records.size() && records.at(row) == wanted)
        return row;
    // Rows move only when the book was erased meanwhile and filled again.
    for (int r = static_cast<int>(records.size()) - 1; r >= 0; --r)
        if (records.at(r) == wanted)
            return r;
    return -1;
}
} // namespace

Book load_book(const QString& path, const QDateTime& now) {
    const LoadedKekka loaded = read_kekka_file(path);
    Book book;
    book.state = loaded.state;
    book.damage = loaded.damage;
    book.records = writableRecords(loaded.records);
    if (book.state == FileState::Damaged)
        book.damagedCopy = keep_damaged_copy(path, now);
    return book;
}

void set_roster_check(RosterCheck check) {
    rosterCheck = check;
}

SaveResult apply_book_change(const QString& path, const BookChange& change, const QDateTime& now) {
    SaveResult result;
    const DataLock lock(QFileInfo(path).absolutePath());
    if (!lock.held()) {
        result.status =
            lock.state() == DataLock::State::Busy ? SaveStatus::Busy : SaveStatus::CannotWrite;
        return result;
    }
    // Asked under the lock that a removal of the learner holds too: either
    // the learner was removed before, and the book stays gone, or after, and
    // the removal takes this record with the book.
    if (change.kind == BookChange::Kind::Append && !change.learner.isEmpty() &&
        rosterCheck != nullptr && !rosterCheck(QFileInfo(path).absolutePath(), change.learner)) {
        result.status = SaveStatus::NotOnRoster;
        return result;
    }
    result.book = load_book(path, now);
    if (!result.book.writable()) {
        result.status = SaveStatus::Unreadable;
        return result;
    }
    QList<Record> records = result.book.records;
    int row = -1;
    switch (change.kind) {
    case BookChange::Kind::Rewrite:
        break;
    case BookChange::Kind::Append:
        if (records.size() >= kMaxRecords) {
            result.status = SaveStatus::Full;
            return result;
        }
        records.append(change.record);
        row = static_cast<int>(records.size()) - 1;
        break;
    case BookChange::Kind::Rename:
        row = findRecord(records, change.record, change.row);
        if (row < 0) {
            result.status = SaveStatus::Gone;
            return result;
        }
        records[row][0] = change.name;
        break;
    case BookChange::Kind::Erase:
        records.clear();
        break;
    }
    if (!write_kekka_file(path, records)) {
        result.status = SaveStatus::CannotWrite;
        return result;
    }
    result.status = SaveStatus::Saved;
    result.book.state = FileState::Ok;
    result.book.damage = Damage::None;
    result.book.records = records;
    result.row = row;
    return result;
}

} // namespace m6::results
