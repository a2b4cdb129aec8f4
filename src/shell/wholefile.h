#pragma once
// Writing a file so that it is either wholly the new content or untouched.
// Qt's save file does not report a failed final flush (a full disk or a file
// size limit can leave a cut or empty file behind a successful commit), so
// every byte is written and synced here with the system calls' own results.
// Reading, copying and removing a data file go through here too, so that a
// symbolic link or a device planted in the data folder is never followed.

#include <QByteArray>
#include <QString>

namespace m6 {

enum class WholeFileError {
    None,
    NotRegular,  // the path is a symbolic link or not a plain file
    CannotWrite, // the folder or the file cannot be written (full, limit, rights)
    Exists,      // create_whole_file, copy_whole_file: something has that name already
};

// What the name of every temporary file of a write begins with: a form no
// person gives a file (hidden, the program's own name), so that the clean-up
// of writes cut off by a kill can tell them from a teacher's own copies.
extern const char* const kTempPrefix; // ".mizumo6-tmp-"

// Writes `bytes` into a temporary file beside `path`
// (kTempPrefix + "<name>.XXXXXX"), syncs
// it and renames it over `path`. On failure the old file is unchanged and the
// temporary file is gone. A `path` that is a link or not a regular file is
// never written through.
WholeFileError write_whole_file(const QString& path, const QByteArray& bytes);

// As write_whole_file, but only where nothing has that name yet: a file made
// meanwhile by another program is never replaced (Exists).
WholeFileError create_whole_file(const QString& path, const QByteArray& bytes);

// Copies the plain file `from` to the new name `to`, whole or not at all.
// A `from` that is a link or not a plain file is never read (NotRegular).
WholeFileError copy_whole_file(const QString& from, const QString& to);

// True when `path` names something that exists but is not a plain file (a
// symbolic link, even a dangling one, a folder, a device or a pipe).
bool is_link_or_special(const QString& path);

enum class ReadStatus { Ok, Missing, NotRegular, Unreadable };
struct ReadBytes {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
    bool cut = false; // the file holds more than the `maxBytes` read
};
// Reads at most `maxBytes` of a plain file, never waiting on a pipe or a
// device. A data file is never read through a link; a file that is not the
// program's data (a problem set a teacher names) may be `followLinks`.
ReadBytes read_regular_file(const QString& path, qint64 maxBytes, bool followLinks = false);

// Whether the two plain files hold the same bytes (false when either is not
// a plain file or cannot be read).
bool same_content(const QString& a, const QString& b);

// Removes a plain file. True when it is gone (or was never there); a link or
// anything but a plain file is left alone and gives false.
bool remove_data_file(const QString& path);

// Where a whole-file write can be interrupted. Only tests install a hook (to
// end the process there and look at what a kill leaves behind).
enum class WholeFileStage { TempWritten, Synced, Renamed };
using WholeFileHook = void (*)(WholeFileStage);
void set_whole_file_hook(WholeFileHook hook);

} // namespace m6
