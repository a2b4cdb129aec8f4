#pragma once
// The data folder's lock. Two copies of the program may share one data
// folder (two accounts on one computer, or a folder shared by several
// computers); every read-change-write of a data file holds this lock, so a
// change is made to the file as it is now, never to a copy read earlier.

#include <QString>

#include <memory>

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

// Whether `fileName` is a temporary file of a data-file write ("s6....dat." or
// "s6....fukusyu." followed by six letters or digits, or the same after a
// damaged copy's name).
bool is_stale_temp_name(const QString& fileName);
// Removes the temporary files a write cut off by a kill or a power cut left
// in `dir`. Only while holding the folder's lock, since a temporary file of
// a write under way is not stale. Returns how many were removed.
int remove_stale_temp_files(const QString& dir);

} // namespace m6
