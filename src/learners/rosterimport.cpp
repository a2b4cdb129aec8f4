#include "learners/rosterimport.h"

#include "learners/roster.h"
#include "results/kekkafile.h"
#include "shell/cp932.h"
#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace m6::learners {

namespace {

const QChar kSpace(0x3000); // the full-width space between family and given name

// Family and given name as one; a tab or line end would split the readings
// file, so control characters go.
QString joined(const QString& family, const QString& given) {
    QString s = family.isEmpty() || given.isEmpty() ? family + given : family + kSpace + given;
    s.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return s.trimmed();
}

} // namespace

ImportPlan plan_import(const oneroster::SchoolClass& schoolClass, bool complete,
                       const QStringList& names, const LearnerInfos& infos) {
    ImportPlan plan;
    plan.infos = infos;
    const QSet<QString> onRoster(names.cbegin(), names.cend());
    QHash<QString, QString> nameOfId;
    for (const QString& n : names) {
        const QString id = infos.value(n).sourcedId;
        if (!id.isEmpty() && !nameOfId.contains(id))
            nameOfId.insert(id, n);
    }
    QSet<QString> taken = onRoster; // names in use, with the ones this import adds
    QSet<QString> inClass;
    const auto keep = [&](const QString& name, const QString& reading, const QString& id) {
        const LearnerInfo now{reading, id, schoolClass.sourcedId};
        const LearnerInfo was = plan.infos.value(name);
        if (was.reading != now.reading || was.sourcedId != now.sourcedId ||
            was.classId != now.classId || !plan.infos.contains(name)) {
            plan.infos.insert(name, now);
            plan.infosChanged = true;
        }
    };
    for (const oneroster::Pupil& p : schoolClass.pupils) {
        inClass.insert(p.sourcedId);
        ImportEntry e;
        e.reading = joined(p.kanaFamilyName, p.kanaGivenName);
        e.sourcedId = p.sourcedId;
        if (const auto known = nameOfId.constFind(p.sourcedId); known != nameOfId.cend()) {
            plan.present << *known;
            keep(*known, e.reading, e.sourcedId);
            continue;
        }
        // The name in the form it reads back from the roster.
        const QString full = joined(p.familyName, p.givenName);
        e.name = cp932::round_trip(full);
        if (const auto problem = results::name_problem(full)) {
            const QString byReading = cp932::round_trip(e.reading);
            if (const auto also = results::name_problem(e.reading)) {
                e.note = QStringLiteral("%1 (名前: %2 / 読み: %3) / neither the name nor its "
                                        "reading can be a learner's name")
                             .arg(full, *problem, *also);
                e.name = full;
                plan.refused << e;
                continue;
            }
            e.note = QStringLiteral("%1: %2 / the name cannot be kept as it is, so it is added "
                                    "by its reading")
                         .arg(full, *problem);
            e.name = byReading;
        }
        if (onRoster.contains(e.name) && plan.infos.value(e.name).sourcedId.isEmpty()) {
            // Typed in by hand before: the same learner, now with the
            // school's reading and id.
            plan.linked << e;
            keep(e.name, e.reading, e.sourcedId);
            nameOfId.insert(e.sourcedId, e.name);
            continue;
        }
        if (taken.contains(e.name)) {
            e.note = QStringLiteral("同じ名前の学習者がいます / another learner has the same name");
            plan.refused << e;
            continue;
        }
        taken.insert(e.name);
        plan.added << e;
        if (!e.note.isEmpty())
            plan.byReading << e;
        keep(e.name, e.reading, e.sourcedId);
    }
    if (complete && !schoolClass.sourcedId.isEmpty()) {
        for (const QString& n : names) {
            const LearnerInfo i = infos.value(n);
            if (i.classId == schoolClass.sourcedId && !i.sourcedId.isEmpty() &&
                !inClass.contains(i.sourcedId))
                plan.left << n;
        }
    }
    return plan;
}

ImportResult import_class(const QString& dataDir, const oneroster::SchoolClass& schoolClass,
                          bool complete, const QDateTime& now) {
    ImportResult result;
    const DataLock lock(dataDir);
    if (!lock.held()) {
        result.status =
            lock.state() == DataLock::State::Busy ? ImportStatus::Busy : ImportStatus::CannotWrite;
        return result;
    }
    const Roster roster = load_roster(dataDir, now);
    result.names = roster.names;
    if (!roster.writable()) {
        result.status = ImportStatus::Unreadable;
        return result;
    }
    const LearnerInfos before = read_learner_infos(dataDir);
    result.plan = plan_import(schoolClass, complete, roster.names, before);
    const ImportPlan& plan = result.plan;
    if (plan.added.isEmpty() && !plan.infosChanged) {
        result.status = ImportStatus::Unchanged;
        return result;
    }
    if (roster.names.size() + plan.added.size() > kMaxNames) {
        result.status = ImportStatus::TooMany;
        return result;
    }

    // The learners' own books first, so no name reaches the roster without
    // one; the ones made here go again if anything after them fails.
    QStringList made;
    const auto undo = [&] {
        for (const QString& path : made)
            remove_data_file(path);
    };
    for (const ImportEntry& e : plan.added) {
        const auto file = results::personal_file_name(e.name);
        const Created c =
            file ? create_personal_file(QDir(dataDir).filePath(*file)) : Created::Failed;
        if (c == Created::Failed) {
            undo();
            result.status = ImportStatus::FileFailed;
            return result;
        }
        if (c == Created::New)
            made << QDir(dataDir).filePath(*file);
    }
    // The readings before the roster: a reading of a name not on the roster
    // is never looked at, so a roster write that fails leaves nothing wrong.
    const QString readingsPath = QDir(dataDir).filePath(kReadingsFile);
    const bool hadReadings = QFileInfo::exists(readingsPath);
    if (plan.infosChanged && write_learner_infos(dataDir, plan.infos) != WholeFileError::None) {
        undo();
        result.status = ImportStatus::CannotWrite;
        return result;
    }
    if (!plan.added.isEmpty()) {
        QStringList names = roster.names;
        for (const ImportEntry& e : plan.added)
            names << e.name;
        if (!write_roster_file(QDir(dataDir).filePath(kRosterFile), names)) {
            undo();
            // The readings as they were, so a link made to a learner typed by
            // hand is not left half made.
            if (plan.infosChanged) {
                if (hadReadings)
                    write_learner_infos(dataDir, before);
                else
                    remove_data_file(readingsPath);
            }
            result.status = ImportStatus::CannotWrite;
            return result;
        }
        result.names = names;
    }
    result.status = ImportStatus::Saved;
    return result;
}

} // namespace m6::learners
