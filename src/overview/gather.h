#pragma once
// Gathering every results book of one or more data folders for the class
// overview: the shared book, each learner's own book (the roster's learners
// and own books without a roster line), learners merged by name; and beside
// each book its review file of missed problems. Nothing is ever written here.

#include "shell/topics.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace m6::overview {

// The columns of the topics: one a menu number, 1 to the highest the menu
// has (a column's index is its number less one).
int topic_span();

// The row of the shared book's records that carry no name.
inline const QString kEveryone = QStringLiteral("みんなで学習");
// The row of a name typed into the shared book: each such pupil is a row of
// their own, marked as learning in the shared book.
QString shared_row(const QString& typedName);

// A record's date field. The program writes yy/MM/dd, meaning 20yy; a book
// carried over from a computer whose short date has four-digit years holds
// yyyy/MM/dd. Both are read as days; any other text is kept as written.
struct RecordDate {
    QDate day;    // valid when the field was a yy/MM/dd or yyyy/MM/dd date
    QString text; // the field as written
    bool isDay() const { return day.isValid(); }
};
RecordDate parse_date(const QString& field);
// How a date is shown to the teacher: "2026/12/01", or the text as written.
QString date_text(const RecordDate& d);
// Days in order, then every date kept as text (their order left as it was).
bool date_before(const RecordDate& a, const RecordDate& b);

// The score field ("70点") as a number; nullopt when it holds none.
std::optional<int> parse_score(const QString& field);

// The topic of a record's topic field, as numbered in the menu, or 0
// when it is none of the menu's titles. A title is matched whole; a text
// that only begins with the number and a full stop ("3.…") is taken by that
// number, so a title worded otherwise by another version still counts.
int topic_number(const QString& field);

struct Entry {
    QString learner;     // the row: the book's learner, shared_row(name) or kEveryone
    QString name;        // the record's name field as written
    bool shared = false; // from a shared book
    RecordDate date;
    int topic = 0;      // as numbered in the menu, 0 when unknown
    QString topicTitle; // the topic field as written
    std::optional<int> score;
    QString source; // the book's path
};

struct Problem {
    enum Kind {
        FolderMissing,    // the folder is not there
        FolderUnreadable, // there, but not a folder that can be read
        FileUnreadable,   // a book or roster that cannot be opened
        FileDamaged,      // a book or roster not in its format; what was read is used
        UnsafeName,       // a learner's name that cannot be a file name: not opened
    };
    Kind kind;
    QString path; // the folder or file
    QString name; // the learner's name (UnsafeName)
    // Whether the report as asked for is incomplete (the command fails).
    bool failure() const {
        return kind == FolderMissing || kind == FolderUnreadable || kind == FileUnreadable;
    }
};
// The problem as a line for the teacher: Japanese, then " / " and English
// when `english` is true.
QString problem_text(const Problem& p, bool english);

// A learner's kept missed problems counted by the wrong method diagnosed in
// them (by method id; problems without one are not counted).
using MethodCounts = QHash<QString, int>;

// The order of the rows after kEveryone's: 五十音順 by the kana reading kept
// beside a roster (the name itself where none is known), or the order in
// which the rosters and books name the learners.
enum class LearnerOrder { Gojuon, Roster };

struct Gathered {
    QStringList folders;  // each folder read, as given (duplicates dropped)
    QStringList learners; // rows: kEveryone, then the learners in the order asked for
    // Within a learner, each book's records in the order they were made (the
    // last is the latest, whatever its date form); a learner's books from
    // several folders one after another, the book with the latest last record
    // last.
    QList<Entry> entries;
    QList<Problem> problems;
    QStringList inputs;                    // the absolute path of every data file looked at
    QHash<QString, MethodCounts> mistakes; // by learner, from the review files
    QHash<QString, int> kept;              // problems kept for review, by learner
    QStringList rosterOrder;               // the rows as first named
    QHash<QString, QString> readings;      // kana readings by learner's name
    QDate from;                            // the period the entries were kept to
    QDate to;                              // (invalid: open on that side)
};

Gathered gather(const QStringList& folders, LearnerOrder order = LearnerOrder::Gojuon);

// Puts the rows (and the entries with them) in `order`.
void order_learners(Gathered& g, LearnerOrder order);

// Only the records dated within [from, to] (either may be invalid: open on
// that side); with a period, records whose date cannot be read as a day are
// left out too. Every figure, chart and export made from the result keeps
// to the period.
Gathered within(const Gathered& g, const QDate& from, const QDate& to);

// The period as the teacher reads it: "2026/12/01〜2026/12/31", "" when open.
QString period_text(const QDate& from, const QDate& to);

// Whether writing `path` would put a file among the data: an input file, or
// a results-file name in a data folder.
bool is_data_path(const Gathered& g, const QString& path);

} // namespace m6::overview
