#include "shell/wholefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace m6 {

bool is_link_or_special(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false; // absent: nothing to follow
    return !S_ISREG(st.st_mode);
}

namespace {
bool write_all(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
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
} // namespace

WholeFileError write_whole_file(const QString& path, const QByteArray& bytes) {
    if (is_link_or_special(path))
        return WholeFileError::NotRegular;
    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return WholeFileError::CannotWrite;
    // A data file is read and written by the program alone; keep the usual
    // rights of a new file rather than mkstemp's owner-only ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // Checked again just before the rename: a link planted meanwhile is left alone.
    ok = ok && !is_link_or_special(path) &&
         ::rename(tmpl.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        ::unlink(tmpl.constData());
        return WholeFileError::CannotWrite;
    }
    return WholeFileError::None;
}

} // namespace m6
