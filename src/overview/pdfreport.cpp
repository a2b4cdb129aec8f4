#include "overview/pdfreport.h"

#include "overview/chartdata.h"
#include "overview/mistakes.h"
#include "shell/fontnames.h"
#include "shell/textfit.h"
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
#include <functional>
#include <limits>

namespace m6::overview {

QColor band_colour(Band b) {
    // Red, yellow and green of clearly different lightness: on a grey copy
    // low is the darkest, high the lightest, and none is white.
    switch (b) {
    case Band::Low:
        return QColor(228, 130, 130);
    case Band::Middle:
        return QColor(248, 212, 110);
    case Band::High:
        return QColor(232, 250, 232);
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

QString points(std::optional<int> v) {
    return v ? QString::number(*v) + QStringLiteral("点") : QString();
}

// Pages with a running heading and a footer. `total` is the number of pages
// of the whole file (0 while it is being counted).
class Pages {
public:
    Pages(QPdfWriter& writer, QPainter& p, QString heading, QString period, const QDateTime& made,
          const QStringList& folders, int total)
        : writer_(writer), p_(p), heading_(std::move(heading)), total_(total) {
        full_ = QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        QStringList shown;
        for (const QString& f : folders)
            shown << QDir::toNativeSeparators(f);
        folders_ = QStringLiteral("フォルダ: ") + shown.join(QStringLiteral("、"));
        stamp_ = (period.isEmpty() ? QStringLiteral("期間: すべて")
                                   : QStringLiteral("期間: ") + period) +
                 QStringLiteral("　作成: ") + made.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        begin();
    }

    qreal mm(qreal v) const { return v * kDpi / 25.4; }
    QRectF body() const { return body_; }
    QPainter& painter() { return p_; }
    QPdfWriter& writer() { return writer_; }
    int count() const { return page_; }
    // The first of the two passes, which only counts the pages: nothing it
    // draws is kept.
    bool counting() const { return total_ == 0; }

    void newPage() {
        writer_.newPage();
        begin();
    }

    // One line of text at `y`, in `font` shrunk (down to 60 %) until it fits
    // `width`, abbreviated only past that: never wrapped.
    qreal fittedLine(const QString& text, const QFont& font, const QRectF& box,
                     Qt::Alignment align) {
        const FittedText fitted = fit_text(text, font, room(box.width()), Fit::ShrinkThenElide);
        p_.setFont(fitted.font);
        p_.drawText(box, align | Qt::AlignVCenter, fitted.text);
        return QFontMetricsF(fitted.font, &writer_).height();
    }

    // One line `width` wide on this paper, shrunk no further than 60 %.
    FitRoom room(qreal width) const {
        FitRoom r(width);
        r.device = &writer_;
        r.smallest = 0.6;
        return r;
    }

private:
    void begin() {
        ++page_;
        p_.setPen(Qt::black);
        const QFont headFont = reportFont(11, true);
        const qreal headH = QFontMetricsF(headFont, &writer_).height();
        // The heading: the title at the left, the period and the date at the
        // right, on one line whatever their length.
        const QFont stampFont = reportFont(8);
        const QFont stamp =
            fit_text(stamp_, stampFont, room(full_.width() * 0.55), Fit::Shrink).font;
        p_.setFont(stamp);
        const qreal stampW = std::min(full_.width() * 0.55,
                                      QFontMetricsF(stamp, &writer_).horizontalAdvance(stamp_));
        const QRectF headBox(full_.left(), full_.top(), full_.width() - stampW - mm(4), headH);
        fittedLine(heading_, headFont, headBox, Qt::AlignLeft);
        fittedLine(stamp_, stamp, QRectF(full_.right() - stampW, full_.top(), stampW, headH),
                   Qt::AlignRight);
        p_.setPen(QPen(Qt::black, mm(0.2)));
        p_.drawLine(QPointF(full_.left(), full_.top() + headH + mm(1)),
                    QPointF(full_.right(), full_.top() + headH + mm(1)));

        const QFont footFont = reportFont(7);
        const qreal footH = QFontMetricsF(footFont, &writer_).height();
        const QString number =
            total_ > 0 ? QStringLiteral("%1 / %2").arg(page_).arg(total_) : QStringLiteral("0 / 0");
        const qreal numberW = QFontMetricsF(reportFont(8), &writer_)
                                  .horizontalAdvance(QStringLiteral("0000 / 0000")) +
                              mm(2);
        const qreal footY = full_.bottom() - footH;
        p_.setPen(Qt::black);
        fittedLine(folders_, footFont,
                   QRectF(full_.left(), footY, full_.width() - numberW - mm(4), footH),
                   Qt::AlignLeft);
        fittedLine(number, reportFont(8), QRectF(full_.right() - numberW, footY, numberW, footH),
                   Qt::AlignRight);
        body_ = QRectF(full_.left(), full_.top() + headH + mm(4), full_.width(),
                       footY - mm(3) - (full_.top() + headH + mm(4)));
    }

    QPdfWriter& writer_;
    QPainter& p_;
    QString heading_;
    QString folders_;
    QString stamp_;
    int total_ = 0;
    int page_ = 0;
    QRectF full_;
    QRectF body_;
};

// A chart in `area`: the plot, and beside it the legend, which takes as
// many columns as its names need (its text growing smaller before a name is
// ever abbreviated).
void drawChart(Pages& pages, const QRectF& area, const ChartData& d, qreal fontPoints) {
    // A chart fills the room it is given and never turns a page, so the pass
    // that counts pages need not draw it.
    if (pages.counting())
        return;
    QPainter& p = pages.painter();
    auto mm = [&](qreal v) { return pages.mm(v); };
    const int n = static_cast<int>(d.lines.size());

    QFont legendFont = reportFont(fontPoints);
    qreal widest = 0;
    for (const ChartLine& l : d.lines)
        widest =
            std::max(widest, QFontMetricsF(legendFont, &pages.writer()).horizontalAdvance(l.name));
    const qreal sample = mm(8);
    qreal legendLine = QFontMetricsF(legendFont, &pages.writer()).height() * 1.25;
    int perColumn = std::max(1, int(area.height() / legendLine));
    int columns = std::max(1, (n + perColumn - 1) / perColumn);
    qreal columnW = widest + sample + mm(3);
    qreal legendW = columns * columnW;
    // Room for the plot: at least half of the area; past that the legend's
    // text shrinks, then its lines grow closer.
    for (int step = 0; legendW > area.width() * 0.5 && step < 6; ++step) {
        legendFont.setPointSizeF(legendFont.pointSizeF() * 0.88);
        const QFontMetricsF fm(legendFont, &pages.writer());
        widest = 0;
        for (const ChartLine& l : d.lines)
            widest = std::max(widest, fm.horizontalAdvance(l.name));
        legendLine = fm.height() * 1.15;
        perColumn = std::max(1, int(area.height() / legendLine));
        columns = std::max(1, (n + perColumn - 1) / perColumn);
        columnW = widest + sample + mm(3);
        legendW = columns * columnW;
    }
    legendW = std::min(legendW, area.width() * 0.5);
    columnW = legendW / columns;
    const QRectF legend(area.right() - legendW, area.top(), legendW, area.height());

    const QFont axisFont = reportFont(fontPoints);
    const QFontMetricsF fm(axisFont, &pages.writer());
    p.setFont(axisFont);
    const QRectF plot(
        area.left() + fm.horizontalAdvance(QStringLiteral("1000")) + mm(2), area.top() + mm(2),
        legend.left() - area.left() - mm(10) - fm.horizontalAdvance(QStringLiteral("1000")),
        area.height() - fm.height() * 2 - mm(4));

    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const ChartLine& l : d.lines)
        for (const ChartPoint& pt : l.points) {
            first = std::min(first, pt.when.toSecsSinceEpoch());
            last = std::max(last, pt.when.toSecsSinceEpoch());
        }
    if (first > last)
        first = last = 0;
    // Whole days from the first to the last, at least one.
    const qint64 day = 24 * 3600;
    first = first / day * day;
    last = std::max(first + day, (last / day + 1) * day);
    auto px = [&](qint64 s) {
        return plot.left() + plot.width() * qreal(s - first) / qreal(last - first);
    };
    auto py = [&](double score) { return plot.bottom() - plot.height() * score / 100.0; };

    const QPen grid(QColor(200, 200, 200), mm(0.2));
    for (int s = 0; s <= 100; s += 20) {
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), py(s)), QPointF(plot.right(), py(s)));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), py(s) - fm.height() / 2, plot.left() - area.left() - mm(1),
                          fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(s));
    }
    const qint64 days = (last - first) / day;
    const qreal labelW = fm.horizontalAdvance(QStringLiteral("2026-12-31")) * 1.3;
    const qint64 fit = std::max<qint64>(1, qint64(plot.width() / labelW));
    const qint64 step = std::max<qint64>(1, (days + fit - 1) / fit);
    for (qint64 k = 0; k <= days; k += step) {
        const qreal x = px(first + k * day);
        p.setPen(QPen(QColor(220, 220, 220), mm(0.2)));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.setPen(Qt::black);
        const QString label = QDateTime::fromSecsSinceEpoch(first + k * day, Qt::UTC)
                                  .date()
                                  .toString(QStringLiteral("yyyy-MM-dd"));
        const qreal w = fm.horizontalAdvance(label);
        p.drawText(QPointF(std::clamp(x - w / 2, area.left(), plot.right() - w),
                           plot.bottom() + fm.height() * 1.2),
                   label);
    }
    p.setPen(QPen(Qt::black, mm(0.3)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    p.setRenderHint(QPainter::Antialiasing);
    // A learner's name is cut where it would run into the next column.
    FitRoom nameRoom(columnW - sample);
    nameRoom.device = &pages.writer();
    int others = 0;
    for (int i = 0; i < n; ++i) {
        const ChartLine& l = d.lines.at(i);
        const int style = l.mean ? 0 : others++;
        const QPen pen = l.mean ? mean_pen(mm(0.45)) : line_pen(style, n, mm(0.45));
        QPainterPath path;
        for (qsizetype j = 0; j < l.points.size(); ++j) {
            const QPointF pt(px(l.points.at(j).when.toSecsSinceEpoch()), py(l.points.at(j).score));
            if (j == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        if (!l.mean) {
            p.setPen(QPen(pen.color().darker(140), mm(0.15)));
            p.setBrush(pen.color());
            for (const ChartPoint& pt : l.points)
                p.drawPath(marker_path(line_marker(style),
                                       QPointF(px(pt.when.toSecsSinceEpoch()), py(pt.score)),
                                       mm(0.9)));
        }
        const qreal lx = legend.left() + (i / perColumn) * columnW;
        const qreal ly = legend.top() + (i % perColumn) * legendLine;
        draw_sample(p, QRectF(lx, ly + legendLine * 0.1, sample - mm(1), legendLine * 0.8), pen,
                    l.mean, style);
        p.setPen(Qt::black);
        p.setFont(legendFont);
        p.drawText(QRectF(lx + sample, ly, columnW - sample, legendLine),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   fit_text(l.name, legendFont, nameRoom, Fit::Elide).text);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
}

// Draws one row of cells at `y`. Heading cells hold lines each kept on one
// line (shrunk to fit); other cells wrap.
void drawRow(Pages& pages, qreal y, const QStringList& texts, const QList<qreal>& widths, qreal h,
             const QList<QColor>& fills, bool bold, bool heading, const QFont& base) {
    QPainter& p = pages.painter();
    QFont f = base;
    f.setBold(bold);
    qreal x = pages.body().left();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF cell(x, y, widths.at(i), h);
        p.fillRect(cell, fills.at(i));
        p.setPen(QPen(QColor(120, 120, 120), pages.mm(0.15)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell);
        p.setPen(Qt::black);
        const QRectF inner = cell.adjusted(pages.mm(0.6), 0, -pages.mm(0.6), 0);
        const Qt::Alignment align = i == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
        if (heading) {
            const QStringList lines = texts.at(i).split(QLatin1Char('\n'));
            const qreal lineH = inner.height() / std::max<qsizetype>(1, lines.size());
            for (qsizetype k = 0; k < lines.size(); ++k)
                pages.fittedLine(
                    lines.at(k), f,
                    QRectF(inner.left(), inner.top() + k * lineH, inner.width(), lineH), align);
        } else {
            p.setFont(f);
            p.drawText(inner, align | Qt::AlignVCenter | Qt::TextWordWrap, texts.at(i));
        }
        x += widths.at(i);
    }
}

qreal extraWidth(const ExtraColumn& x, qreal page) {
    // The frequent mistakes are sentences; the counts are short.
    return page * (x.title == kMistakesTitle ? 0.18 : 0.045);
}

void classTable(Pages& pages, const Gathered& g, const ClassTable& t) {
    QPainter& p = pages.painter();
    qreal y = pages.body().top();
    p.setPen(Qt::black);
    const QFont small = reportFont(7);
    const qreal smallH = QFontMetricsF(small, &pages.writer()).height();
    for (const QString& f : g.folders) {
        pages.fittedLine(QStringLiteral("フォルダ: ") + QDir::toNativeSeparators(f), small,
                         QRectF(pages.body().left(), y, pages.body().width(), smallH),
                         Qt::AlignLeft);
        y += smallH * 1.15;
    }
    for (const Problem& pr : g.problems) {
        pages.fittedLine(problem_text(pr, false), small,
                         QRectF(pages.body().left(), y, pages.body().width(), smallH),
                         Qt::AlignLeft);
        y += smallH * 1.15;
    }
    pages.fittedLine(QStringLiteral("各欄: 最新の得点/最高の得点 回数、まだ: 学習していない　"
                                    "色: 60点未満 赤（いちばん濃い）、60〜79点 黄、80点以上 緑"
                                    "（いちばん薄い）（最新の得点）"),
                     small, QRectF(pages.body().left(), y, pages.body().width(), smallH),
                     Qt::AlignLeft);
    y += smallH * 1.15 + pages.mm(2);

    const qreal width = pages.body().width();
    const qreal nameW = width * 0.1;
    qreal extraW = 0;
    for (const ExtraColumn& x : t.extra)
        extraW += extraWidth(x, width);
    const qreal topicW = (width - nameW - extraW) / topic_span();
    QList<qreal> widths{nameW};
    for (int k = 0; k < topic_span(); ++k)
        widths << topicW;
    for (const ExtraColumn& x : t.extra)
        widths << extraWidth(x, width);
    const int columns = static_cast<int>(widths.size());

    const QFont font = reportFont(6.5);
    const QFontMetricsF fm(font, &pages.writer());
    const qreal lineH = fm.height();
    const qreal headH = lineH * 2.6;
    const qreal rowH = lineH * 2.4;

    auto header = [&] {
        QStringList heads{QStringLiteral("学習者")};
        for (int k = 1; k <= topic_span(); ++k)
            heads << QString::number(k) + QLatin1Char('\n') + topic_short_titles().at(k - 1);
        for (const ExtraColumn& x : t.extra)
            heads << x.title;
        drawRow(pages, y, heads, widths, headH, QList<QColor>(columns, QColor(220, 235, 250)), true,
                true, font);
        y += headH;
    };
    auto room = [&](qreal h) {
        if (y + h > pages.body().bottom()) {
            pages.newPage();
            y = pages.body().top();
            header();
        }
    };
    header();
    for (const Row& r : t.rows) {
        QStringList texts{r.learner};
        QList<QColor> fills{Qt::white};
        for (const Cell& c : r.cells) {
            texts << cell_text(c).replace(QLatin1Char(' '), QLatin1Char('\n'));
            fills << band_colour(band(c.latest ? std::optional<double>(*c.latest) : std::nullopt));
        }
        // A row grows to show every line of its cells.
        qreal h = std::max(rowH, fm.boundingRect(QRectF(0, 0, nameW - pages.mm(1.2), 1e6),
                                                 Qt::TextWordWrap, r.learner)
                                         .height() +
                                     lineH * 0.4);
        for (const ExtraColumn& x : t.extra) {
            texts << x.text(r.learner);
            fills << Qt::white;
            const QRectF need =
                fm.boundingRect(QRectF(0, 0, extraWidth(x, width) - pages.mm(1.2), 1e6),
                                Qt::TextWordWrap, texts.last());
            // Room to spare: a face standing in for a missing sign may be
            // taller than the text's own.
            h = std::max(h, need.height() * 1.15 + lineH * 0.5);
        }
        room(h);
        drawRow(pages, y, texts, widths, h, fills, false, false, font);
        y += h;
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
    drawRow(pages, y, texts, widths, rowH, fills, true, false, font);
    y += rowH;
    if (t.unknownTopic > 0) {
        y += pages.mm(2);
        pages.fittedLine(QStringLiteral("メニューにない内容の記録: %1 件").arg(t.unknownTopic),
                         small, QRectF(pages.body().left(), y, pages.body().width(), smallH),
                         Qt::AlignLeft);
    }
}

void chartPage(Pages& pages, const ChartData& d) {
    pages.newPage();
    qreal y = pages.body().top();
    const QFont title = reportFont(12, true);
    y += pages.fittedLine(d.title, title,
                          QRectF(pages.body().left(), y, pages.body().width(),
                                 QFontMetricsF(title, &pages.writer()).height()),
                          Qt::AlignLeft) *
         1.15;
    if (d.undated > 0) {
        const QFont small = reportFont(7);
        y += pages.fittedLine(
                 QStringLiteral("日付が読めない記録 %1 件はグラフにありません。").arg(d.undated),
                 small,
                 QRectF(pages.body().left(), y, pages.body().width(),
                        QFontMetricsF(small, &pages.writer()).height()),
                 Qt::AlignLeft) *
             1.15;
    }
    y += pages.mm(2);
    drawChart(pages,
              QRectF(pages.body().left(), y, pages.body().width(), pages.body().bottom() - y), d,
              7);
}

void learnerPage(Pages& pages, const LearnerSheet& s, const ChartData& chart, bool first) {
    if (!first)
        pages.newPage();
    QPainter& p = pages.painter();
    const QRectF body = pages.body();
    qreal y = body.top();
    const QFont name = reportFont(16, true);
    y += pages.fittedLine(
             s.learner + QStringLiteral("　さん"), name,
             QRectF(body.left(), y, body.width(), QFontMetricsF(name, &pages.writer()).height()),
             Qt::AlignLeft) *
         1.2;

    const QFont font = reportFont(9);
    const QFontMetricsF fm(font, &pages.writer());
    const qreal rowH = fm.height() * 1.45;
    const QList<qreal> widths{body.width() * 0.40, body.width() * 0.12, body.width() * 0.14,
                              body.width() * 0.14, body.width() * 0.20};
    drawRow(pages, y,
            {QStringLiteral("内容"), QStringLiteral("回数"), QStringLiteral("最新"),
             QStringLiteral("最高"), QStringLiteral("最後に学習した日")},
            widths, rowH, QList<QColor>(5, QColor(220, 235, 250)), true, true, font);
    y += rowH;
    for (const SheetLine& l : s.lines) {
        const QColor fill =
            band_colour(band(l.latestScore ? std::optional<double>(*l.latestScore) : std::nullopt));
        drawRow(pages, y, {l.topic, l.drills, l.latest, l.best, l.last}, widths, rowH,
                {Qt::white, Qt::white, fill, Qt::white, Qt::white}, false, false, font);
        y += rowH;
    }
    y += pages.mm(3);

    const QFont head = reportFont(10, true);
    const qreal headH = QFontMetricsF(head, &pages.writer()).height();
    pages.fittedLine(kMistakesTitle +
                         QStringLiteral("（ふくしゅうに残っている問題 %1 問から）").arg(s.kept),
                     head, QRectF(body.left(), y, body.width(), headH), Qt::AlignLeft);
    y += headH * 1.2;
    p.setFont(font);
    const QStringList mistakes =
        s.mistakes.isEmpty()
            ? QStringList{QStringLiteral("（ふくしゅうに残っている問題はありません）")}
            : s.mistakes;
    for (const QString& m : mistakes) {
        const QRectF box =
            fm.boundingRect(QRectF(body.left() + pages.mm(4), y, body.width() - pages.mm(4), 1e6),
                            Qt::TextWordWrap, m);
        p.setPen(Qt::black);
        p.drawText(QRectF(body.left() + pages.mm(4), y, body.width() - pages.mm(4), box.height()),
                   Qt::AlignLeft | Qt::TextWordWrap, m);
        y += box.height() + fm.height() * 0.2;
    }
    y += pages.mm(3);
    pages.fittedLine(QStringLiteral("得点のうつりかわり"), head,
                     QRectF(body.left(), y, body.width(), headH), Qt::AlignLeft);
    y += headH * 1.2;
    if (chart.lines.isEmpty()) {
        p.setFont(font);
        p.drawText(QRectF(body.left(), y, body.width(), fm.height()), Qt::AlignLeft,
                   QStringLiteral("（日付のある記録がありません）"));
        return;
    }
    drawChart(pages,
              QRectF(body.left(), y, body.width(), std::max(body.bottom() - y, pages.mm(30))),
              chart, 7);
}

// Draws the pages twice when needed: once to count them, once with the
// count in every footer.
QByteArray render(const QString& title, QPageLayout::Orientation orientation,
                  const std::function<void(QPdfWriter&, QPainter&, int total, int& pages)>& draw) {
    int total = 0;
    QByteArray bytes;
    for (int pass = 0; pass < 2; ++pass) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(kDpi);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("mizumo6"));
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            QPainter p;
            if (!p.begin(&writer))
                return QByteArray();
            int pages = 0;
            draw(writer, p, total, pages);
            if (!p.end())
                return QByteArray();
            if (pass == 0)
                total = pages;
        }
        buffer.close();
    }
    return bytes;
}

} // namespace

QByteArray make_pdf(const Gathered& g, const ClassTable& t, const QDateTime& made) {
    return render(
        QStringLiteral("クラスのようす"), QPageLayout::Landscape,
        [&](QPdfWriter& writer, QPainter& p, int total, int& count) {
            Pages pages(writer, p, QStringLiteral("クラスのようす"), t.period, made, g.folders,
                        total);
            classTable(pages, g, t);
            const ChartMaker charts(g);
            for (int k = 1; k <= topic_span(); ++k) {
                const ChartData d = charts.make(ChartSelection{ChartSelection::Topic, {}, k});
                if (!d.lines.isEmpty())
                    chartPage(pages, d);
            }
            count = pages.count();
        });
}

QList<LearnerSheet> learner_sheets(const Gathered& g, const ClassTable& t) {
    QHash<QString, QStringList> mistakes;
    for (auto it = g.mistakes.cbegin(); it != g.mistakes.cend(); ++it)
        for (const MethodCount& m : frequent_methods(it.value()))
            mistakes[it.key()] << QStringLiteral("%1（%2問）").arg(m.name).arg(m.count);
    QList<LearnerSheet> out;
    for (const Row& r : t.rows) {
        if (r.learner == kEveryone)
            continue;
        LearnerSheet s;
        s.learner = r.learner;
        for (int k = 0; k < topic_span(); ++k) {
            const Cell& c = r.cells[k];
            SheetLine l;
            l.topic = topic_title(k + 1);
            if (c.drills == 0) {
                l.drills = kNotYet;
            } else {
                l.drills = QString::number(c.drills) + QStringLiteral("回");
                l.latest = points(c.latest);
                l.best = points(c.best);
                l.last = date_text(c.last);
                l.latestScore = c.latest;
            }
            s.lines << l;
        }
        SheetLine review;
        review.topic = kReviewColumn + QStringLiteral("（まちがえた問題）");
        review.drills =
            r.reviewDrills > 0 ? QString::number(r.reviewDrills) + QStringLiteral("回") : kNotYet;
        review.last = r.reviewDrills > 0 ? date_text(r.reviewLast) : QString();
        s.lines << review;
        s.kept = r.kept;
        s.mistakes = mistakes.value(r.learner);
        out << s;
    }
    return out;
}

QByteArray make_learner_pdf(const Gathered& g, const ClassTable& t, const QDateTime& made) {
    const QList<LearnerSheet> sheets = learner_sheets(g, t);
    if (sheets.isEmpty())
        return QByteArray();
    const ChartMaker charts(g);
    return render(
        QStringLiteral("個人票"), QPageLayout::Portrait,
        [&](QPdfWriter& writer, QPainter& p, int total, int& count) {
            Pages pages(writer, p, QStringLiteral("個人票"), t.period, made, g.folders, total);
            bool first = true;
            for (const LearnerSheet& s : sheets) {
                learnerPage(pages, s, charts.make({ChartSelection::Learner, s.learner, 0}), first);
                first = false;
            }
            count = pages.count();
        });
}

} // namespace m6::overview
