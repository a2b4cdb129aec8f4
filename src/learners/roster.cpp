#include "learners/roster.h"

#include "shell/cp932.h"

#include <QFile>
#include <QFileInfo>

namespace m6::learners {

namespace {
// However large a damaged count claims to be, no class has more learners.
constexpr int kMaxDamagedNames = 1000;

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
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return r; // Missing: nobody yet
    if (!fi.isFile()) {
        r.state = results::FileState::Unreadable;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.state = results::FileState::Unreadable;
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.state = results::FileState::Unreadable;
        return r;
    }
    bool clean = true;
    r = parse_roster(results::decode_lenient(bytes, &clean));
    if (!clean) {
        r.state = results::FileState::Damaged;
        r.damage = results::Damage::NotCp932;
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
    // hand); its records are the learner's and are not wiped.
    const QFileInfo fi(path);
    if (fi.exists() || fi.isSymLink())
        return fi.isFile() ? Created::Kept : Created::Failed;
    return cp932::write_lines(path, {countLine(0)}) ? Created::New : Created::Failed;
}

} // namespace m6::learners
