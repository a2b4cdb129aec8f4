#pragma once
// The topic table: one row per topic of the menu, the only place that knows
// a topic's number, titles, screen, problems and per-kind rules. Everything
// else (the menu, the drills, the problem-set checker, the samplers, the
// worksheets, the class overview) asks it. Widget-free, so code that needs
// no window takes the same rows.

#include <QString>
#include <QStringList>

#include <vector>

namespace m6 {

// Which drill family serves a topic; decides how its problems are made.
enum class TopicFamily {
    Fraction,  // two-term fraction drill, problems from a file
    ThreeTerm, // three-term fraction drill, problems from a file
    Ratio,     // ratio drill, problems drawn by the ratio generator
    Metric,    // metric drill, problems drawn by a unit generator
    AreaUnits, // the area-unit visualiser: no problems, nothing scored
};

// The unit generator of a metric topic.
enum class MetricUnit { None, Length, Weight, Area, Volume };

struct Topic {
    int number = 0;     // as numbered in the menu, 1..; the menu index (`bangou`) is number - 1
    QString title;      // as the menu lists it, "1.分数のかけ算（真分数×整数）"
    QString shortTitle; // where the whole title does not fit (a column of a table)
    QString screen;     // the navigator's name of the screen that serves it
    TopicFamily family = TopicFamily::AreaUnits;
    MetricUnit unit = MetricUnit::None;

    // Fraction topics: the problem-set kind (`syurui`) and its file's bare
    // name; 0 and "" for the others.
    int kind = 0;
    QString problemFile;
    // The rules of a two-term kind, which the screen, the hints and the
    // checker follow.
    QString op;               // "×" or "÷" (U+00D7, U+00F7)
    bool wholeSecond = false; // the second term is a whole number
    bool mixedFirst = false;  // the first term is a mixed number
    bool mixedSecond = false; // the second term is a mixed number
    // A three-term kind that uses only × and ÷.
    bool productsOnly = false;

    int index() const { return number - 1; }
    bool division() const { return op == QStringLiteral("÷"); }
    // Can be drilled and printed: it has problems.
    bool hasProblems() const { return family != TopicFamily::AreaUnits; }
};

// How many rows the table has, for tables sized at compile time.
inline constexpr int kTopicCount = 16;

// Every row, in menu order.
const std::vector<Topic>& topics();
int topic_count();
// The row of a menu index (0-based, `bangou`), of a menu number (1-based),
// of a problem-set kind, of a problem file's name (only the last part of a
// path counts); nullptr when there is none.
const Topic* topic_at(int index);
const Topic* topic_numbered(int number);
const Topic* topic_of_kind(int kind);
const Topic* topic_of_problem_file(const QString& fileName);
// The lowest and highest menu number, problem-set kind and number with
// problems, for messages that name a range.
int first_kind();
int last_kind();
int first_topic_with_problems();
int last_topic_with_problems();
// The first menu number of a family's topics (0 when none).
int first_topic_of(TopicFamily family);
int last_topic_of(TopicFamily family);

// The titles, in menu order; the index is what `bangou` holds.
const QStringList& topic_titles();
// The short titles, in menu order.
const QStringList& topic_short_titles();

} // namespace m6
