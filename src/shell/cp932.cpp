#include "shell/cp932.h"

#include "shell/wholefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace m6::cp932 {

namespace {
const QByteArray kReplacement = QByteArrayLiteral("\xEF\xBF\xBD"); // U+FFFD in UTF-8

// `in` converted with one converter. A byte that does not start a character
// fails the whole conversion, or, when `lenient` (converting to UTF-8), becomes
// a replacement mark and the converter goes on after it, so a large damaged
// file is read in one pass; `*clean` then tells whether any byte was replaced.
std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& in,
                                  bool lenient = false, bool* clean = nullptr) {
    if (clean != nullptr)
        *clean = true;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG || (lenient && outLeft < static_cast<size_t>(kReplacement.size()))) {
            const auto used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = static_cast<size_t>(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL: a byte that is not part of a character.
        if (!lenient) {
            ok = false;
            break;
        }
        if (clean != nullptr)
            *clean = false;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::memcpy(outPtr, kReplacement.constData(), static_cast<size_t>(kReplacement.size()));
        outPtr += kReplacement.size();
        outLeft -= static_cast<size_t>(kReplacement.size());
        ++inPtr;
        --inLeft;
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(outPtr - out.data());
    return out;
}
} // namespace

std::optional<QString> decode(const QByteArray& bytes) {
    const auto utf8 = convert("UTF-8", "CP932", bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

QString decode_lenient(const QByteArray& bytes, bool* clean) {
    if (const auto utf8 = convert("UTF-8", "CP932", bytes, true, clean))
        return QString::fromUtf8(*utf8);
    // No converter at all: the ASCII bytes as they are, the others marked.
    if (clean != nullptr)
        *clean = false;
    QByteArray out;
    for (char b : bytes)
        out += static_cast<unsigned char>(b) < 0x80 ? QByteArray(1, b) : kReplacement;
    return QString::fromUtf8(out);
}

std::optional<QByteArray> encode(const QString& text) {
    return convert("CP932", "UTF-8", text.toUtf8());
}

bool can_encode(const QString& text) {
    return encode(text).has_value();
}

QString round_trip(const QString& text) {
    if (const auto bytes = encode(text))
        if (const auto back = decode(*bytes))
            return *back;
    return text;
}

QStringList split_lines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

ReadResult read_lines(const QString& path) {
    ReadResult r;
    QFile f(path);
    if (!f.exists()) {
        r.status = ReadStatus::Missing;
        return r;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = ReadStatus::Unreadable;
        return r;
    }
    const auto text = decode(f.readAll());
    if (!text) {
        r.status = ReadStatus::NotCp932;
        return r;
    }
    r.status = ReadStatus::Ok;
    r.lines = split_lines(*text);
    return r;
}

bool write_lines(const QString& path, const QStringList& lines) {
    QString all;
    for (const QString& l : lines)
        all += l + QStringLiteral("\r\n");
    const auto bytes = encode(all);
    if (!bytes)
        return false;
    return write_whole_file(path, *bytes) == WholeFileError::None;
}

} // namespace m6::cp932
