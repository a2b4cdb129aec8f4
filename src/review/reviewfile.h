#pragma once
// The review file in the data folder: one for everyone learning together and
// one for each named learner. Plain ASCII with CR LF line ends: a heading
// line, then one line a kept problem, oldest first, seven fields split by
// tabs: topic, problem code, the wrong answer (each box percent-encoded,
// boxes joined by commas), method id, the day missed, the days answered
// right since, the last of those days ("-" while none). Days are yyyy-MM-dd.

#include "results/kekkafile.h"
#include "review/review.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace m6::review {

inline const QByteArray kHeading = QByteArrayLiteral("mizumo6-fukusyu 1");
// What every review file's name ends with, apart from the results files'.
inline const QString kFileSuffix = QStringLiteral(".fukusyu");
// Larger than any file the program writes; a longer one is damaged and only
// its start is read.
inline constexpr qint64 kMaxFileBytes = 1 << 20;

// The bare file name beside the learner's results book: "s6seiseki.fukusyu"
// while everyone learns together, "s6" + name + ".fukusyu" for a learner
// (the shared name can never be a learner's, as with the books). nullopt when
// the learner's name cannot be part of a file name.
std::optional<QString> review_file_name(bool kojin, const QString& namae);

QByteArray format_review(const QList<Item>& items);

struct Parsed {
    bool damaged = false;
    QList<Item> items; // every line that could be read, at most kMaxProblems
};
Parsed parse_review(const QByteArray& bytes);

struct Loaded {
    results::FileState state = results::FileState::Missing;
    QList<Item> items;
};
// Never reads through a link or from anything but a plain file.
Loaded read_review_file(const QString& path);
// Writes the whole file or nothing (see shell/wholefile.h).
bool write_review_file(const QString& path, const QList<Item>& items);

enum class Saved {
    Unchanged, // nothing to write
    Written,
    Blocked, // the file could not be read, or a damaged file could not be kept aside
    Failed,  // the file's lock could not be taken or the write failed
};

struct Update {
    results::FileState found = results::FileState::Missing; // as read
    Saved saved = Saved::Unchanged;
    QList<Item> items; // the kept problems afterwards
    int dropped = 0;   // problems that could no longer be shown, left out
    QString keptAside; // the dated copy of a damaged file, "" when none
};

// Reads the file under its lock, keeps a damaged file aside under a dated
// name, leaves out problems that can no longer be shown, applies `change`
// (may be empty: then only a damaged file or a dropped problem is written
// back) and writes the whole file. `now` dates the damaged copy.
Update update_review(const QString& path, const QDateTime& now, const TopicCheck& topicAvailable,
                     const std::function<void(QList<Item>&)>& change = {});

} // namespace m6::review
