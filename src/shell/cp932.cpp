#include "shell/cp932.h"

#include "shell/wholefile.h"

#include <QFile>

#include <cerrno>
#include <iconv.h>

namespace m6::cp932 {

namespace {
std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& in) {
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
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                const auto used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            ok = false; // EILSEQ or EINVAL: not convertible
            break;
        }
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
