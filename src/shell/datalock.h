#pragma once
// The data folder's lock. Two copies of the program may share one data
// folder (two accounts on one computer, or a folder shared by several
// computers); every read-change-write of a data file holds this lock, so a
// change is made to the file as it is now, never to a copy read earlier.

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace m6 {

// The lock file's name in the data folder.
extern const char* const kDataLockName; // "mizumo6.lock"

class DataLock {
public:
    enum class State {
        Held,   // this program holds the lock
        Busy,   // another program held it for longer than the wait
        Failed, // the lock file cannot be made (the folder cannot be written)
        // Something that is not a lock file (a folder, a link, a pipe) has
        // the lock file's name: no program can ever take the lock, so nobody
        // is to wait for it; lock_place_problem() tells the teacher.
        InTheWay,
    };
    // Waits at most data_lock_timeout() milliseconds for the lock of `dir`.
    explicit DataLock(const QString& dir);
    // Waits at most `waitMs` (0: takes the lock only when it is free now).
    DataLock(const QString& dir, int waitMs);
    ~DataLock();
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }

private:
    std::unique_ptr<QLockFile> lock_;
    State state_ = State::Failed;
};

// How long a program waits for another's lock: a few seconds, since a save
// takes a moment. Tests shorten it.
int data_lock_timeout();
void set_data_lock_timeout(int ms);

// What stands where the lock file of `dir` belongs when it is not a lock
// file, said for the teacher with the place (Japanese, then English); nullopt
// when the place is free or holds a plain file.
std::optional<QString> lock_place_problem(const QString& dir);

// Whether `fileName` has the form of a whole-file write's temporary file
// (kTempPrefix, a name, a dot and six letters or digits). No other name is
// ever taken for one: a teacher's "s6seiseki.dat.backup" is not.
bool is_stale_temp_name(const QString& fileName);
// A temporary file younger than this may belong to a save under way on
// another computer whose lock was taken over; it is left for a later start.
inline constexpr qint64 kStaleTempSecs = 10 * 60;
// Removes the temporary files a write cut off by a kill or a power cut left
// in `dir`: plain files of that form, last written at least kStaleTempSecs
// before `now`. Only while holding the folder's lock, since a temporary file
// of a write under way is not stale. Returns how many were removed.
int remove_stale_temp_files(const QString& dir, const QDateTime& now);

} // namespace m6
