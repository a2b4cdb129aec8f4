#pragma once
// Class-list packages made in the tests: the CSV files as rows of fields,
// written into a zip (with libzip) or a folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace m6test {

// One CSV file: the header and the rows, each a list of fields.
using CsvRows = QList<QStringList>;

inline QByteArray csvBytes(const CsvRows& rows) {
    QByteArray out;
    for (const QStringList& row : rows) {
        QStringList quoted;
        for (const QString& f : row) {
            if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) ||
                f.contains(QLatin1Char('\n')))
                quoted << QLatin1Char('"') +
                              QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                              QLatin1Char('"');
            else
                quoted << f;
        }
        out += quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

// The files of a package by name, as bytes (so a test can spoil one).
using PackageFiles = QMap<QString, QByteArray>;

inline bool writeZip(const QString& path, const PackageFiles& files) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr)
        return false;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // libzip copies nothing until zip_close; the buffer is given to it.
        void* copy = std::malloc(static_cast<size_t>(it.value().size()) + 1);
        std::memcpy(copy, it.value().constData(), static_cast<size_t>(it.value().size()));
        zip_source_t* src =
            zip_source_buffer(zip, copy, static_cast<zip_uint64_t>(it.value().size()), 1);
        if (src == nullptr ||
            zip_file_add(zip, it.key().toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

inline bool writeFolder(const QString& dir, const PackageFiles& files) {
    QDir().mkpath(dir);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(QDir(dir).filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// The fixture school: two classes of the sixth year.
//  6年1組 (class-1): the teacher 森 先生, the pupils 山田 太郎 and 𠮷田 はな
//  (whose name code page 932 cannot hold), 佐藤 花子 (to be deleted), and
//  青木 一郎 (whose enrolment is to be deleted).
//  6年2組 (class-2): the pupil 井上 次郎.
inline CsvRows sampleUsers() {
    return {
        {"sourcedId", "status", "dateLastModified", "enabledUser", "username", "givenName",
         "familyName", "metadata.jp.kanaGivenName", "metadata.jp.kanaFamilyName"},
        {"t-1", "", "", "true", "mori", "先生", "森", "センセイ", "モリ"},
        {"u-1", "", "", "true", "yamada", "太郎", "山田", "タロウ", "ヤマダ"},
        {"u-2", "", "", "true", "yoshida", "はな", "𠮷田", "ハナ", "ヨシダ"},
        {"u-3", "tobedeleted", "", "true", "sato", "花子", "佐藤", "ハナコ", "サトウ"},
        {"u-4", "", "", "true", "aoki", "一郎", "青木", "イチロウ", "アオキ"},
        {"u-5", "", "", "true", "inoue", "次郎", "井上", "ジロウ", "イノウエ"},
    };
}
inline CsvRows sampleClasses() {
    return {{"sourcedId", "status", "dateLastModified", "title", "classType"},
            {"class-1", "", "", "6年1組", "homeroom"},
            {"class-2", "", "", "6年2組", "homeroom"}};
}
inline CsvRows sampleEnrollments() {
    return {{"sourcedId", "status", "dateLastModified", "classSourcedId", "schoolSourcedId",
             "userSourcedId", "role", "primary"},
            {"e-1", "", "", "class-1", "school", "t-1", "teacher", "true"},
            {"e-2", "", "", "class-1", "school", "u-1", "student", "false"},
            {"e-3", "", "", "class-1", "school", "u-2", "student", "false"},
            {"e-4", "", "", "class-1", "school", "u-3", "student", "false"},
            {"e-5", "tobedeleted", "", "class-1", "school", "u-4", "student", "false"},
            {"e-6", "", "", "class-2", "school", "u-5", "student", "false"}};
}
inline CsvRows sampleManifest() {
    return {{"propertyName", "value"},    {"manifest.version", "1.0"},
            {"oneroster.version", "1.2"}, {"file.academicSessions", "absent"},
            {"file.classes", "bulk"},     {"file.enrollments", "bulk"},
            {"file.users", "bulk"},       {"source.systemName", "school"}};
}
inline PackageFiles samplePackage() {
    return {{"manifest.csv", csvBytes(sampleManifest())},
            {"users.csv", csvBytes(sampleUsers())},
            {"classes.csv", csvBytes(sampleClasses())},
            {"enrollments.csv", csvBytes(sampleEnrollments())}};
}

} // namespace m6test
