#include "learners/roster.h"

#include "results/bookstore.h"

#include "shell/cp932.h"
#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace m6::learners {

namespace {
QString countLine(qsizetype n) {
    return QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ');
}
} // namespace

LoadedRoster parse_roster(const QString& text) {
    LoadedRoster r;
    r.state = results::FileState::Ok;
    results::FieldReader reader(text);
    const auto count = results::read_count(reader);
    if (!count) {
        r.state = results::FileState::Damaged;
        r.damage = results::Damage::CountNotANumber;
        for (;;) {
            const auto field = reader.next();
            if (!field)
                break;
            if (field->isEmpty())
                continue;
            if (r.names.size() >= kMaxNames) {
                r.overLimit = true;
                break;
            }
            r.names << *field;
        }
        return r;
    }
    if (*count > kMaxNames) {
        r.state = results::FileState::Damaged;
        r.damage = results::Damage::CountOutOfRange;
        r.overLimit = true;
    }
    for (int i = 0; i < std::min(*count, kMaxNames); ++i) {
        const auto field = reader.next();
        if (!field) {
            r.state = results::FileState::Damaged;
            r.damage = results::Damage::TooFewFields;
            break;
        }
        r.names << *field;
    }
    return r;
}

LoadedRoster read_roster_file(const QString& path) {
    LoadedRoster r;
    const ReadBytes read = read_regular_file(path, kMaxRosterBytes);
    // A missing roster is nobody yet.
    if (const auto unread = results::unread_state(read.status)) {
        r.state = *unread;
        return r;
    }
    bool clean = true;
    r = parse_roster(cp932::decode_lenient(read.bytes, &clean));
    if (!clean) {
        r.state = results::FileState::Damaged;
        r.damage = results::Damage::NotCp932;
    }
    if (read.cut) {
        r.state = results::FileState::Damaged;
        r.damage = results::Damage::TooLong;
    }
    return r;
}

QStringList format_roster(const QStringList& names) {
    QStringList lines;
    lines << countLine(names.size());
    lines << names;
    return lines;
}

bool write_roster_file(const QString& path, const QStringList& names) {
    return cp932::write_lines(path, format_roster(names));
}

Created create_personal_file(const QString& path) {
    // A book of that name may be left from before (a roster replaced by
    // hand); its records are the learner's and are not wiped. A link or
    // anything but a plain file is refused by the write itself.
    const auto bytes = cp932::encode(countLine(0) + QStringLiteral("\r\n"));
    switch (create_whole_file(path, *bytes)) {
    case WholeFileError::None:
        return Created::New;
    case WholeFileError::Exists:
        return is_link_or_special(path) ? Created::Failed : Created::Kept;
    case WholeFileError::NotRegular:
    case WholeFileError::CannotWrite:
        break;
    }
    return Created::Failed;
}

int roster_room(const QStringList& names) {
    return std::max(0, kMaxNames - static_cast<int>(names.size()));
}

bool Roster::writable() const {
    return !overLimit && results::may_write_over(state, damagedCopy);
}

Roster load_roster(const QString& dataDir, const QDateTime& now) {
    const QString path = QDir(dataDir).filePath(kRosterFile);
    const LoadedRoster read = read_roster_file(path);
    Roster r;
    r.state = read.state;
    r.overLimit = read.overLimit;
    for (const QString& name : read.names)
        r.names << results::writable_text(name);
    if (r.state == results::FileState::Damaged)
        r.damagedCopy = results::keep_damaged_copy(path, now);
    return r;
}

namespace {
// Holds the lock and reads the roster as it is now; false (with the status
// set) when no change may be made.
bool begin(const DataLock& lock, const QString& dataDir, const QDateTime& now, Roster* roster,
           RosterResult* result) {
    if (!lock.held()) {
        result->status =
            lock.state() == DataLock::State::Busy ? RosterStatus::Busy : RosterStatus::CannotWrite;
        return false;
    }
    *roster = load_roster(dataDir, now);
    result->names = roster->names;
    if (roster->overLimit) {
        result->status = RosterStatus::TooMany;
        return false;
    }
    if (!roster->writable()) {
        result->status = RosterStatus::Unreadable;
        return false;
    }
    return true;
}

QString personalPath(const QString& dataDir, const QString& name) {
    const auto file = results::personal_file_name(name);
    return file ? QDir(dataDir).filePath(*file) : QString();
}

// A learner's own files: the results book and the review file.
QStringList ownFiles(const QString& dataDir, const QString& name) {
    const auto book = results::personal_file_name(name);
    const auto review = results::personal_review_file_name(name);
    if (!book || !review)
        return {};
    return {QDir(dataDir).filePath(*review), QDir(dataDir).filePath(*book)};
}
} // namespace

RosterResult add_learner(const QString& dataDir, const QString& name, const QDateTime& now) {
    RosterResult result;
    const DataLock lock(dataDir);
    Roster roster;
    if (!begin(lock, dataDir, now, &roster, &result))
        return result;
    if (roster.names.contains(name)) {
        result.status = RosterStatus::Duplicate;
        return result;
    }
    if (roster_room(roster.names) == 0) {
        result.status = RosterStatus::Full;
        return result;
    }
    const QString own = personalPath(dataDir, name);
    const Created made = own.isEmpty() ? Created::Failed : create_personal_file(own);
    if (made == Created::Failed) {
        result.status = RosterStatus::FileFailed;
        return result;
    }
    const QStringList names = roster.names + QStringList{name};
    if (!write_roster_file(QDir(dataDir).filePath(kRosterFile), names)) {
        if (made == Created::New)
            remove_data_file(own);
        result.status = RosterStatus::CannotWrite;
        return result;
    }
    result.status = RosterStatus::Saved;
    result.names = names;
    return result;
}

RosterResult remove_learners(const QString& dataDir, const QStringList& names,
                             const QDateTime& now) {
    RosterResult result;
    const DataLock lock(dataDir);
    Roster roster;
    if (!begin(lock, dataDir, now, &roster, &result))
        return result;
    QStringList left = roster.names;
    for (const QString& name : names) {
        // A name that cannot be a file name has no file of its own. A
        // learner of the same name added later must start afresh: no book,
        // no kept mistakes. The review file goes first, so a learner who
        // stays keeps the book.
        const QStringList own = ownFiles(dataDir, name);
        bool gone = true;
        for (const QString& file : own)
            gone = !is_link_or_special(file) && gone;
        for (const QString& file : own)
            gone = gone && remove_data_file(file);
        if (!gone) {
            result.notRemoved << name;
            continue;
        }
        left.removeOne(name);
    }
    if (!write_roster_file(QDir(dataDir).filePath(kRosterFile), left)) {
        result.status = RosterStatus::CannotWrite;
        return result;
    }
    result.status = RosterStatus::Saved;
    result.names = left;
    return result;
}

bool on_roster(const QString& dataDir, const QString& name) {
    const LoadedRoster roster = read_roster_file(QDir(dataDir).filePath(kRosterFile));
    switch (roster.state) {
    case results::FileState::Ok:
    case results::FileState::Missing:
        return roster.names.contains(name);
    case results::FileState::Damaged:
    case results::FileState::Unreadable:
        break;
    }
    return true;
}

void guard_books_by_roster() {
    results::set_roster_check(on_roster);
}

} // namespace m6::learners
