#include "learners/oneroster.h"

#include "learners/csvtable.h"
#include "learners/packagesource.h"
#include "shell/modules.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

namespace m6::learners::oneroster {

QString Fault::text() const {
    if (line > 0)
        return QStringLiteral("%1 %2行目: %3 / %1 line %2: %3").arg(file).arg(line).arg(reason);
    return QStringLiteral("%1: %2").arg(file, reason);
}

namespace {

const QString kManifest = QStringLiteral("manifest.csv");
const QString kUsers = QStringLiteral("users.csv");
const QString kClasses = QStringLiteral("classes.csv");
const QString kEnrollments = QStringLiteral("enrollments.csv");
const QString kToBeDeleted = QStringLiteral("tobedeleted");

class FolderSource : public PackageSource {
public:
    explicit FolderSource(const QString& dir) : dir_(dir) {}
    bool has(const QString& name) const override { return QFileInfo(dir_.filePath(name)).isFile(); }
    std::optional<QByteArray> read(const QString& name, qint64 maxBytes,
                                   QString* why) const override {
        // A file the teacher chose, not the program's data: a link is followed.
        const ReadBytes r = read_regular_file(dir_.filePath(name), maxBytes, true);
        if (r.status != ReadStatus::Ok) {
            *why = unreadable_text();
            return std::nullopt;
        }
        if (r.cut) {
            *why = too_large_text();
            return std::nullopt;
        }
        return r.bytes;
    }

private:
    QDir dir_;
};

struct Loaded {
    std::optional<csv::Table> table;
    Fault fault;
};

Loaded load(const PackageSource& source, const QString& name) {
    Loaded out;
    if (!source.has(name)) {
        out.fault = {name, 0, QStringLiteral("ありません / is missing")};
        return out;
    }
    QString why;
    const auto bytes = source.read(name, kMaxPackageFileBytes, &why);
    if (!bytes) {
        out.fault = {name, 0, why};
        return out;
    }
    csv::Parsed parsed = csv::parse(*bytes);
    if (!parsed.table) {
        out.fault = {name, parsed.fault.line, parsed.fault.reason};
        return out;
    }
    out.table = std::move(parsed.table);
    return out;
}

// The columns a file must hold; the fault names the first one missing.
std::optional<Fault> needColumns(const QString& name, const csv::Table& t,
                                 std::initializer_list<const char*> columns) {
    for (const char* c : columns)
        if (t.column(QString::fromLatin1(c)) < 0)
            return Fault{name, 1,
                         QStringLiteral("%1 の欄がありません / the column %1 is missing")
                             .arg(QString::fromLatin1(c))};
    return std::nullopt;
}

// Status is empty in a bulk file and "active" or "tobedeleted" in a delta one.
std::optional<Fault> checkStatus(const QString& name, const csv::Record& r, int column) {
    const QString& s = r.fields.at(column);
    if (s.isEmpty() || s == QLatin1String("active") || s == kToBeDeleted)
        return std::nullopt;
    return Fault{
        name, r.line,
        QStringLiteral("status \"%1\" は使えません / status \"%1\" is not allowed").arg(s)};
}

std::optional<Fault> checkId(const QString& name, const csv::Record& r, int column,
                             const char* what) {
    if (!r.fields.at(column).trimmed().isEmpty())
        return std::nullopt;
    return Fault{name, r.line,
                 QStringLiteral("%1 が空です / %1 is empty").arg(QString::fromLatin1(what))};
}

struct Manifest {
    bool complete = true;
};

std::optional<Fault> checkManifest(const PackageSource& source, const csv::Table& t, Manifest* m) {
    if (auto f = needColumns(kManifest, t, {"propertyName", "value"}))
        return f;
    const int prop = t.column(QStringLiteral("propertyName"));
    const int value = t.column(QStringLiteral("value"));
    QHash<QString, QString> values;
    QHash<QString, qint64> lines;
    for (const csv::Record& r : t.records) {
        const QString p = r.fields.at(prop).trimmed();
        const QString v = r.fields.at(value).trimmed();
        if (lines.contains(p))
            return Fault{kManifest, r.line,
                         QStringLiteral("%1 が二度あります / %1 is given twice").arg(p)};
        values.insert(p, v);
        lines.insert(p, r.line);
        if (!p.startsWith(QLatin1String("file.")))
            continue;
        if (v != QLatin1String("absent") && v != QLatin1String("bulk") &&
            v != QLatin1String("delta"))
            return Fault{kManifest, r.line,
                         QStringLiteral("%1 は absent, bulk, delta のどれかです / %1 must be "
                                        "absent, bulk or delta")
                             .arg(p)};
        const QString file = p.mid(5) + QStringLiteral(".csv");
        if (v != QLatin1String("absent") && !source.has(file))
            return Fault{kManifest, r.line,
                         QStringLiteral("%1 がありません / %1 is listed but missing").arg(file)};
    }
    const QString version = values.value(QStringLiteral("oneroster.version"));
    if (!lines.contains(QStringLiteral("oneroster.version")))
        return Fault{kManifest, 0,
                     QStringLiteral("oneroster.version がありません / oneroster.version is "
                                    "missing")};
    if (version != QLatin1String("1.2") && !version.startsWith(QLatin1String("1.2.")))
        return Fault{kManifest, lines.value(QStringLiteral("oneroster.version")),
                     QStringLiteral("OneRoster %1 には対応していません (1.2 です) / OneRoster %1 "
                                    "is not supported (1.2 is)")
                         .arg(version)};
    for (const char* needed : {"file.users", "file.classes", "file.enrollments"}) {
        const QString p = QString::fromLatin1(needed);
        const QString v = values.value(p);
        if (v.isEmpty() || v == QLatin1String("absent"))
            return Fault{kManifest, lines.value(p),
                         QStringLiteral("%1 が bulk か delta ではありません / %1 must be bulk or "
                                        "delta")
                             .arg(p)};
        if (v == QLatin1String("delta") && p != QLatin1String("file.classes"))
            m->complete = false;
    }
    return std::nullopt;
}

ReadResult readFrom(const PackageSource& source) {
    ReadResult out;
    const auto fail = [&](Fault f) {
        out.fault = std::move(f);
        return out;
    };
    Loaded manifest = load(source, kManifest);
    if (!manifest.table)
        return fail(manifest.fault);
    Manifest m;
    if (auto f = checkManifest(source, *manifest.table, &m))
        return fail(*f);

    Loaded users = load(source, kUsers);
    if (!users.table)
        return fail(users.fault);
    const csv::Table& u = *users.table;
    if (auto f = needColumns(kUsers, u,
                             {"sourcedId", "status", "givenName", "familyName",
                              "metadata.jp.kanaGivenName", "metadata.jp.kanaFamilyName"}))
        return fail(*f);
    struct User {
        Pupil pupil;
        bool deleted = false;
    };
    QHash<QString, User> byId;
    {
        const int id = u.column(QStringLiteral("sourcedId"));
        const int status = u.column(QStringLiteral("status"));
        const int given = u.column(QStringLiteral("givenName"));
        const int family = u.column(QStringLiteral("familyName"));
        const int kanaGiven = u.column(QStringLiteral("metadata.jp.kanaGivenName"));
        const int kanaFamily = u.column(QStringLiteral("metadata.jp.kanaFamilyName"));
        for (const csv::Record& r : u.records) {
            if (auto f = checkId(kUsers, r, id, "sourcedId"))
                return fail(*f);
            if (auto f = checkStatus(kUsers, r, status))
                return fail(*f);
            const QString key = r.fields.at(id).trimmed();
            if (byId.contains(key))
                return fail({kUsers, r.line,
                             QStringLiteral("sourcedId %1 が二度あります / sourcedId %1 is given "
                                            "twice")
                                 .arg(key)});
            User user;
            user.pupil = {key, r.fields.at(family).trimmed(), r.fields.at(given).trimmed(),
                          r.fields.at(kanaFamily).trimmed(), r.fields.at(kanaGiven).trimmed()};
            user.deleted = r.fields.at(status) == kToBeDeleted;
            byId.insert(key, user);
        }
    }

    Loaded classes = load(source, kClasses);
    if (!classes.table)
        return fail(classes.fault);
    const csv::Table& c = *classes.table;
    if (auto f = needColumns(kClasses, c, {"sourcedId", "status", "title"}))
        return fail(*f);
    Package package;
    package.complete = m.complete;
    QHash<QString, qsizetype> classIndex; // -1: to be deleted
    {
        const int id = c.column(QStringLiteral("sourcedId"));
        const int status = c.column(QStringLiteral("status"));
        const int title = c.column(QStringLiteral("title"));
        for (const csv::Record& r : c.records) {
            if (auto f = checkId(kClasses, r, id, "sourcedId"))
                return fail(*f);
            if (auto f = checkStatus(kClasses, r, status))
                return fail(*f);
            const QString key = r.fields.at(id).trimmed();
            if (classIndex.contains(key))
                return fail({kClasses, r.line,
                             QStringLiteral("sourcedId %1 が二度あります / sourcedId %1 is given "
                                            "twice")
                                 .arg(key)});
            if (r.fields.at(status) == kToBeDeleted) {
                classIndex.insert(key, -1);
                continue;
            }
            classIndex.insert(key, package.classes.size());
            package.classes << SchoolClass{key, r.fields.at(title).trimmed(), {}};
        }
    }

    Loaded enrollments = load(source, kEnrollments);
    if (!enrollments.table)
        return fail(enrollments.fault);
    const csv::Table& e = *enrollments.table;
    if (auto f = needColumns(kEnrollments, e,
                             {"sourcedId", "status", "classSourcedId", "userSourcedId", "role"}))
        return fail(*f);
    {
        const int id = e.column(QStringLiteral("sourcedId"));
        const int status = e.column(QStringLiteral("status"));
        const int cls = e.column(QStringLiteral("classSourcedId"));
        const int user = e.column(QStringLiteral("userSourcedId"));
        const int role = e.column(QStringLiteral("role"));
        QList<QSet<QString>> enrolled(package.classes.size());
        for (const csv::Record& r : e.records) {
            if (auto f = checkId(kEnrollments, r, id, "sourcedId"))
                return fail(*f);
            if (auto f = checkStatus(kEnrollments, r, status))
                return fail(*f);
            const QString userId = r.fields.at(user).trimmed();
            const QString classId = r.fields.at(cls).trimmed();
            const auto who = byId.constFind(userId);
            if (who == byId.cend())
                return fail({kEnrollments, r.line,
                             QStringLiteral("userSourcedId %1 は users.csv にいません / "
                                            "userSourcedId %1 is not in users.csv")
                                 .arg(userId)});
            const auto where = classIndex.constFind(classId);
            if (where == classIndex.cend())
                return fail({kEnrollments, r.line,
                             QStringLiteral("classSourcedId %1 は classes.csv にありません / "
                                            "classSourcedId %1 is not in classes.csv")
                                 .arg(classId)});
            if (*where < 0 || who->deleted || r.fields.at(status) == kToBeDeleted ||
                r.fields.at(role).trimmed() != QLatin1String("student"))
                continue;
            if (enrolled[*where].contains(userId))
                continue;
            enrolled[*where].insert(userId);
            package.classes[*where].pupils << who->pupil;
        }
    }
    out.package = std::move(package);
    return out;
}

} // namespace

std::unique_ptr<PackageSource> open_zip_package(const QString& path, QString* why) {
    static const auto open = reinterpret_cast<M6OpenZipPackage>(resolve_module(
        QStringLiteral("m6zip"), "m6_open_zip_package", QStringLiteral(M6_ZIP_MODULE_BUILD_PATH)));
    if (open == nullptr) {
        *why = QStringLiteral("zip を読む部品が見つかりません / the zip reader is missing");
        return nullptr;
    }
    std::unique_ptr<PackageSource> zip(open(QFile::encodeName(path).constData()));
    if (!zip)
        *why = QStringLiteral("zip ファイルとして読めません / cannot be read as a zip file");
    return zip;
}

ReadResult read_package(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return readFrom(FolderSource(path));
    ReadResult out;
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.isFile()) {
        out.fault = {shown, 0, QStringLiteral("ありません / does not exist")};
        return out;
    }
    QString why;
    const std::unique_ptr<PackageSource> zip = open_zip_package(path, &why);
    if (!zip) {
        out.fault = {shown, 0, why};
        return out;
    }
    return readFrom(*zip);
}

const SchoolClass* find_class(const Package& package, const QString& titleOrId, QString* why) {
    for (const SchoolClass& c : package.classes)
        if (c.sourcedId == titleOrId)
            return &c;
    const SchoolClass* found = nullptr;
    for (const SchoolClass& c : package.classes) {
        if (c.title != titleOrId)
            continue;
        if (found != nullptr) {
            *why =
                QStringLiteral("「%1」というクラスがいくつもあります。sourcedId で選んでください "
                               "/ several classes are titled \"%1\"; choose one by its "
                               "sourcedId")
                    .arg(titleOrId);
            return nullptr;
        }
        found = &c;
    }
    if (found == nullptr)
        *why = QStringLiteral("「%1」というクラスはありません / there is no class \"%1\"")
                   .arg(titleOrId);
    return found;
}

} // namespace m6::learners::oneroster
