#include "shell/datalock.h"

#include "shell/wholefile.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>

namespace m6 {

const char* const kDataLockName = "mizumo6.lock";

namespace {
int timeoutMs = 3000;
// A lock older than this is taken over even when its holder cannot be
// asked whether it still runs (another computer on a shared folder). A
// save holds the lock for a moment only.
constexpr int kStaleLockMs = 10000;
} // namespace

DataLock::DataLock(const QString& dir) : DataLock(dir, timeoutMs) {}

DataLock::DataLock(const QString& dir, int waitMs)
    : lock_(std::make_unique<QLockFile>(QDir(dir).filePath(QString::fromLatin1(kDataLockName)))) {
    lock_->setStaleLockTime(kStaleLockMs);
    if (lock_->tryLock(waitMs))
        state_ = State::Held;
    else
        state_ = lock_->error() == QLockFile::LockFailedError ? State::Busy : State::Failed;
}

DataLock::~DataLock() {
    if (state_ == State::Held)
        lock_->unlock();
}

int data_lock_timeout() {
    return timeoutMs;
}

void set_data_lock_timeout(int ms) {
    timeoutMs = ms;
}

bool is_stale_temp_name(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^s6.*\\.(dat|fukusyu)(\\.damaged-[0-9-]+)?\\.[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

int remove_stale_temp_files(const QString& dir) {
    int removed = 0;
    const QStringList names =
        QDir(dir).entryList({QStringLiteral("s6*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (is_stale_temp_name(name) && remove_data_file(QDir(dir).filePath(name)))
            ++removed;
    return removed;
}

} // namespace m6
