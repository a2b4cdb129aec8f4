#include "app/facereader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace m6 {
namespace {

// FreeType reads a face's records a field at a time (two bytes, mostly), so
// the last few blocks of the file are kept: a drill's start asks for some
// 3,000 reads, which this turns into a few hundred. Sixteen 4 KiB blocks a
// face is what a glyph's outline and the records around it need.
constexpr unsigned long kBlock = 4096;
constexpr int kBlocks = 16;

struct Source {
    int fd = -1;
    unsigned long uses = 0;
    struct Kept {
        unsigned long number = ~0UL; // which block of the file, none yet
        unsigned long length = 0;
        unsigned long used = 0; // when last asked for
    };
    // Apart from the blocks, whose pages are then first touched only when
    // a block is read into them.
    std::array<Kept, kBlocks> kept;
    std::array<std::array<unsigned char, kBlock>, kBlocks> bytes;
};

unsigned long read_file(int fd, unsigned long offset, unsigned char* buffer, unsigned long count) {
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

// FreeType reads a whole table into memory it has just taken, whose pages
// the kernel would fault in one by one while it copies; asked for at once,
// they come in one step.
void populate(unsigned char* buffer, unsigned long count) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(buffer) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(buffer) + count;
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

// The block kept, or read into the place of the one asked for longest ago:
// a glyph's reads go back and forth between a few tables far apart.
const unsigned char* block(Source& s, unsigned long number, unsigned long& length) {
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < s.kept.size(); ++i) {
        Source::Kept& k = s.kept[i];
        if (k.number == number) {
            k.used = ++s.uses;
            length = k.length;
            return s.bytes[i].data();
        }
        if (k.used < s.kept[oldest].used)
            oldest = i;
    }
    Source::Kept& k = s.kept[oldest];
    k.length = read_file(s.fd, number * kBlock, s.bytes[oldest].data(), kBlock);
    k.number = number;
    k.used = ++s.uses;
    length = k.length;
    return s.bytes[oldest].data();
}

unsigned long read_at(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                      unsigned long count) {
    // A count of 0 is a seek: nonzero means it failed. The position just
    // after the end is a valid one.
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    Source& s = *static_cast<Source*>(stream->descriptor.pointer);
    if (count > kBlock) { // a whole table: read once, nothing to keep
        populate(buffer, count);
        return read_file(s.fd, offset, buffer, count);
    }
    unsigned long done = 0;
    while (done < count) {
        const unsigned long at = offset + done;
        unsigned long length = 0;
        const unsigned char* bytes = block(s, at / kBlock, length);
        const unsigned long from = at % kBlock;
        if (from >= length)
            break;
        const unsigned long n = std::min(count - done, length - from);
        std::memcpy(buffer + done, bytes + from, n);
        done += n;
    }
    return done;
}

// FreeType calls this when the face is done with, and when opening fails.
void close_stream(FT_Stream stream) {
    auto* s = static_cast<Source*>(stream->descriptor.pointer);
    ::close(s->fd);
    delete s;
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
    auto* source = new Source;
    source->fd = fd;
    auto* stream = new FT_StreamRec{};
    stream->size = static_cast<unsigned long>(st.st_size);
    stream->descriptor.pointer = source;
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
