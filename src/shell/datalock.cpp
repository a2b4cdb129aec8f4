#include "shell/datalock.h"

#include "shell/wholefile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <sys/stat.h>

namespace m6 {

const char* const kDataLockName = "mizumo6.lock";

namespace {
int timeoutMs = 3000;
// A lock older than this is taken over even when its holder cannot be
// asked whether it still runs (another computer on a shared folder). A
// save holds the lock for a moment only.
constexpr int kStaleLockMs = 10000;

QString lockPath(const QString& dir) {
    return QDir(dir).filePath(QString::fromLatin1(kDataLockName));
}

// What is at `path` when it is there and not a plain file, in the teacher's
// words (Japanese, English); empty otherwise.
std::pair<QString, QString> notAPlainFile(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return {QStringLiteral("フォルダ"), QStringLiteral("a folder")};
    if (S_ISLNK(st.st_mode))
        return {QStringLiteral("リンク"), QStringLiteral("a symbolic link")};
    if (S_ISFIFO(st.st_mode))
        return {QStringLiteral("パイプ（FIFO）"), QStringLiteral("a pipe (FIFO)")};
    if (S_ISSOCK(st.st_mode))
        return {QStringLiteral("ソケット"), QStringLiteral("a socket")};
    return {QStringLiteral("デバイス"), QStringLiteral("a device")};
}
} // namespace

DataLock::DataLock(const QString& dir) : DataLock(dir, timeoutMs) {}

DataLock::DataLock(const QString& dir, int waitMs)
    : lock_(std::make_unique<QLockFile>(lockPath(dir))) {
    // The lock file is opened and read to see whether its holder still
    // runs: a pipe would hold the program there for good, and a folder or a
    // link would read as a holder that never lets go.
    if (!notAPlainFile(lockPath(dir)).first.isEmpty()) {
        state_ = State::InTheWay;
        return;
    }
    lock_->setStaleLockTime(kStaleLockMs);
    if (lock_->tryLock(waitMs))
        state_ = State::Held;
    else if (!notAPlainFile(lockPath(dir)).first.isEmpty())
        state_ = State::InTheWay; // put there while this program waited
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

std::optional<QString> lock_place_problem(const QString& dir) {
    const QString path = lockPath(dir);
    const auto [ja, en] = notAPlainFile(path);
    if (ja.isEmpty())
        return std::nullopt;
    const QString shown = QDir::toNativeSeparators(path);
    return QStringLiteral("成績のフォルダの「%1」は%2です。このプログラムのロックのファイルの"
                          "場所なので、成績も学習者も書きこめません。%2を消すか、名前を"
                          "変えてください。\r%3\r"
                          "(%3 is %4 where the program keeps its lock file; nothing can be "
                          "stored until it is removed or renamed.)")
        .arg(QString::fromLatin1(kDataLockName), ja, shown, en);
}

bool is_stale_temp_name(const QString& fileName) {
    // Compared by hand: a pattern (or QDir's name filter) would start the
    // regular-expression engine at every start of the program.
    const QLatin1StringView prefix(kTempPrefix);
    const qsizetype suffix = fileName.size() - 7; // ".XXXXXX"
    if (!fileName.startsWith(prefix) || suffix <= prefix.size() || fileName[suffix] != u'.')
        return false;
    for (qsizetype i = suffix + 1; i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

int remove_stale_temp_files(const QString& dir, const QDateTime& now) {
    int removed = 0;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const qint64 before = now.toSecsSinceEpoch() - kStaleTempSecs;
    for (const QString& name : names) {
        if (!is_stale_temp_name(name))
            continue;
        const QString path = QDir(dir).filePath(name);
        struct stat st {};
        // Its own time, not a link's target's; remove_data_file leaves a
        // link or anything but a plain file alone.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 ||
            static_cast<qint64>(st.st_mtime) > before)
            continue;
        if (remove_data_file(path))
            ++removed;
    }
    return removed;
}

} // namespace m6
