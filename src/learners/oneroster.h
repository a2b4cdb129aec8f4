#pragma once
// A school's class list as a OneRoster 1.2 CSV package (a zip of CSV files,
// or the folder they were unpacked into), with the kana readings of names
// that the Japanese profile adds. Only what the learners need is taken: the
// classes, and in each the pupils actively enrolled. A package that does not
// follow the CSV binding is refused whole, naming the file, the line and why.

#include <QList>
#include <QString>

#include <optional>

namespace m6::learners::oneroster {

struct Fault {
    QString file;    // "users.csv", or the package itself
    qint64 line = 0; // 0 when the fault is not on one line
    QString reason;  // Japanese / English
    // "users.csv 3行目: … / users.csv line 3: …"
    QString text() const;
};

struct Pupil {
    QString sourcedId;
    QString familyName;
    QString givenName;
    QString kanaFamilyName;
    QString kanaGivenName;
};

struct SchoolClass {
    QString sourcedId;
    QString title;
    // Users enrolled as students, neither the user nor the enrolment to be
    // deleted, in the order of the enrolments file.
    QList<Pupil> pupils;
};

struct Package {
    QList<SchoolClass> classes; // in the order of the classes file, none to be deleted
    // A bulk package lists every enrolment; a delta one only the changes, so
    // a pupil missing from it has not left the class.
    bool complete = true;
};

struct ReadResult {
    std::optional<Package> package;
    Fault fault; // when there is no package
};

// Reads a zip file or a folder.
ReadResult read_package(const QString& path);

// The class named by its sourcedId or, failing that, by its title; nullptr
// (with `why` set, Japanese / English) when none or more than one is.
const SchoolClass* find_class(const Package& package, const QString& titleOrId, QString* why);

// How large one file of a package may be once unpacked: a whole school's
// class list stays far below it, and a zip entry that claims more is not
// unpacked.
inline constexpr qint64 kMaxPackageFileBytes = 64LL * 1024 * 1024;

} // namespace m6::learners::oneroster
