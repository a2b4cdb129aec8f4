#pragma once
// The printed class report: the class table (over as many pages as it
// needs, its heading on each), then a progress chart a topic, one line a
// learner and the class mean; and the 個人票, one page a learner. Every page
// carries a heading with the period and the date made, the folders read and
// its number ("1 / 3"). Drawn with QPainter on a PDF writer; needs a
// QGuiApplication.

#include "overview/classtable.h"
#include "overview/gather.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace m6::overview {

// The whole PDF file; empty when it could not be drawn.
QByteArray make_pdf(const Gathered& g, const ClassTable& t, const QDateTime& made);

// One line of a 個人票's table: a topic (or the review) and its figures.
struct SheetLine {
    QString topic;
    QString drills; // "3回", or kNotYet
    QString latest; // "70点", "" when none
    QString best;
    QString last; // the date of the latest drill
    std::optional<int> latestScore;
};

// What a learner's 個人票 holds besides the chart.
struct LearnerSheet {
    QString learner;
    QList<SheetLine> lines; // every topic in the menu's order, then the review
    QStringList mistakes;   // the most frequent, as the pupil reads them, with counts
    int kept = 0;           // problems kept for review
};

// The 個人票 of every row of `t` but kEveryone's, in the table's order.
QList<LearnerSheet> learner_sheets(const Gathered& g, const ClassTable& t);

// The 個人票 as one PDF, one page a learner; empty when it could not be drawn.
QByteArray make_learner_pdf(const Gathered& g, const ClassTable& t, const QDateTime& made);

// The light background of a band (black text stays well readable on it);
// the three stay apart when printed in grey.
QColor band_colour(Band b);

} // namespace m6::overview
