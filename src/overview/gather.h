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

inline constexpr int kTopics = kTopicCount;

// The row of the shared book, whose records belong to no one learner.
inline const QString kEveryone = QStringLiteral("みんなで学習");

// A record's date field. The program writes yy/MM/dd, meaning 20yy; any
// other text (a system with another short date format) is kept as written.
struct RecordDate {
    QDate day;    // valid when the field was a yy/MM/dd date
    QString text; // the field as written
    bool isDay() const { return day.isValid(); }
};
RecordDate parse_date(const QString& field);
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
    QString learner; // the book's learner; kEveryone for the shared book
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

struct Gathered {
    QStringList folders;  // each folder read, as given (duplicates dropped)
    QStringList learners; // rows: kEveryone, then the learners by first appearance
    QList<Entry> entries; // by learner (row order), then by date
    QList<Problem> problems;
    QStringList inputs;                    // the absolute path of every data file looked at
    QHash<QString, MethodCounts> mistakes; // by learner, from the review files
};

Gathered gather(const QStringList& folders);

// Whether writing `path` would put a file among the data: an input file, or
// a results-file name in a data folder.
bool is_data_path(const Gathered& g, const QString& path);

} // namespace m6::overview
