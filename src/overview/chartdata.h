#pragma once
// What a progress chart shows: scores over time, one line a topic (for one
// learner or the whole class) or one line a learner (for one topic). Shared
// by the window's chart and the printed report.

#include "overview/gather.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPen>
#include <QString>

#include <algorithm>

namespace m6::overview {

struct ChartSelection {
    enum Kind { Class, Learner, Topic };
    Kind kind = Class;
    QString learner; // Learner
    int topic = 0;   // Topic: as numbered in the menu
};

struct ChartPoint {
    // Several drills of one day are spread over that day in the order they
    // were done, so none hides another.
    QDateTime when;
    double score = 0;
};

struct ChartLine {
    QString name;
    QList<ChartPoint> points;
};

struct ChartData {
    QString title;
    QList<ChartLine> lines; // only lines with at least one point
    int undated = 0;        // scored records left out: their date is text
};

// For the whole class each line holds the day's mean score of its topic.
ChartData chart_data(const Gathered& g, const ChartSelection& s);

// The name of topic `n` (as numbered in the menu) where room is short: its
// number, a full stop and its short title.
QString topic_label(int n);

// The colour and dash of line `i` of `n`, told apart on screen and in print:
// hues spread round the wheel, dark enough to stand out on white; past ten
// lines the dash pattern tells neighbours apart as well. Inline, so the
// chart module needs nothing else of this library.
inline QPen line_pen(int i, int n, qreal width) {
    const int hue = (i * 360 / std::max(n, 1) + (i % 2) * 17) % 360;
    QPen pen(QColor::fromHsv(hue, 230, i % 3 == 2 ? 140 : 185), width);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                          Qt::DashDotLine};
    pen.setStyle(n > 10 ? styles[(i / 3) % 4] : Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace m6::overview
