// The progress chart drawn with Qt Charts; built as a module of its own so
// the program loads the charts library only when a chart is first shown.

#include "overview/progresschart.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QListWidget>
#include <QPixmap>
#include <QScatterSeries>
#include <QValueAxis>

#include <functional>

namespace {

// A chart view that says when its size changed, so the date axis can hold
// as many dates as fit.
class ChartView : public QChartView {
public:
    using QChartView::QChartView;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        if (resized)
            resized();
    }
};

class ChartsProgressChart : public m6::overview::ProgressChart {
public:
    explicit ChartsProgressChart(QWidget* parent) {
        box_ = new QWidget(parent);
        box_->setObjectName(QStringLiteral("chtbox"));
        auto* layout = new QHBoxLayout(box_);
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = new ChartView(box_);
        view_->resized = [this] { fitDates(); };
        view_->setObjectName(QStringLiteral("chtsinpo"));
        view_->setAccessibleName(QStringLiteral("得点のうつりかわりのグラフ"));
        view_->setRenderHint(QPainter::Antialiasing);
        // The view's own chart: a chart set in its place would leave this one
        // to be deleted by hand.
        chart_ = view_->chart();
        chart_->setBackgroundRoundness(0);
        chart_->setMargins(QMargins(4, 4, 4, 4));
        // The legend is a list of its own beside the chart: it scrolls when
        // the lines are many and wraps a long name, so none is ever cut.
        chart_->legend()->setVisible(false);
        legend_ = new QListWidget(box_);
        legend_->setObjectName(QStringLiteral("lstbanrei"));
        legend_->setAccessibleName(QStringLiteral("グラフの線の見分けかた"));
        legend_->setWordWrap(true);
        legend_->setTextElideMode(Qt::ElideNone);
        legend_->setResizeMode(QListView::Adjust);
        legend_->setSelectionMode(QAbstractItemView::NoSelection);
        legend_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(view_, 4);
        layout->addWidget(legend_, 1);
    }

    QWidget* widget() override { return box_; }

    void show(const m6::overview::ChartData& d) override {
        chart_->removeAllSeries();
        // The chart gives removed axes back; they are not deleted with it.
        for (QAbstractAxis* a : chart_->axes()) {
            chart_->removeAxis(a);
            delete a;
        }

        // Labels a little smaller than the window's text, so the plot keeps
        // its room on a small screen; the title as large as the text.
        QFont titleFont = view_->font();
        titleFont.setBold(true);
        QFont font = view_->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        legend_->setFont(font);
        legend_->clear();
        chart_->setTitleFont(titleFont);
        chart_->setTitle(d.lines.isEmpty()
                             ? d.title + QStringLiteral("（日付のある記録がありません）")
                             : d.title);

        auto* x = new QDateTimeAxis;
        x->setFormat(QStringLiteral("M/d"));
        x->setLabelsFont(font);
        x->setTitleText(QStringLiteral("日付"));
        x->setTitleFont(font);
        auto* y = new QValueAxis;
        y->setRange(0, 100);
        y->setTickCount(6);
        y->setLabelFormat(QStringLiteral("%d"));
        y->setLabelsFont(font);
        y->setTitleText(QStringLiteral("得点"));
        y->setTitleFont(font);
        chart_->addAxis(x, Qt::AlignBottom);
        chart_->addAxis(y, Qt::AlignLeft);

        // Shown as the days they are, whatever the time zone.
        auto local = [](const QDateTime& when) { return QDateTime(when.date(), when.time()); };
        QDateTime first;
        QDateTime last;
        const int n = static_cast<int>(d.lines.size());
        const qreal width = std::max<qreal>(2.0, font.pointSizeF() / 5.0);
        const int sampleH = QFontMetrics(font).height();
        const QSize sample(sampleH * 3, sampleH);
        legend_->setIconSize(sample);
        int others = 0;
        for (int i = 0; i < n; ++i) {
            const m6::overview::ChartLine& line = d.lines.at(i);
            const int style = line.mean ? 0 : others++;
            const QPen pen =
                line.mean ? m6::overview::mean_pen(width) : m6::overview::line_pen(style, n, width);
            auto* s = new QLineSeries;
            s->setName(line.name);
            s->setPen(pen);
            // The markers in a series of their own, in the line's own shape.
            QScatterSeries* dots = nullptr;
            if (!line.mean) {
                dots = new QScatterSeries;
                dots->setName(line.name);
                dots->setMarkerShape(markerShape(m6::overview::line_marker(style)));
                dots->setMarkerSize(width * 5);
                dots->setColor(pen.color());
                dots->setBorderColor(pen.color().darker(140));
            }
            for (const m6::overview::ChartPoint& pt : line.points) {
                const QDateTime when = local(pt.when);
                s->append(static_cast<qreal>(when.toMSecsSinceEpoch()), pt.score);
                if (dots != nullptr)
                    dots->append(static_cast<qreal>(when.toMSecsSinceEpoch()), pt.score);
                if (!first.isValid() || when < first)
                    first = when;
                if (!last.isValid() || when > last)
                    last = when;
            }
            for (QXYSeries* series : {static_cast<QXYSeries*>(s), static_cast<QXYSeries*>(dots)}) {
                if (series == nullptr)
                    continue;
                chart_->addSeries(series);
                series->attachAxis(x);
                series->attachAxis(y);
            }
            QPixmap icon(sample * legend_->devicePixelRatioF());
            icon.setDevicePixelRatio(legend_->devicePixelRatioF());
            icon.fill(Qt::transparent);
            {
                QPainter p(&icon);
                m6::overview::draw_sample(p, QRectF(QPointF(0, 0), QSizeF(sample)), pen, line.mean,
                                          style);
            }
            auto* item = new QListWidgetItem(QIcon(icon), line.name, legend_);
            item->setToolTip(line.name);
        }
        if (first.isValid()) {
            const QDateTime from(first.date(), QTime(0, 0));
            const QDateTime to(last.date().addDays(1), QTime(0, 0));
            x->setRange(from, to);
            days_ = from.daysTo(to);
            fitDates();
            x->setTitleText(QStringLiteral("日付（") + from.toString(QStringLiteral("yyyy/M/d")) +
                            QStringLiteral("〜") + last.toString(QStringLiteral("yyyy/M/d")) +
                            QStringLiteral("）"));
        }
        legend_->setVisible(n > 0);
    }

private:
    static QScatterSeries::MarkerShape markerShape(m6::overview::Marker m) {
        switch (m) {
        case m6::overview::Marker::Circle:
            return QScatterSeries::MarkerShapeCircle;
        case m6::overview::Marker::Square:
            return QScatterSeries::MarkerShapeRectangle;
        case m6::overview::Marker::Triangle:
            return QScatterSeries::MarkerShapeTriangle;
        case m6::overview::Marker::Diamond:
            return QScatterSeries::MarkerShapeRotatedRectangle;
        case m6::overview::Marker::Pentagon:
            return QScatterSeries::MarkerShapePentagon;
        }
        return QScatterSeries::MarkerShapeCircle;
    }

    // As many dates as fit side by side, at most one a day.
    void fitDates() {
        const auto axes = chart_->axes(Qt::Horizontal);
        auto* x = axes.isEmpty() ? nullptr : qobject_cast<QDateTimeAxis*>(axes.first());
        if (x == nullptr)
            return;
        const int label = QFontMetrics(x->labelsFont()).horizontalAdvance(QStringLiteral("12/30"));
        const int room = std::max(2, view_->width() / std::max(1, label * 3));
        x->setTickCount(static_cast<int>(std::clamp<qint64>(days_ + 1, 2, room)));
    }

    qint64 days_ = 1;
    QWidget* box_ = nullptr;
    QListWidget* legend_ = nullptr;
    ChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT m6::overview::ProgressChart* m6_create_progress_chart(QWidget* parent) {
    return new ChartsProgressChart(parent);
}
