#include "results/kekkafile.h"

#include "shell/cp932.h"
#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace m6::results {

namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
} // namespace

bool FieldReader::atEnd() const {
    return pos_ >= text_.size();
}

void FieldReader::skipDelimiter() {
    const qsizetype n = text_.size();
    while (pos_ < n && text_.at(pos_) != u',' && !isLineEnd(text_.at(pos_)))
        ++pos_;
    if (pos_ >= n)
        return;
    if (text_.at(pos_) == u'\r' && pos_ + 1 < n && text_.at(pos_ + 1) == u'\n')
        pos_ += 2;
    else
        ++pos_;
}

std::optional<QString> FieldReader::next() {
    const qsizetype n = text_.size();
    while (pos_ < n && isBlank(text_.at(pos_)))
        ++pos_;
    if (pos_ >= n)
        return std::nullopt;
    if (text_.at(pos_) == u'"') {
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        if (close < 0) {
            pos_ = n;
            return std::nullopt;
        }
        QString field = text_.mid(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        skipDelimiter();
        return field;
    }
    qsizetype end = pos_;
    while (end < n && text_.at(end) != u',' && !isLineEnd(text_.at(end)))
        ++end;
    qsizetype last = end;
    while (last > pos_ && isBlank(text_.at(last - 1)))
        --last;
    QString field = text_.mid(pos_, last - pos_);
    pos_ = end;
    skipDelimiter();
    return field;
}

std::optional<int> read_count(FieldReader& reader) {
    const auto field = reader.next();
    if (!field || field->isEmpty())
        return std::nullopt;
    for (QChar c : *field)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int n = field->toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

namespace {
// Reads up to `wanted` complete records; false when the text ran out first.
bool readRecords(FieldReader& reader, int wanted, QList<Record>& out) {
    for (int r = 0; r < wanted; ++r) {
        Record rec;
        for (int f = 0; f < kFields; ++f) {
            const auto field = reader.next();
            if (!field)
                return false;
            rec[f] = *field;
        }
        out.append(rec);
    }
    return true;
}
} // namespace

Parsed parse_kekka(const QString& text) {
    Parsed p;
    FieldReader reader(text);
    const auto count = read_count(reader);
    if (!count) {
        // The records may still be there; show what can be read.
        p.damage = Damage::CountNotANumber;
        readRecords(reader, kMaxRecords, p.records);
        return p;
    }
    p.declared = *count;
    if (*count > kMaxRecords) {
        p.damage = Damage::CountOutOfRange;
        readRecords(reader, kMaxRecords, p.records);
        return p;
    }
    if (!readRecords(reader, *count, p.records))
        p.damage = Damage::TooFewFields;
    return p;
}

QStringList format_kekka(const QList<Record>& records) {
    QStringList lines;
    lines.reserve(1 + records.size() * kFields);
    lines << QString::number(records.size());
    for (const Record& rec : records)
        for (const QString& field : rec)
            lines << QLatin1Char('"') + field + QLatin1Char('"');
    return lines;
}

std::optional<FileState> unread_state(ReadStatus status) {
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        return FileState::Missing;
    case ReadStatus::NotRegular:
    case ReadStatus::Unreadable:
        return FileState::Unreadable;
    }
    return std::nullopt;
}

bool may_write_over(FileState state, const QString& damagedCopy) {
    return state == FileState::Ok || state == FileState::Missing ||
           (state == FileState::Damaged && !damagedCopy.isEmpty());
}

LoadedKekka read_kekka_file(const QString& path) {
    LoadedKekka r;
    const ReadBytes read = read_regular_file(path, kMaxBookBytes);
    if (const auto unread = unread_state(read.status)) {
        r.state = *unread;
        return r;
    }
    bool clean = true;
    const QString text = cp932::decode_lenient(read.bytes, &clean);
    Parsed p = parse_kekka(text);
    r.records = std::move(p.records);
    r.damage = read.cut ? Damage::TooLong : clean ? p.damage : Damage::NotCp932;
    r.state = r.damage == Damage::None ? FileState::Ok : FileState::Damaged;
    return r;
}

bool write_kekka_file(const QString& path, const QList<Record>& records) {
    if (records.size() > kMaxRecords)
        return false;
    return cp932::write_lines(path, format_kekka(records));
}

QString keep_damaged_copy(const QString& path, const QDateTime& when) {
    const QFileInfo fi(path);
    const QDir dir = fi.dir();
    const QString prefix = fi.fileName() + QStringLiteral(".damaged-");
    // The same damaged content, opened again and again, is kept once.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(prefix) && !is_stale_temp_name(name) &&
            same_content(path, dir.filePath(name)))
            return dir.filePath(name);
    const QString base =
        path + QStringLiteral(".damaged-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int i = 1; i <= 100; ++i) {
        const QString target = i == 1 ? base : base + QLatin1Char('-') + QString::number(i);
        switch (copy_whole_file(path, target)) {
        case WholeFileError::None:
            return target;
        case WholeFileError::Exists:
            continue;
        case WholeFileError::NotRegular:
        case WholeFileError::CannotWrite:
            return QString();
        }
    }
    return QString();
}

QString writable_text(const QString& text) {
    if (cp932::can_encode(text))
        return text;
    // Each character is looked at once per run, however often it comes.
    static QHash<char32_t, bool> writable;
    QString out;
    for (char32_t cp : QStringView(text).toUcs4()) {
        const QString one = QString::fromUcs4(&cp, 1);
        bool ok = cp < 0x80;
        if (!ok && cp != U'\uFFFD') {
            const auto it = writable.constFind(cp);
            ok = it != writable.constEnd() ? *it : *writable.insert(cp, cp932::can_encode(one));
        }
        out += ok ? one : QStringLiteral("？");
    }
    return out;
}

QString date_field(const QDate& date) {
    return date.toString(QStringLiteral("yy/MM/dd"));
}

QString score_field(int seikaisu) {
    return points_field(seikaisu * 10);
}

QString points_field(int points) {
    return QString::number(static_cast<qint16>(points)) + QStringLiteral("点");
}

namespace {
// The first character of `text` that code page 932 cannot write, or "".
QString firstUnwritable(const QString& text) {
    for (char32_t cp : QStringView(text).toUcs4()) {
        const QString one = QString::fromUcs4(&cp, 1);
        if (!cp932::can_encode(one))
            return one;
    }
    return QString();
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

QString refusedChar(const QString& c) {
    return QStringLiteral("名前に「%1」は使えません。").arg(c);
}
} // namespace

std::optional<QString> name_problem(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("名前を書いてください。");
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("名前の始めと終わりに空白を入れないでください。");
    const QList<uint> cps = name.toUcs4();
    if (cps.size() > kMaxNameLength)
        return QStringLiteral("名前は２０文字までにしてください。");
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|,");
    for (uint cp : cps) {
        if (isControl(cp))
            return QStringLiteral("名前に使えない文字が入っています。");
        if (cp < 0x80 && forbidden.contains(QChar(cp)))
            return refusedChar(QString(QChar(cp)));
        // "¥" is written as a backslash; the pupil is told of what was typed.
        if (cp >= 0x80) {
            const char32_t c = cp;
            const QString one = QString::fromUcs4(&c, 1);
            const QString stored = cp932::round_trip(one);
            if (stored.size() == 1 && stored.front().unicode() < 0x80 &&
                forbidden.contains(stored.front()))
                return refusedChar(one);
        }
    }
    const QString bad = firstUnwritable(name);
    if (!bad.isEmpty() || !cp932::can_encode(name))
        return bad.isEmpty() ? QStringLiteral("名前に使えない文字が入っています。")
                             : refusedChar(bad);
    // These would name the shared book or the roster itself (file names do
    // not tell case apart on every system).
    for (const char* taken : {"seiseki", "siyou"})
        if (name.compare(QLatin1String(taken), Qt::CaseInsensitive) == 0)
            return QStringLiteral("その名前は使えません。ほかの名前にしてください。");
    return std::nullopt;
}

std::optional<QString> record_name_problem(const QString& name) {
    for (uint cp : name.toUcs4()) {
        if (cp == u'"')
            return refusedChar(QStringLiteral("\""));
        if (isControl(cp))
            return QStringLiteral("名前に使えない文字が入っています。");
    }
    const QString bad = firstUnwritable(name);
    if (!bad.isEmpty() || !cp932::can_encode(name))
        return bad.isEmpty() ? QStringLiteral("名前に使えない文字が入っています。")
                             : refusedChar(bad);
    return std::nullopt;
}

std::optional<QString> personal_file_name(const QString& name) {
    if (name_problem(name))
        return std::nullopt;
    return QStringLiteral("s6") + name + QStringLiteral(".dat");
}

std::optional<QString> personal_review_file_name(const QString& name) {
    if (name_problem(name))
        return std::nullopt;
    return QStringLiteral("s6") + name + QStringLiteral(".fukusyu");
}

std::optional<QString> current_file_name(bool kojin, const QString& namae) {
    return kojin ? personal_file_name(namae) : std::optional<QString>(kSharedResults);
}

} // namespace m6::results
