#pragma once
// Where a class-list package's files come from: a folder, or a zip read by
// the zip module (loaded the first time a zip is read, so that start-up
// never loads the zip library and what it links).

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace m6::learners::oneroster {

class PackageSource {
public:
    virtual ~PackageSource() = default;
    virtual bool has(const QString& name) const = 0;
    // The file's bytes, at most `maxBytes`; nullopt with `why` set (in
    // Japanese and English) when it cannot be read or is larger.
    virtual std::optional<QByteArray> read(const QString& name, qint64 maxBytes,
                                           QString* why) const = 0;
};

// What both sources say of a file they cannot give.
inline QString unreadable_text() {
    return QStringLiteral("読めません / cannot be read");
}
inline QString too_large_text() {
    return QStringLiteral("ファイルが大きすぎます / the file is too large");
}

// The zip at `path`, or nullptr with `why` set when it is not a zip that can
// be read or the zip module is missing.
std::unique_ptr<PackageSource> open_zip_package(const QString& path, QString* why);

} // namespace m6::learners::oneroster

// The zip module's one entry: a new source over the zip at `path` (a local
// 8-bit file name), or nullptr when it cannot be opened.
using M6OpenZipPackage = m6::learners::oneroster::PackageSource* (*)(const char* path);
