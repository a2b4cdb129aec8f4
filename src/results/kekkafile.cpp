#include "results/kekkafile.h"

#include "shell/cp932.h"

#include <QFile>
#include <QFileInfo>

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

QString decode_lenient(const QByteArray& bytes, bool* clean) {
    if (const auto all = cp932::decode(bytes)) {
        if (clean != nullptr)
            *clean = true;
        return *all;
    }
    if (clean != nullptr)
        *clean = false;
    // Character by character: a two-byte character where the converter takes
    // one, else a single byte, else a replacement mark for the byte.
    QString out;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        if (i + 1 < n) {
            const auto pair = cp932::decode(bytes.mid(i, 2));
            if (pair && QStringView(*pair).toUcs4().size() == 1) {
                out += *pair;
                i += 2;
                continue;
            }
        }
        const auto single = cp932::decode(bytes.mid(i, 1));
        out += single && !single->isEmpty() ? *single : QString(QChar(QChar::ReplacementCharacter));
        ++i;
    }
    return out;
}

LoadedKekka read_kekka_file(const QString& path) {
    LoadedKekka r;
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink()) {
        r.state = FileState::Missing;
        return r;
    }
    if (!fi.isFile()) {
        r.state = FileState::Unreadable;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.state = FileState::Unreadable;
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.state = FileState::Unreadable;
        return r;
    }
    bool clean = true;
    const QString text = decode_lenient(bytes, &clean);
    Parsed p = parse_kekka(text);
    r.records = std::move(p.records);
    r.damage = clean ? p.damage : Damage::NotCp932;
    r.state = r.damage == Damage::None ? FileState::Ok : FileState::Damaged;
    return r;
}

bool write_kekka_file(const QString& path, const QList<Record>& records) {
    if (records.size() > kMaxRecords)
        return false;
    return cp932::write_lines(path, format_kekka(records));
}

QString keep_damaged_copy(const QString& path, const QDateTime& when) {
    const QString base =
        path + QStringLiteral(".damaged-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int i = 1; i <= 100; ++i) {
        const QString target = i == 1 ? base : base + QLatin1Char('-') + QString::number(i);
        if (QFileInfo::exists(target))
            continue;
        return QFile::copy(path, target) ? target : QString();
    }
    return QString();
}

QString date_field(const QDate& date) {
    return date.toString(QStringLiteral("yy/MM/dd"));
}

QString score_field(int seikaisu) {
    return QString::number(static_cast<qint16>(seikaisu * 10)) + QStringLiteral("点");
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

std::optional<QString> current_file_name(bool kojin, const QString& namae) {
    return kojin ? personal_file_name(namae) : std::optional<QString>(kSharedResults);
}

} // namespace m6::results
