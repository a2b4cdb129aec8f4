#include "overview/pdfreport.h"

#include "overview/chartdata.h"
#include "shell/fontnames.h"
#include "shell/topics.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace m6::overview {

QColor band_colour(Band b) {
    switch (b) {
    case Band::Low:
        return QColor(248, 196, 196);
    case Band::Middle:
        return QColor(252, 232, 164);
    case Band::High:
        return QColor(196, 236, 196);
    case Band::None:
        break;
    }
    return QColor(Qt::white);
}

namespace {

constexpr int kDpi = 300;

QFont reportFont(double points, bool bold = false) {
    // The screens' Gothic face: a zero without a slash on paper too.
    QFont f;
    f.setFamilies(font_families(kGothic));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

class Report {
public:
    Report(QPdfWriter& writer, QPainter& p) : writer_(writer), p_(p) {
        page_ = QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    }

    void title(const Gathered& g, const QDateTime& made) {
        p_.setFont(reportFont(14, true));
        const qreal h = line(QStringLiteral("クラスのようす　") +
                             made.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        y_ += h;
        p_.setFont(reportFont(7));
        for (const QString& f : g.folders)
            y_ += line(QStringLiteral("フォルダ: ") + QDir::toNativeSeparators(f));
        for (const Problem& pr : g.problems)
            y_ += line(problem_text(pr, false));
        y_ += line(QStringLiteral("各欄: 最新の得点/最高の得点 回数　"
                                  "色: 60点未満 赤、60〜79点 黄、80点以上 緑（最新の得点）"));
        y_ += mm(2);
    }

    void table(const ClassTable& t) {
        const int columns = 1 + kTopics + static_cast<int>(t.extra.size());
        const qreal nameW = page_.width() * 0.12;
        // Room for a dozen characters and a count on one line.
        const qreal extraW = page_.width() * 0.14;
        const qreal topicW =
            (page_.width() - nameW - extraW * static_cast<qreal>(t.extra.size())) / kTopics;
        QList<qreal> widths{nameW};
        for (int k = 0; k < kTopics; ++k)
            widths << topicW;
        for (qsizetype i = 0; i < t.extra.size(); ++i)
            widths << extraW;
        Q_ASSERT(widths.size() == columns);

        p_.setFont(reportFont(6.5));
        const qreal lineH = QFontMetricsF(p_.font(), &writer_).height();
        const qreal headH = lineH * 3.4;
        const qreal rowH = lineH * 2.4;

        auto header = [&] {
            QStringList heads{QStringLiteral("学習者")};
            for (int k = 1; k <= kTopics; ++k)
                heads << QString::number(k) + QLatin1Char('\n') + topic_short_titles().at(k - 1);
            for (const ExtraColumn& x : t.extra)
                heads << x.title;
            drawRow(heads, widths, headH, QList<QColor>(columns, QColor(220, 235, 250)), true);
        };
        auto room = [&](qreal h) {
            if (y_ + h > page_.bottom()) {
                newPage();
                header();
            }
        };
        header();
        for (const Row& r : t.rows) {
            QStringList texts{r.learner};
            QList<QColor> fills{Qt::white};
            for (const Cell& c : r.cells) {
                texts << cell_text(c).replace(QLatin1Char(' '), QLatin1Char('\n'));
                fills << band_colour(
                    band(c.latest ? std::optional<double>(*c.latest) : std::nullopt));
            }
            // A row grows to show every line of its extra cells.
            qreal h = rowH;
            for (const ExtraColumn& x : t.extra) {
                texts << x.text(r.learner);
                fills << Qt::white;
                h = std::max(h, lineH * (static_cast<qreal>(texts.last().count(u'\n')) + 1.4));
            }
            room(h);
            drawRow(texts, widths, h, fills, false);
        }
        room(rowH);
        QStringList texts{kMeanRow};
        QList<QColor> fills{QColor(235, 235, 235)};
        for (const MeanCell& c : t.mean) {
            texts << mean_text(c).replace(QLatin1Char(' '), QLatin1Char('\n'));
            fills << band_colour(band(c.latest));
        }
        for (qsizetype i = 0; i < t.extra.size(); ++i) {
            texts << QString();
            fills << QColor(235, 235, 235);
        }
        drawRow(texts, widths, rowH, fills, true);
        if (t.unknownTopic > 0) {
            y_ += mm(2);
            p_.setFont(reportFont(7));
            y_ += line(QStringLiteral("メニューにない内容の記録: %1 件").arg(t.unknownTopic));
        }
    }

    void chart(const ChartData& d) {
        newPage();
        p_.setFont(reportFont(12, true));
        y_ += line(d.title);
        if (d.undated > 0) {
            p_.setFont(reportFont(7));
            y_ += line(
                QStringLiteral("日付が読めない記録 %1 件はグラフにありません。").arg(d.undated));
        }
        y_ += mm(2);
        const QRectF area(page_.left(), y_, page_.width(), page_.bottom() - y_);
        const QRectF legend(area.right() - area.width() * 0.22, area.top(), area.width() * 0.22,
                            area.height());
        p_.setFont(reportFont(7));
        const QFontMetricsF fm(p_.font(), &writer_);
        const QRectF plot(area.left() + fm.horizontalAdvance(QStringLiteral("1000")) + mm(2),
                          area.top() + mm(2), legend.left() - area.left() - mm(14),
                          area.height() - fm.height() * 2 - mm(4));

        qint64 first = std::numeric_limits<qint64>::max();
        qint64 last = std::numeric_limits<qint64>::min();
        for (const ChartLine& l : d.lines)
            for (const ChartPoint& pt : l.points) {
                first = std::min(first, pt.when.toSecsSinceEpoch());
                last = std::max(last, pt.when.toSecsSinceEpoch());
            }
        // Whole days from the first to the last, at least one.
        const qint64 day = 24 * 3600;
        first = first / day * day;
        last = std::max(first + day, (last / day + 1) * day);
        auto px = [&](qint64 s) {
            return plot.left() + plot.width() * qreal(s - first) / qreal(last - first);
        };
        auto py = [&](double score) { return plot.bottom() - plot.height() * score / 100.0; };

        p_.setPen(QPen(QColor(200, 200, 200), mm(0.2)));
        for (int s = 0; s <= 100; s += 20) {
            p_.drawLine(QPointF(plot.left(), py(s)), QPointF(plot.right(), py(s)));
            p_.setPen(Qt::black);
            p_.drawText(QRectF(area.left(), py(s) - fm.height() / 2,
                               plot.left() - area.left() - mm(1), fm.height()),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(s));
            p_.setPen(QPen(QColor(200, 200, 200), mm(0.2)));
        }
        const qint64 days = (last - first) / day;
        const qint64 step = std::max<qint64>(1, (days + 6) / 7);
        for (qint64 k = 0; k <= days; k += step) {
            const qreal x = px(first + k * day);
            p_.setPen(QPen(QColor(220, 220, 220), mm(0.2)));
            p_.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p_.setPen(Qt::black);
            const QString label = QDateTime::fromSecsSinceEpoch(first + k * day, Qt::UTC)
                                      .date()
                                      .toString(QStringLiteral("yyyy-MM-dd"));
            const qreal w = fm.horizontalAdvance(label);
            p_.drawText(QPointF(std::clamp(x - w / 2, area.left(), plot.right() - w),
                                plot.bottom() + fm.height() * 1.2),
                        label);
        }
        p_.setPen(QPen(Qt::black, mm(0.3)));
        p_.drawRect(plot);

        const int n = static_cast<int>(d.lines.size());
        const qreal legendLine = fm.height() * 1.3;
        const int perColumn = std::max(1, int(legend.height() / legendLine));
        const int legendColumns = (n + perColumn - 1) / perColumn;
        const qreal legendColW = legend.width() / std::max(1, legendColumns);
        p_.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < n; ++i) {
            const ChartLine& l = d.lines.at(i);
            const QPen pen = line_pen(i, n, mm(0.45));
            QPainterPath path;
            for (qsizetype j = 0; j < l.points.size(); ++j) {
                const QPointF pt(px(l.points.at(j).when.toSecsSinceEpoch()),
                                 py(l.points.at(j).score));
                if (j == 0)
                    path.moveTo(pt);
                else
                    path.lineTo(pt);
            }
            p_.setPen(pen);
            p_.setBrush(Qt::NoBrush);
            p_.drawPath(path);
            p_.setBrush(pen.color());
            p_.setPen(Qt::NoPen);
            for (const ChartPoint& pt : l.points)
                p_.drawEllipse(QPointF(px(pt.when.toSecsSinceEpoch()), py(pt.score)), mm(0.6),
                               mm(0.6));
            const qreal lx = legend.left() + (i / perColumn) * legendColW;
            const qreal ly = legend.top() + (i % perColumn) * legendLine;
            p_.setPen(pen);
            p_.drawLine(QPointF(lx, ly + legendLine / 2), QPointF(lx + mm(6), ly + legendLine / 2));
            p_.setPen(Qt::black);
            p_.drawText(QRectF(lx + mm(7), ly, legendColW - mm(7), legendLine),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(l.name, Qt::ElideRight, legendColW - mm(7)));
        }
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setBrush(Qt::NoBrush);
    }

private:
    qreal mm(qreal v) const { return v * kDpi / 25.4; }

    // Draws one line of text at the current place; returns its height.
    qreal line(const QString& text) {
        const QFontMetricsF fm(p_.font(), &writer_);
        p_.setPen(Qt::black);
        p_.drawText(QRectF(page_.left(), y_, page_.width(), fm.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(text, Qt::ElideRight, page_.width()));
        return fm.height() * 1.15;
    }

    void drawRow(const QStringList& texts, const QList<qreal>& widths, qreal h,
                 const QList<QColor>& fills, bool bold) {
        QFont f = p_.font();
        f.setBold(bold);
        p_.setFont(f);
        qreal x = page_.left();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QRectF cell(x, y_, widths.at(i), h);
            p_.fillRect(cell, fills.at(i));
            p_.setPen(QPen(QColor(120, 120, 120), mm(0.15)));
            p_.drawRect(cell);
            p_.setPen(Qt::black);
            const QRectF inner = cell.adjusted(mm(0.6), 0, -mm(0.6), 0);
            p_.drawText(inner,
                        (i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter |
                            Qt::TextWordWrap,
                        texts.at(i));
            x += widths.at(i);
        }
        f.setBold(false);
        p_.setFont(f);
        y_ += h;
    }

    void newPage() {
        writer_.newPage();
        y_ = page_.top();
    }

    QPdfWriter& writer_;
    QPainter& p_;
    QRectF page_;
    qreal y_ = 0;
};

} // namespace

QByteArray make_pdf(const Gathered& g, const ClassTable& t, const QDateTime& made) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setTitle(QStringLiteral("クラスのようす"));
        writer.setCreator(QStringLiteral("mizumo6"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter p;
        if (!p.begin(&writer))
            return QByteArray();
        Report r(writer, p);
        r.title(g, made);
        r.table(t);
        for (int k = 1; k <= kTopics; ++k) {
            const ChartData d = chart_data(g, ChartSelection{ChartSelection::Topic, {}, k});
            if (!d.lines.isEmpty())
                r.chart(d);
        }
        if (!p.end())
            return QByteArray();
    }
    buffer.close();
    return bytes;
}

} // namespace m6::overview
