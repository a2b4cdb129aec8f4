#pragma once
// Data files are text in code page 932 with CR LF line ends. The conversion
// is glibc's iconv, which knows the code page exactly and reports every byte
// it cannot convert.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace m6::cp932 {

// nullopt when the bytes are not valid code page 932.
std::optional<QString> decode(const QByteArray& bytes);
// Decodes whatever can be: each byte that does not start a character becomes
// U+FFFD; `*clean` (when given) tells whether none did.
QString decode_lenient(const QByteArray& bytes, bool* clean = nullptr);
// nullopt when the text holds a character code page 932 cannot write.
std::optional<QByteArray> encode(const QString& text);
bool can_encode(const QString& text);
// The text as it reads after being written in code page 932 and read back. A
// few characters come back as look-alikes ("〜" as "～", "−" as "－", "¥" as
// a backslash), so a name that is to match a file name or a line read back later is
// kept in this form. Text the code page cannot write is returned unchanged.
QString round_trip(const QString& text);

// Splits on CR LF (a lone LF or CR also ends a line); a final line end does
// not start another line.
QStringList split_lines(const QString& text);

enum class ReadStatus { Ok, Missing, Unreadable, NotCp932 };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QStringList lines;
};
// Reads a whole file as lines.
ReadResult read_lines(const QString& path);

// Writes the lines, each ended by CR LF, replacing the file atomically:
// either the whole new file is there afterwards or the old one is untouched.
// False when any line cannot be written in code page 932 or the write fails.
bool write_lines(const QString& path, const QStringList& lines);

} // namespace m6::cp932
