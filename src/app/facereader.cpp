#include "app/facereader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace m6 {
namespace {

unsigned long read_at(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                      unsigned long count) {
    // A count of 0 is a seek: nonzero means it failed. The position just
    // after the end is a valid one.
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    const int fd = stream->descriptor.value;
    unsigned long done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, buffer + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // FreeType takes a short count as the error
        done += static_cast<unsigned long>(n);
    }
    return done;
}

// FreeType calls this when the face is done with, and when opening fails.
void close_stream(FT_Stream stream) {
    ::close(stream->descriptor.value);
    delete stream;
}

FT_Error open_by_path(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
    FT_Open_Args args{};
    args.flags = FT_OPEN_PATHNAME;
    args.pathname = const_cast<char*>(path); // FreeType's field is not const; it only reads
    return FT_Open_Face(library, &args, index, face);
}

} // namespace

FT_Error open_face_by_reading(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
    // FreeType refuses these before it takes the stream, and would not close it.
    if (!library || !path || !face)
        return open_by_path(library, path, index, face);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return open_by_path(library, path, index, face); // FreeType's own error
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return open_by_path(library, path, index, face);
    }
    auto* stream = new FT_StreamRec{};
    stream->size = static_cast<unsigned long>(st.st_size);
    stream->descriptor.value = fd;
    stream->read = read_at;
    stream->close = close_stream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // From here FreeType owns the stream: it closes it (close_stream) when
    // the face is done with, or at once if opening fails.
    return FT_Open_Face(library, &args, index, face);
}

} // namespace m6
