#include "learners/roster.h"

#include "shell/cp932.h"
#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QFileInfo>

namespace m6::learners {

namespace {
constexpr int kMaxDamagedNames = kMaxNames;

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
        while (r.names.size() < kMaxDamagedNames) {
            const auto field = reader.next();
            if (!field)
                break;
            if (!field->isEmpty())
                r.names << *field;
        }
        return r;
    }
    for (int i = 0; i < *count; ++i) {
        const auto field = reader.next();
        if (!field || r.names.size() >= kMaxDamagedNames) {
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

bool Roster::writable() const {
    return results::may_write_over(state, damagedCopy);
}

Roster load_roster(const QString& dataDir, const QDateTime& now) {
    const QString path = QDir(dataDir).filePath(kRosterFile);
    const LoadedRoster read = read_roster_file(path);
    Roster r;
    r.state = read.state;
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
        // A name that cannot be a file name has no file of its own.
        const QString own = personalPath(dataDir, name);
        if (!own.isEmpty() && !remove_data_file(own)) {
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

} // namespace m6::learners
