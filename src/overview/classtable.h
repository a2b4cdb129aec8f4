#pragma once
// The class table: one row a learner (and one for the shared book), one
// column a topic, each cell the number of drills, the latest and the best
// score; and a last row with the whole class's figures per topic.

#include "overview/gather.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace m6::overview {

struct Cell {
    int drills = 0;
    std::optional<int> latest; // the score of the latest drill with a score
    std::optional<int> best;
    RecordDate last; // the date of the latest drill
};

struct Row {
    QString learner;
    QList<Cell> cells = QList<Cell>(topic_span()); // a column a menu number, from 1
    Cell& cell(int topic) { return cells[topic - 1]; }
    const Cell& cell(int topic) const { return cells[topic - 1]; }
    int reviewDrills = 0;  // ふくしゅう drills done
    RecordDate reviewLast; // the date of the latest
    int kept = 0;          // problems kept for review
};

// The class's figures of one topic: all drills, and the mean over the rows
// that have a score of their latest and of their best scores. The shared
// book's records without a name are nobody's: they count in the drills but
// not in the mean, which is a mean over pupils.
struct MeanCell {
    int drills = 0;
    std::optional<double> latest;
    std::optional<double> best;
};

// A column after the topics, filled by another part of the program (what a
// learner gets wrong most often, say): its heading and a learner's text,
// which may hold several lines (the text table puts them on one, split by
// kLineJoin); and a line for the text table's key ("" for none).
struct ExtraColumn {
    QString title;
    std::function<QString(const QString& learner)> text;
    QString key = {};
};

struct ClassTable {
    QList<Row> rows;                                      // in the order of Gathered::learners
    QList<MeanCell> mean = QList<MeanCell>(topic_span()); // a column a menu number, from 1
    const MeanCell& meanOf(int topic) const { return mean[topic - 1]; }
    int unknownTopic = 0; // records whose topic is none of the menu's (reviews aside)
    QList<ExtraColumn> extra;
    QString period; // period_text of the records' period, "" for all
};

// Also gives the column of each learner's frequent mistakes.
ClassTable make_table(const Gathered& g);

// How a score is coloured: below 60 low, 80 and above high.
enum class Band { None, Low, Middle, High };
Band band(std::optional<double> score);

inline const QString kMeanRow = QStringLiteral("クラスの平均");
// What a topic not tried yet shows.
inline const QString kNotYet = QStringLiteral("まだ");
inline const QString kReviewColumn = QStringLiteral("ふくしゅう");
inline const QString kKeptColumn = QStringLiteral("のこり");

// The figures of a cell as text: "70/90 3回" (latest/best, drills); "まだ"
// for no drill, "-" where a figure is missing.
QString cell_text(const Cell& c);
QString mean_text(const MeanCell& c);

// What stands between the lines of a cell on one line (the lines themselves
// may hold "、").
inline const QString kLineJoin = QStringLiteral("／");

// The table as plain text for a terminal: a key of the topics, then one
// line a row, columns lined up (East Asian wide characters count double).
QString table_text(const ClassTable& t);

} // namespace m6::overview
