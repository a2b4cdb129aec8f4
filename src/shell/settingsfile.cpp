#include "shell/settingsfile.h"

#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSettings>

namespace m6::settings {

namespace {
const QString kSection = QStringLiteral("password");
const QString kKey = QStringLiteral("seiseki_siyou");
// Far more than the file ever holds.
constexpr qint64 kMaxBytes = 64 * 1024;

QByteArray trimmed(const QByteArray& line) {
    QByteArray t = line;
    if (t.endsWith('\r'))
        t.chop(1);
    return t.trimmed();
}

// The section a line opens ("" when it opens none), as QSettings reads it:
// case counts.
std::optional<QString> sectionOf(const QByteArray& line) {
    const QByteArray t = trimmed(line);
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']'))
        return std::nullopt;
    return QString::fromUtf8(t.mid(1, t.size() - 2).trimmed());
}

// The key of a "key=value" line, nullopt when it is none.
std::optional<QString> keyOf(const QByteArray& line, QByteArray* value = nullptr) {
    const QByteArray t = trimmed(line);
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0 || t.startsWith(';') || t.startsWith('#'))
        return std::nullopt;
    if (value != nullptr)
        *value = t.mid(eq + 1).trimmed();
    return QString::fromUtf8(t.left(eq).trimmed());
}
} // namespace

QString file_path() {
    // A settings object of the maker alone names the folder where Qt keeps
    // the maker's files (QSettings::setPath included) without opening the
    // program's own file, which may be a pipe.
    const QSettings maker(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("morinoapri"),
                          QString());
    return QDir(QFileInfo(maker.fileName()).absolutePath())
        .filePath(QStringLiteral("morinoapri/morinoapri.ini"));
}

std::optional<QString> ini_value(const QByteArray& text, const QString& section,
                                 const QString& key) {
    QString current;
    for (const QByteArray& line : text.split('\n')) {
        if (const auto s = sectionOf(line)) {
            current = *s;
            continue;
        }
        QByteArray value;
        if (current == section && keyOf(line, &value) == key) {
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return QString::fromUtf8(value);
        }
    }
    return std::nullopt;
}

QByteArray with_ini_value(const QByteArray& text, const QString& section, const QString& key,
                          const QString& value) {
    const QByteArray newLine = key.toUtf8() + '=' + value.toUtf8();
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString current;
    qsizetype sectionEnd = -1; // where the wanted section's last line is
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto s = sectionOf(lines.at(i))) {
            current = *s;
            if (current == section)
                sectionEnd = i;
            continue;
        }
        if (current != section)
            continue;
        if (keyOf(lines.at(i)) == key) {
            lines[i] = newLine + (lines.at(i).endsWith('\r') ? "\r" : "");
            return lines.join('\n') + '\n';
        }
        if (!trimmed(lines.at(i)).isEmpty())
            sectionEnd = i;
    }
    if (sectionEnd >= 0) {
        lines.insert(sectionEnd + 1, newLine);
    } else {
        if (!lines.isEmpty() && !trimmed(lines.last()).isEmpty())
            lines << QByteArray();
        lines << '[' + section.toUtf8() + ']' << newLine;
    }
    return lines.join('\n') + '\n';
}

std::optional<QString> read_value(const QString& section, const QString& key) {
    const ReadBytes read = read_regular_file(file_path(), kMaxBytes);
    if (read.status != ReadStatus::Ok)
        return std::nullopt;
    return ini_value(read.bytes, section, key);
}

bool write_values(const QString& section, const QList<QPair<QString, QString>>& values) {
    const QString path = file_path();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return false;
    const DataLock lock(dir);
    if (!lock.held())
        return false;
    // Read again under the lock: the rest of the file is kept as it is now.
    const ReadBytes read = read_regular_file(path, kMaxBytes);
    if (read.status == ReadStatus::NotRegular || read.status == ReadStatus::Unreadable || read.cut)
        return false;
    QByteArray text = read.status == ReadStatus::Ok ? read.bytes : QByteArray();
    for (const auto& [key, value] : values)
        text = with_ini_value(text, section, key, value);
    return write_whole_file(path, text) == WholeFileError::None;
}

std::optional<QString> read_seiseki_siyou() {
    return read_value(kSection, kKey);
}

bool write_seiseki_siyou(const QString& value) {
    return write_values(kSection, {{kKey, value}});
}

} // namespace m6::settings
