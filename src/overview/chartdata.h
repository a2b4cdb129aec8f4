#pragma once
// What a progress chart shows: scores over time, one line a topic (for one
// learner or the whole class) or one line a learner (for one topic), and
// beside a learner's or a topic's lines the class mean as a line of its own.
// Shared by the window's chart and the printed reports.

#include "overview/gather.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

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
    bool mean = false; // the class mean: drawn apart from every other line
};

inline const QString kMeanLine = QStringLiteral("クラスの平均");

struct ChartData {
    QString title;
    QList<ChartLine> lines; // only lines with at least one point; the mean last
    int undated = 0;        // scored records left out: their date is text
};

// Charts of one gathering, each made without going over every record again
// for every learner (a report of a thousand learners draws a thousand).
class ChartMaker {
public:
    explicit ChartMaker(const Gathered& g);
    // For the whole class each line holds the day's mean score of its topic.
    ChartData make(const ChartSelection& s) const;

private:
    const Gathered& g_;
    QHash<QString, std::pair<qsizetype, qsizetype>> spans_; // entries of a learner
    // The day's sum and number of the pupils' scores, by topic and day.
    QMap<int, QMap<QDate, std::pair<double, int>>> classDays_;
};

ChartData chart_data(const Gathered& g, const ChartSelection& s);

// The name of topic `n` (as numbered in the menu) where room is short: its
// number, a full stop and its short title.
QString topic_label(int n);

// How lines are told apart on screen and on a grey copy: a hue, and a dash
// pattern and a marker of their own for each of the first twenty lines
// (past twenty the pair comes round again beside another hue). The class
// mean is a thick black line with no marker. Inline, so the chart module
// needs nothing else of this library.
enum class Marker { Circle, Square, Triangle, Diamond, Pentagon };
inline constexpr int kMarkers = 5;

inline Marker line_marker(int i) {
    return static_cast<Marker>(i % kMarkers);
}

inline QPen line_pen(int i, int n, qreal width) {
    const int hue = (i * 360 / std::max(n, 1) + (i % 2) * 17) % 360;
    QPen pen(QColor::fromHsv(hue, 230, i % 3 == 2 ? 140 : 185), width);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                          Qt::DashDotLine};
    // Markers change with every line, dashes every fifth, so the pair of
    // marker and dash is new for twenty lines.
    pen.setStyle(styles[(i / kMarkers) % 4]);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

inline QPen mean_pen(qreal width) {
    QPen pen(Qt::black, width * 2.2);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The outline of a marker of radius `r` around `c`.
inline QPainterPath marker_path(Marker m, const QPointF& c, qreal r) {
    QPainterPath path;
    auto polygon = [&](int corners, qreal turn) {
        QPolygonF poly;
        for (int k = 0; k < corners; ++k) {
            const qreal a = turn + 2 * M_PI * k / corners;
            poly << c + QPointF(r * std::cos(a), r * std::sin(a));
        }
        poly << poly.first();
        path.addPolygon(poly);
    };
    switch (m) {
    case Marker::Circle:
        path.addEllipse(c, r, r);
        break;
    case Marker::Square:
        path.addRect(QRectF(c - QPointF(r * 0.85, r * 0.85), QSizeF(r * 1.7, r * 1.7)));
        break;
    case Marker::Triangle:
        polygon(3, -M_PI / 2);
        break;
    case Marker::Diamond:
        polygon(4, 0);
        break;
    case Marker::Pentagon:
        polygon(5, -M_PI / 2);
        break;
    }
    return path;
}

// A legend's sample of a line: a stroke in its pen and its marker.
inline void draw_sample(QPainter& p, const QRectF& box, const QPen& pen, bool mean, int i) {
    const qreal y = box.center().y();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    if (!mean) {
        p.setPen(QPen(pen.color().darker(140), pen.widthF() / 2));
        p.setBrush(pen.color());
        p.drawPath(marker_path(line_marker(i), box.center(), box.height() * 0.32));
    }
    p.restore();
}

} // namespace m6::overview
