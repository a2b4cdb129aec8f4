#include "review/reviewfile.h"

#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace m6::review {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QByteArray kNoDay = QByteArrayLiteral("-");

QByteArray dayText(const QDate& d) {
    return d.isValid() ? d.toString(kDateFormat).toLatin1() : kNoDay;
}

std::optional<QDate> readDay(const QByteArray& text, bool allowNone) {
    if (allowNone && text == kNoDay)
        return QDate();
    const QDate d = QDate::fromString(QString::fromLatin1(text), kDateFormat);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<int> readInt(const QByteArray& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    // Only plain digits: no sign, no blank.
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool isMethodId(const QByteArray& text) {
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

bool isPlainAscii(const QByteArray& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

std::optional<Item> parseLine(const QByteArray& line) {
    if (!isPlainAscii(QByteArray(line).replace('\t', ' ')))
        return std::nullopt;
    const QList<QByteArray> f = line.split('\t');
    if (f.size() != 7)
        return std::nullopt;
    const auto topic = readInt(f.at(0));
    const auto missed = readDay(f.at(4), false);
    const auto rightDays = readInt(f.at(5));
    const auto lastRight = readDay(f.at(6), true);
    if (!topic || !missed || !rightDays || !lastRight || !isMethodId(f.at(3)) ||
        *rightDays >= kRightDays || (*rightDays == 0) != lastRight->isNull())
        return std::nullopt;
    Item item;
    item.topic = *topic;
    item.problem = QUrl::fromPercentEncoding(f.at(1));
    for (const QByteArray& b : f.at(2).split(','))
        item.answer << QUrl::fromPercentEncoding(b);
    item.method = QString::fromLatin1(f.at(3));
    item.missed = *missed;
    item.rightDays = *rightDays;
    item.lastRight = *lastRight;
    return item;
}

} // namespace

std::optional<QString> review_file_name(bool kojin, const QString& namae) {
    if (!kojin)
        return QStringLiteral("s6seiseki") + kFileSuffix;
    return results::personal_review_file_name(namae);
}

QByteArray format_review(const QList<Item>& items) {
    QByteArray out = kHeading + "\r\n";
    for (const Item& item : items) {
        QList<QByteArray> boxes;
        for (const QString& b : item.answer)
            boxes << QUrl::toPercentEncoding(b);
        // The problem codes are the program's own ASCII; encoding them keeps
        // a tab or a line end out of the line whatever they hold.
        out += QByteArray::number(item.topic) + '\t' +
               QUrl::toPercentEncoding(item.problem, " :.") + '\t' + boxes.join(',') + '\t' +
               item.method.toLatin1() + '\t' + dayText(item.missed) + '\t' +
               QByteArray::number(item.rightDays) + '\t' + dayText(item.lastRight) + "\r\n";
    }
    return out;
}

Parsed parse_review(const QByteArray& bytes) {
    Parsed p;
    QList<QByteArray> lines = bytes.split('\n');
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    else
        p.damaged = true; // cut short, or empty
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    if (lines.isEmpty() || lines.first() != kHeading) {
        p.damaged = true;
        return p; // not a review file: nothing in it is to be trusted
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (const auto item = parseLine(lines.at(i)))
            p.items << *item;
        else
            p.damaged = true;
    }
    if (p.items.size() > kMaxProblems) {
        p.damaged = true;
        p.items = p.items.mid(p.items.size() - kMaxProblems);
    }
    return p;
}

Loaded read_review_file(const QString& path) {
    Loaded r;
    // Opened without following a link, so a link put in place after a look
    // at the name is never read either.
    const ReadBytes read = read_regular_file(path, kMaxFileBytes);
    if (const auto unread = results::unread_state(read.status)) {
        r.state = *unread;
        return r;
    }
    Parsed p = parse_review(read.bytes);
    r.items = std::move(p.items);
    r.state = p.damaged || read.cut ? results::FileState::Damaged : results::FileState::Ok;
    return r;
}

bool write_review_file(const QString& path, const QList<Item>& items) {
    return write_whole_file(path, format_review(items)) == WholeFileError::None;
}

Update update_review(const QString& path, const QDateTime& now, const TopicCheck& topicAvailable,
                     const std::function<void(QList<Item>&)>& change) {
    Update u;
    // The folder's lock, as every other data file's change holds.
    const DataLock lock(QFileInfo(path).absolutePath());
    const bool locked = lock.held();
    // Read again under the lock: another copy of the program may have
    // written since this one last looked.
    Loaded loaded = read_review_file(path);
    u.found = loaded.state;
    u.items = std::move(loaded.items);
    if (u.found == results::FileState::Unreadable) {
        u.saved = Saved::Blocked;
        return u;
    }
    u.dropped = drop_unusable(u.items, topicAvailable);
    const QList<Item> before = u.items;
    if (change)
        change(u.items);
    const bool needed =
        u.found == results::FileState::Damaged || u.dropped > 0 || u.items != before;
    if (!needed)
        return u;
    if (!locked) {
        u.saved = Saved::Failed;
        return u;
    }
    if (u.found == results::FileState::Damaged) {
        u.keptAside = results::keep_damaged_copy(path, now);
        if (u.keptAside.isEmpty()) {
            // Writing now would lose the only copy of what could not be read.
            u.saved = Saved::Blocked;
            return u;
        }
    }
    u.saved = write_review_file(path, u.items) ? Saved::Written : Saved::Failed;
    return u;
}

} // namespace m6::review
