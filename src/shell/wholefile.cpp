#include "shell/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace m6 {

const char* const kTempPrefix = ".mizumo6-tmp-";

namespace {
WholeFileHook hook_ = nullptr;

void reached(WholeFileStage stage) {
    if (hook_ != nullptr)
        hook_(stage);
}

bool write_all(int fd, const char* p, qsizetype left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// Opens a plain file for reading without following a link or blocking on a
// pipe; -1 with `status` set otherwise.
int open_regular(const QString& path, ReadStatus* status, bool followLinks = false) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        *status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing
                  : errno == ELOOP                    ? ReadStatus::NotRegular
                                                      : ReadStatus::Unreadable;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *status = ReadStatus::NotRegular;
        ::close(fd);
        return -1;
    }
    *status = ReadStatus::Ok;
    return fd;
}

// Reads up to `n` bytes; -1 on an error.
qint64 read_some(int fd, char* buf, qint64 n) {
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, static_cast<size_t>(n - got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

// A temporary file beside `path`, with the usual rights of a new file rather
// than mkstemp's owner-only ones. -1 when it cannot be made.
int make_temp(const QString& path, QByteArray* name) {
    const QFileInfo target(path);
    *name = QFile::encodeName(target.dir().filePath(QString::fromLatin1(kTempPrefix) +
                                                    target.fileName() + QStringLiteral(".XXXXXX")));
    const int fd = ::mkstemp(name->data());
    if (fd < 0)
        return -1;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return fd;
}

// Syncs and closes the temporary file and puts it in place: over `path`
// when `replace`, else only where nothing has that name.
WholeFileError finish_temp(int fd, bool written, const QByteArray& tmp, const QString& path,
                           bool replace) {
    if (written)
        reached(WholeFileStage::TempWritten);
    bool ok = written && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        reached(WholeFileStage::Synced);
    const QByteArray target = QFile::encodeName(path);
    WholeFileError result = WholeFileError::CannotWrite;
    if (ok) {
        if (replace) {
            // Checked again just before the rename: a link planted meanwhile is left alone.
            if (is_link_or_special(path))
                result = WholeFileError::NotRegular;
            else if (::rename(tmp.constData(), target.constData()) == 0)
                result = WholeFileError::None;
        } else if (::link(tmp.constData(), target.constData()) == 0) {
            result = WholeFileError::None;
        } else if (errno == EEXIST) {
            result = WholeFileError::Exists;
        }
    }
    if (result != WholeFileError::None || !replace)
        ::unlink(tmp.constData());
    if (result == WholeFileError::None)
        reached(WholeFileStage::Renamed);
    return result;
}

WholeFileError write_new(const QString& path, const QByteArray& bytes, bool replace) {
    if (is_link_or_special(path))
        return WholeFileError::NotRegular;
    if (!replace && QFile::exists(path))
        return WholeFileError::Exists;
    QByteArray tmp;
    const int fd = make_temp(path, &tmp);
    if (fd < 0)
        return WholeFileError::CannotWrite;
    const bool written = write_all(fd, bytes.constData(), bytes.size());
    return finish_temp(fd, written, tmp, path, replace);
}
} // namespace

bool is_link_or_special(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false; // absent: nothing to follow
    return !S_ISREG(st.st_mode);
}

WholeFileError write_whole_file(const QString& path, const QByteArray& bytes) {
    return write_new(path, bytes, true);
}

WholeFileError create_whole_file(const QString& path, const QByteArray& bytes) {
    return write_new(path, bytes, false);
}

WholeFileError copy_whole_file(const QString& from, const QString& to) {
    ReadStatus status = ReadStatus::Missing;
    const int in = open_regular(from, &status);
    if (in < 0)
        return status == ReadStatus::NotRegular ? WholeFileError::NotRegular
                                                : WholeFileError::CannotWrite;
    if (is_link_or_special(to) || QFile::exists(to)) {
        ::close(in);
        return WholeFileError::Exists;
    }
    QByteArray tmp;
    const int out = make_temp(to, &tmp);
    if (out < 0) {
        ::close(in);
        return WholeFileError::CannotWrite;
    }
    QByteArray buf(64 * 1024, Qt::Uninitialized);
    bool written = true;
    for (;;) {
        const qint64 n = read_some(in, buf.data(), buf.size());
        if (n < 0) {
            written = false;
            break;
        }
        if (n == 0)
            break;
        if (!write_all(out, buf.constData(), n)) {
            written = false;
            break;
        }
    }
    ::close(in);
    return finish_temp(out, written, tmp, to, false);
}

ReadBytes read_regular_file(const QString& path, qint64 maxBytes, bool followLinks) {
    ReadBytes r;
    const int fd = open_regular(path, &r.status, followLinks);
    if (fd < 0)
        return r;
    // One byte more than wanted tells whether the file goes on.
    r.bytes.resize(maxBytes + 1);
    const qint64 n = read_some(fd, r.bytes.data(), maxBytes + 1);
    ::close(fd);
    if (n < 0) {
        r.status = ReadStatus::Unreadable;
        r.bytes.clear();
        return r;
    }
    r.cut = n > maxBytes;
    r.bytes.resize(qMin(n, maxBytes));
    return r;
}

bool same_content(const QString& a, const QString& b) {
    ReadStatus sa = ReadStatus::Missing;
    ReadStatus sb = ReadStatus::Missing;
    const int fa = open_regular(a, &sa);
    const int fb = open_regular(b, &sb);
    bool same = fa >= 0 && fb >= 0;
    if (same) {
        struct stat x {
        }, y{};
        same = ::fstat(fa, &x) == 0 && ::fstat(fb, &y) == 0 && x.st_size == y.st_size;
    }
    QByteArray ba(64 * 1024, Qt::Uninitialized);
    QByteArray bb(64 * 1024, Qt::Uninitialized);
    while (same) {
        const qint64 na = read_some(fa, ba.data(), ba.size());
        const qint64 nb = read_some(fb, bb.data(), bb.size());
        if (na < 0 || na != nb || std::memcmp(ba.constData(), bb.constData(), size_t(na)) != 0)
            same = false;
        else if (na == 0)
            break;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return same;
}

bool remove_data_file(const QString& path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    if (!S_ISREG(st.st_mode))
        return false;
    return ::unlink(name.constData()) == 0;
}

void set_whole_file_hook(WholeFileHook hook) {
    hook_ = hook;
}

} // namespace m6
