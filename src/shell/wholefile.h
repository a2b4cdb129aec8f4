#pragma once
// Writing a file so that it is either wholly the new content or untouched.
// Qt's save file does not report a failed final flush (a full disk or a file
// size limit can leave a cut or empty file behind a successful commit), so
// every byte is written and synced here with the system calls' own results.

#include <QByteArray>
#include <QString>

namespace m6 {

enum class WholeFileError {
    None,
    NotRegular,  // the path is a symbolic link or not a plain file
    CannotWrite, // the folder or the file cannot be written (full, limit, rights)
};

// Writes `bytes` into a temporary file beside `path` ("<name>.XXXXXX"), syncs
// it and renames it over `path`. On failure the old file is unchanged and the
// temporary file is gone. A `path` that is a link or not a regular file is
// never written through.
WholeFileError write_whole_file(const QString& path, const QByteArray& bytes);

// True when `path` names something that exists but is not a plain file (a
// symbolic link, even a dangling one, a folder, a device or a pipe).
bool is_link_or_special(const QString& path);

} // namespace m6
