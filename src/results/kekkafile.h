#pragma once
// The results file: a count line, then five quoted fields a record (name,
// date, grade, topic, score), text in code page 932 with CR LF line ends.
// Learners' personal files and the roster are read with the same field
// reader, so it lives here too.

#include "shell/wholefile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace m6::results {

inline constexpr int kFields = 5;
inline constexpr int kMaxRecords = 100;

using Record = std::array<QString, kFields>; // name, date, grade, topic, score

// Reads fields one after another the way the files were always read:
// leading spaces are skipped; a field that begins with a double quote runs
// to the next double quote (and whatever follows it up to the next comma or
// line end is passed over); any other field runs to the next comma or line
// end and loses its trailing spaces.
class FieldReader {
public:
    explicit FieldReader(const QString& text) : text_(text) {}
    // The next field, or nullopt at the end of the text or at a quoted field
    // that never closes.
    std::optional<QString> next();
    bool atEnd() const;

private:
    void skipDelimiter();
    const QString& text_;
    qsizetype pos_ = 0;
};

// Reads the count field as a whole decimal number (nullopt otherwise).
std::optional<int> read_count(FieldReader& reader);

// Why a file could not be read as its format; None when it could.
enum class Damage { None, CountNotANumber, CountOutOfRange, TooFewFields, NotCp932, TooLong };

// The most a results file is read: far more than a count line and 100
// records take, so that only a damaged file is ever cut; the rest of it is
// kept only in the dated copy.
inline constexpr qint64 kMaxBookBytes = 256 * 1024;

struct Parsed {
    Damage damage = Damage::None;
    int declared = 0;      // the count the file gives (0 when unreadable)
    QList<Record> records; // every complete record that could be read
};

// Parses the text of a results file.
Parsed parse_kekka(const QString& text);
// The lines of a results file holding `records`.
QStringList format_kekka(const QList<Record>& records);

// The state of a data file as read from disk.
enum class FileState {
    Ok,         // read as its format
    Missing,    // not there: an empty book or roster
    Damaged,    // there, but not its format; what could be read is kept
    Unreadable, // there, but it cannot be opened, or it is a link or not a plain file
};

// The state of a data file whose bytes could not be read (missing, not a
// plain file, or unreadable); nullopt when they were read.
std::optional<FileState> unread_state(ReadStatus status);
// A data file found in `state` can be written over: it is sound, missing, or
// damaged and kept in a copy (`damagedCopy`, "" when none could be made).
bool may_write_over(FileState state, const QString& damagedCopy);

struct LoadedKekka {
    FileState state = FileState::Missing;
    Damage damage = Damage::None;
    QList<Record> records;
};
LoadedKekka read_kekka_file(const QString& path);

// Replaces the file atomically (temporary file, then rename): either the
// whole new book is there afterwards or the previous file is untouched.
bool write_kekka_file(const QString& path, const QList<Record>& records);

// Copies a damaged file beside itself under a dated name (nothing is
// removed). One copy is kept per distinct content: when a copy of the same
// bytes is there already, that copy's path is returned. Returns "" when no
// copy could be made.
QString keep_damaged_copy(const QString& path, const QDateTime& when);

// The text with every character that code page 932 cannot write (such as
// the marks for unreadable bytes of a damaged file) replaced by "？", so
// that what could be read can be written back.
QString writable_text(const QString& text);

// The date field of a new record: yy/MM/dd, eight characters.
QString date_field(const QDate& date);
// The score field: the score's digits and "点".
QString score_field(int seikaisu);
// The same for a score out of 100 already worked out.
QString points_field(int points);
inline const QString kGrade = QStringLiteral("６年");

// A learner's name becomes part of a file name and a line of the roster. The
// problem with `name` as a pupil should read it, or nullopt when it is safe.
std::optional<QString> name_problem(const QString& name);
// A name typed into the results book's name box ends up as a quoted field:
// the problem with it, or nullopt.
std::optional<QString> record_name_problem(const QString& name);
inline constexpr int kMaxNameLength = 20;

// The bare file names of the books. nullopt when the name is not safe.
inline const QString kSharedResults = QStringLiteral("s6seiseki.dat");
std::optional<QString> personal_file_name(const QString& name);
// The learner's review file beside the book ("s6" + name + ".fukusyu"), by
// the same rule; the review keeps it and the roster removes it with the book.
std::optional<QString> personal_review_file_name(const QString& name);
// The book in use: the learner's own when `kojin` is true, else the shared
// one. nullopt when the learner's name is not safe.
std::optional<QString> current_file_name(bool kojin, const QString& namae);

} // namespace m6::results
