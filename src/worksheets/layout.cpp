#include "worksheets/layout.h"

#include "shell/fontnames.h"
#include "shell/pdfout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace m6::worksheets {

namespace {

constexpr double kMargin = 42; // left and right
constexpr double kRight = kPageWidth - kMargin;
constexpr double kTop = 34;
constexpr double kRule = 134; // under the header
constexpr double kBodyTop = 144;
constexpr double kBodyBottom = 790;
constexpr double kFooterTop = 800; // the footer's rule
constexpr double kFooterBaseline = 814;
constexpr double kColumnGap = 14;
constexpr double kBlockGap = 10; // between the blocks of こたえ一覧
const QColor kInk(0, 0, 0);
const QColor kAnswerInk(192, 0, 0); // 5.7:1 on white, a dark grey on a photocopy
const QColor kQuietInk(80, 80, 80); // footer and the working of the key
const QColor kNoInk(0, 0, 0, 0);

// One face for everything on paper, the screens' Gothic face with a zero
// without a slash. One face is one embedded font: the PDF then has nothing
// whose order could change from run to run.
const QString kFace = kGothic;

// The width a pupil's handwritten digit takes, at the size of the sheets.
constexpr double kHandDigit = 13;

// Point sizes are given for a painter whose unit is one point, whatever the
// device's own resolution.
QFont face(const QPainter& p, double points) {
    QFont f;
    f.setFamilies(font_families(kFace));
    f.setPointSizeF(points * 72.0 / p.device()->logicalDpiY());
    f.setStyleHint(QFont::SansSerif);
    return f;
}

double advance(const QPainter& p, const QString& s) {
    return QFontMetricsF(p.font(), p.device()).horizontalAdvance(s);
}

// Draws `s` with its capitals centred on `midY`; returns the x after it.
double draw_mid(QPainter& p, double x, double midY, const QString& s) {
    const QFontMetricsF fm(p.font(), p.device());
    p.drawText(QPointF(x, midY + fm.capHeight() / 2), s);
    return x + fm.horizontalAdvance(s);
}

// The largest size up to `points` at which `s` is no wider than `width`.
double fitting(const QPainter& p, const QString& s, double points, double width) {
    const double w = QFontMetricsF(face(p, points), p.device()).horizontalAdvance(s);
    return w > width ? points * width / w : points;
}

// Numbers read as one (a fraction, a mixed number) are drawn as outlines,
// and their text is laid over them once, invisibly, in reading order:
// copied out of the PDF they read "1 3/4", not "1", "3" and "4" on lines
// of their own.
constexpr double kOutlinePixels = 200;

struct Outline {
    QPainterPath path;
    double advance = 0;
};

const Outline& outline(const QString& text) {
    static QHash<QString, Outline> cache;
    const auto found = cache.constFind(text);
    if (found != cache.constEnd())
        return *found;
    QFont f;
    f.setFamilies(font_families(kFace));
    f.setPixelSize(static_cast<int>(kOutlinePixels));
    f.setStyleHint(QFont::SansSerif);
    Outline o;
    o.path.addText(0, 0, f, text);
    o.advance = QFontMetricsF(f).horizontalAdvance(text);
    return *cache.insert(text, o);
}

double outline_advance(const QString& text, double points) {
    return outline(text).advance * points / kOutlinePixels;
}

double draw_outline(QPainter& p, double x, double baseline, double points, const QString& text) {
    const Outline& o = outline(text);
    const double k = points / kOutlinePixels;
    const QColor ink = p.pen().color(); // the colour text would have
    p.save();
    p.translate(x, baseline);
    p.scale(k, k);
    p.fillPath(o.path, ink);
    p.restore();
    return o.advance * k;
}

// The text a run of outlines reads as, squeezed into their width.
void lay_text(QPainter& p, double x, double baseline, double width, double points,
              const QString& text) {
    p.save();
    p.setFont(face(p, points));
    const double natural = advance(p, text);
    p.setPen(kNoInk);
    p.translate(x, baseline);
    if (natural > 0)
        p.scale(width / natural, 1);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

// Cap height of the outline face as a share of its size.
constexpr double kCap = 0.72;

double number_width(double points, int whole, bool withWhole, int num, int den, bool withFraction) {
    double w = 0;
    if (withWhole)
        w += outline_advance(QString::number(whole), points);
    if (withFraction) {
        if (withWhole)
            w += points * 0.15;
        w += std::max(outline_advance(QString::number(num), points),
                      outline_advance(QString::number(den), points)) +
             points * 0.5;
    }
    return w;
}

// A number as the drill shows it: an optional whole part, then numerator
// over a bar over denominator, centred on `midY`. Returns the x after it.
double draw_number(QPainter& p, double x, double midY, double points, int whole, bool withWhole,
                   int num, int den, bool withFraction) {
    const double start = x;
    QString text;
    const QColor ink = p.pen().color();
    if (withWhole) {
        const QString w = QString::number(whole);
        x += draw_outline(p, x, midY + kCap * points / 2, points, w);
        text = w;
    }
    if (withFraction) {
        if (withWhole) {
            x += points * 0.15;
            text += QLatin1Char(' ');
        }
        const QString top = QString::number(num);
        const QString bottom = QString::number(den);
        const double w =
            std::max(outline_advance(top, points), outline_advance(bottom, points)) + points * 0.5;
        draw_outline(p, x + (w - outline_advance(top, points)) / 2, midY - points * 0.28, points,
                     top);
        draw_outline(p, x + (w - outline_advance(bottom, points)) / 2,
                     midY + points * (0.28 + kCap), points, bottom);
        QPen bar(ink);
        bar.setWidthF(points / 12);
        p.save();
        p.setPen(bar);
        p.drawLine(QPointF(x + 1, midY), QPointF(x + w - 1, midY));
        p.restore();
        x += w;
        text += top + QLatin1Char('/') + bottom;
    }
    lay_text(p, start, midY + kCap * points / 2, x - start, points, text);
    return x;
}

// The full-width digits of n, as the drills write counters.
QString full_width(int n) {
    QString digits = QString::number(n);
    for (QChar& c : digits)
        c = QChar(c.unicode() - u'0' + u'０');
    return digits;
}

bool stacked(Family f) {
    return f == Family::Fraction || f == Family::ThreeTerm;
}

// ---- Problems ----------------------------------------------------------

struct Cell {
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The answer box after "＝": room for the longest answer of the topic in a
// pupil's hand, tall enough for a fraction.
double answer_box_width(const AnswerRoom& room) {
    const int whole = std::max(room.whole, 1);
    const int fraction = std::max(room.fraction, 1);
    return (whole + fraction) * kHandDigit + 22;
}

double fraction_points(const Item& it) {
    return it.family == Family::ThreeTerm ? 14 : 15;
}

// Draws the terms of a fraction problem from `x` (or, with `measure`, only
// finds where they end). Returns the x after them.
double fraction_terms(QPainter& p, double x, double midY, const Item& it, bool measure) {
    const double points = fraction_points(it);
    p.setFont(face(p, points));
    const bool twoTerm = it.family == Family::Fraction;
    for (int i = 0; i < it.terms.size(); ++i) {
        if (i > 0) {
            const QString op = it.ops.value(i - 1);
            x = (measure ? x + 5 + advance(p, op) : draw_mid(p, x + 5, midY, op)) + 5;
        }
        const Term& t = it.terms.at(i);
        // Two-term problems hide a whole part of 0 and a fraction without
        // denominator; three-term problems show every fraction.
        const bool withWhole = t.whole != 0;
        const bool withFraction = !twoTerm || t.den != 0;
        x = measure
                ? x + number_width(points, t.whole, withWhole, t.num, t.den, withFraction)
                : draw_number(p, x, midY, points, t.whole, withWhole, t.num, t.den, withFraction);
    }
    return x;
}

// `equals`: where "＝" stands, the same for every problem of the page.
void draw_fraction_item(QPainter& p, const Cell& c, double x, double equals, const Worksheets& w,
                        const Item& it, bool key) {
    const double points = fraction_points(it);
    const double midY = c.top + std::min(30.0, c.height / 2);
    fraction_terms(p, x, midY, it, false);
    const bool twoTerm = it.family == Family::Fraction;
    x = draw_mid(p, std::max(equals, x), midY, QStringLiteral("＝")) + 6;
    const double boxW = answer_box_width(w.room);
    const double boxH = std::min(46.0, c.height - 8);
    QPen line(kInk);
    line.setWidthF(0.6);
    p.save();
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x, midY - boxH / 2, boxW, boxH));
    p.restore();
    if (!key)
        return;
    // As the drill judges it: the whole part, then a proper fraction when
    // the answer has one; a whole answer is the whole number alone.
    const fractions::StoredAnswer& a = it.answer;
    const bool withWhole = a.seisuu != 0 || a.bunbo == 0;
    const bool withFraction = a.bunbo != 0;
    p.setPen(kAnswerInk);
    draw_number(p, x + 8, midY, points, a.seisuu, withWhole, a.bunsi, a.bunbo, withFraction);
    p.setPen(kInk);
    if (!twoTerm || it.cancelled[0].isEmpty())
        return;
    // The working after cancelling, in small type, for marking it.
    QStringList factors;
    for (const int f : {it.yakubun1, it.yakubun2})
        if (f > 1)
            factors << QString::number(f);
    const auto& k = it.cancelled;
    const QString product = QStringLiteral("(%1×%2)/(%3×%4)").arg(k[0], k[2], k[1], k[3]);
    const QString working = factors.isEmpty()
                                ? QStringLiteral("約分なし %1").arg(product)
                                : QStringLiteral("約分 %1 %2").arg(factors.join(u'・'), product);
    p.setFont(face(p, 8));
    p.setPen(kQuietInk);
    p.drawText(QPointF(c.x + 44, midY + boxH / 2 + 12), working);
    p.setPen(kInk);
}

// A blank in brackets, wide enough for `chars` handwritten characters;
// the key writes `answer` in it. Returns the x after it.
double draw_blank(QPainter& p, double x, double midY, int chars, const QString& answer, bool key) {
    x = draw_mid(p, x, midY, QStringLiteral("（"));
    const double w = chars * kHandDigit + 10;
    if (key) {
        p.setPen(kAnswerInk);
        draw_mid(p, x + (w - advance(p, answer)) / 2, midY, answer);
        p.setPen(kInk);
    }
    return draw_mid(p, x + w, midY, QStringLiteral("）"));
}

// The problem's own part, before "＝".
QString line_question(const Item& it) {
    if (it.family == Family::Ratio)
        return it.ratio;
    return it.metric.question.trimmed() + QLatin1Char(' ') + paper_unit(it.metric.mondaiTani);
}

void draw_line_item(QPainter& p, const Cell& c, double x, double equals, const Worksheets& w,
                    const Item& it, bool key, double points) {
    const double midY = c.top + c.height / 2;
    p.setFont(face(p, points));
    const double space = advance(p, QStringLiteral(" "));
    x = draw_mid(p, x, midY, line_question(it)) + space;
    x = draw_mid(p, std::max(x, equals), midY, QStringLiteral("＝")) + space;
    if (it.family == Family::Ratio) {
        x = draw_blank(p, x, midY, w.room.text, QString::number(it.kotae1), key) + space;
        x = draw_mid(p, x, midY, QStringLiteral(":")) + space;
        draw_blank(p, x, midY, w.room.text, QString::number(it.kotae2), key);
        return;
    }
    const metric::Problem& m = it.metric;
    x = draw_blank(p, x, midY, w.room.text, metric_answer(m), key) + space;
    draw_mid(p, x, midY, paper_unit(m.kotaeTani));
}

// How many rows a column of a page holds, and how many columns: stacked
// fractions two columns of ten, one-line problems one column.
struct Grid {
    int columns = 1;
    int rows = 10;
};

Grid grid_for(Family family, int items) {
    if (stacked(family))
        return Grid{2, std::max(10, (items + 1) / 2)};
    return Grid{1, std::max(10, items)};
}

void draw_items(QPainter& p, const Worksheets& w, const Sheet& sheet, int first, int count,
                bool key) {
    const Grid g = grid_for(w.family, count);
    const double rowHeight = (kBodyBottom - kBodyTop) / g.rows;
    const double columnWidth = (kRight - kMargin - kColumnGap * (g.columns - 1)) / g.columns;
    const double linePoints = std::min(14.0, rowHeight * 0.55);
    constexpr double kBody = 50; // after the problem's number
    // "＝" in one column down the page.
    double equals = 0;
    for (int k = 0; k < count; ++k) {
        const Item& it = sheet.items.at(first + k);
        if (stacked(w.family)) {
            equals = std::max(equals, fraction_terms(p, 0, 0, it, true) + 5);
        } else {
            p.setFont(face(p, linePoints));
            equals = std::max(equals, advance(p, line_question(it) + QLatin1Char(' ')));
        }
    }
    for (int k = 0; k < count; ++k) {
        const int index = first + k;
        const Item& it = sheet.items.at(index);
        // Down the left column, then down the right one.
        const Cell c{kMargin + (k / g.rows) * (columnWidth + kColumnGap),
                     kBodyTop + (k % g.rows) * rowHeight, columnWidth, rowHeight};
        p.setPen(kInk);
        const double midY =
            stacked(w.family) ? c.top + std::min(30.0, c.height / 2) : c.top + c.height / 2;
        p.setFont(face(p, std::min(11.0, linePoints)));
        const double after = draw_mid(p, c.x, midY, problem_label(index + 1));
        const double body = std::max(after + 4, c.x + kBody);
        if (stacked(w.family))
            draw_fraction_item(p, c, body, body + equals, w, it, key);
        else
            draw_line_item(p, c, body, body + equals, w, it, key, linePoints);
    }
}

// ---- こたえ一覧 ----------------------------------------------------------

struct ListGrid {
    int perRow = 5;
    double rowHeight = 16;
};

ListGrid list_grid(Family family) {
    if (stacked(family))
        return ListGrid{7, 28};
    if (family == Family::Ratio)
        return ListGrid{7, 17};
    return ListGrid{5, 17};
}

constexpr double kListHeading = 18;

double list_block_height(const Worksheets& w) {
    const int n = w.request.count;
    const ListGrid g = list_grid(w.family);
    return kListHeading + ((n + g.perRow - 1) / g.perRow) * g.rowHeight;
}

void draw_list_block(QPainter& p, const Worksheets& w, int sheetIndex, double top) {
    const Sheet& sheet = w.sheets.at(sheetIndex);
    const ListGrid g = list_grid(w.family);
    const double cellWidth = (kRight - kMargin) / g.perRow;
    p.setPen(kInk);
    p.setFont(face(p, 10.5));
    p.drawText(QPointF(kMargin, top + 12), QStringLiteral("%1 まい目のこたえ").arg(sheet.number));
    QPen rule(kQuietInk);
    rule.setWidthF(0.4);
    p.save();
    p.setPen(rule);
    p.drawLine(QPointF(kMargin, top + 15), QPointF(kRight, top + 15));
    p.restore();
    for (int k = 0; k < sheet.items.size(); ++k) {
        const Item& it = sheet.items.at(k);
        const double x = kMargin + (k % g.perRow) * cellWidth;
        const double midY = top + kListHeading + (k / g.perRow) * g.rowHeight + g.rowHeight / 2;
        p.setPen(kInk);
        p.setFont(face(p, 8.5));
        double ax = draw_mid(p, x, midY, problem_label(k + 1)) + 3;
        p.setPen(kAnswerInk);
        p.setFont(face(p, 9.5));
        switch (it.family) {
        case Family::Fraction:
        case Family::ThreeTerm: {
            const fractions::StoredAnswer& a = it.answer;
            draw_number(p, ax, midY, 9.5, a.seisuu, a.seisuu != 0 || a.bunbo == 0, a.bunsi, a.bunbo,
                        a.bunbo != 0);
            break;
        }
        case Family::Ratio:
            draw_mid(p, ax, midY, QStringLiteral("%1 : %2").arg(it.kotae1).arg(it.kotae2));
            break;
        case Family::Metric:
            ax = draw_mid(p, ax, midY, metric_answer(it.metric));
            p.setPen(kInk);
            draw_mid(p, ax + advance(p, QStringLiteral(" ")), midY,
                     paper_unit(it.metric.kotaeTani));
            break;
        }
    }
    p.setPen(kInk);
}

int blocks_per_list_page(const Worksheets& w) {
    const double h = list_block_height(w) + kBlockGap;
    return std::max(1, static_cast<int>((kBodyBottom - kBodyTop + kBlockGap) / h));
}

// ---- Header and footer -------------------------------------------------

QString footer_text(const Worksheets& w, const Page& page) {
    const int total = static_cast<int>(w.sheets.size());
    QString which;
    switch (page.kind) {
    case PageKind::Sheet:
        which = QStringLiteral("プリント %1／%2（sheet %1 of %2）").arg(page.sheet + 1).arg(total);
        break;
    case PageKind::Key:
        which =
            QStringLiteral("こたえ %1／%2（key to sheet %1 of %2）").arg(page.sheet + 1).arg(total);
        break;
    case PageKind::List:
        which = QStringLiteral("こたえ一覧 %1／%2（answer list %1 of %2）")
                    .arg(page.pageInSheet + 1)
                    .arg(page.pagesInSheet);
        break;
    }
    QString text = QStringLiteral("%1　　%2　　seed %3").arg(w.title, which).arg(w.request.seed);
    if (page.kind == PageKind::Sheet && page.pagesInSheet > 1)
        text +=
            QStringLiteral("　　%1／%2 ページ").arg(page.pageInSheet + 1).arg(page.pagesInSheet);
    return text;
}

// Draws `s` and a line to write on under each run of U+3000 in it.
void draw_with_blanks(QPainter& p, double x, double baseline, const QString& s) {
    p.drawText(QPointF(x, baseline), s);
    QPen line(kInk);
    line.setWidthF(0.5);
    p.save();
    p.setPen(line);
    for (qsizetype i = 0; i < s.size();) {
        if (s.at(i) != QChar(0x3000)) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < s.size() && s.at(j) == QChar(0x3000))
            ++j;
        const double from = x + advance(p, s.left(i));
        const double to = x + advance(p, s.left(j));
        if (j - i >= 2)
            p.drawLine(QPointF(from + 2, baseline + 3), QPointF(to - 2, baseline + 3));
        i = j;
    }
    p.restore();
}

void draw_header(QPainter& p, const Worksheets& w, const Page& page) {
    p.setPen(kInk);
    double titleRight = kRight;
    if (page.kind == PageKind::Sheet) {
        // The score box: what the pupil got of the problems on the sheet.
        const int n = static_cast<int>(w.sheets.at(page.sheet).items.size());
        const QString score = QStringLiteral("　　／%1問").arg(full_width(n));
        p.setFont(face(p, 14));
        const double boxW = advance(p, score) + 16;
        const QRectF box(kRight - boxW, kTop, boxW, 38);
        QPen frame(kInk);
        frame.setWidthF(1.2);
        p.save();
        p.setPen(frame);
        p.drawRect(box);
        p.restore();
        draw_mid(p, box.left() + 8, box.center().y(), score);
        titleRight = box.left() - 12;
    }
    p.setFont(face(p, fitting(p, w.title, 17, titleRight - kMargin)));
    p.drawText(QPointF(kMargin, kTop + 25), w.title);

    const double second = kTop + 68;
    switch (page.kind) {
    case PageKind::Sheet: {
        p.setFont(face(p, 13));
        draw_with_blanks(p, kMargin, second, QStringLiteral("　　月　　日"));
        const QString name = QStringLiteral("　　組　　番　名前＿＿＿＿＿＿＿＿＿＿");
        draw_with_blanks(p, kRight - advance(p, name), second, name);
        const QString say = instruction(w.request.topic);
        p.setFont(face(p, fitting(p, say, 12, kRight - kMargin)));
        p.drawText(QPointF(kMargin, second + 24), say);
        break;
    }
    case PageKind::Key:
        p.setFont(face(p, 13));
        p.drawText(QPointF(kMargin, second),
                   QStringLiteral("こたえ　（%1 まい目のプリント）").arg(page.sheet + 1));
        break;
    case PageKind::List:
        p.setFont(face(p, 13));
        p.drawText(QPointF(kMargin, second), QStringLiteral("こたえ一覧　（%1〜%2 まい目）")
                                                 .arg(page.sheet + 1)
                                                 .arg(page.sheet + page.count));
        break;
    }
    QPen rule(kInk);
    rule.setWidthF(0.8);
    p.save();
    p.setPen(rule);
    p.drawLine(QPointF(kMargin, kRule), QPointF(kRight, kRule));
    p.restore();
}

void draw_footer(QPainter& p, const Worksheets& w, const Page& page) {
    QPen rule(kQuietInk);
    rule.setWidthF(0.5);
    p.save();
    p.setPen(rule);
    p.drawLine(QPointF(kMargin, kFooterTop), QPointF(kRight, kFooterTop));
    p.restore();
    p.setPen(kQuietInk);
    const QString text = footer_text(w, page);
    p.setFont(face(p, fitting(p, text, 8, kRight - kMargin)));
    p.drawText(QPointF(kMargin, kFooterBaseline), text);
    p.setPen(kInk);
}

} // namespace

QString problem_label(int number) {
    return QStringLiteral("（") + full_width(number) + QStringLiteral("）");
}

QVector<Page> paginate(const Worksheets& w) {
    QVector<Page> pages;
    for (int s = 0; s < w.sheets.size(); ++s) {
        const int n = static_cast<int>(w.sheets.at(s).items.size());
        const int count = std::max(1, (n + kItemsPerSheetPage - 1) / kItemsPerSheetPage);
        // A sheet on two pages is split evenly, the larger half first.
        const int per = (n + count - 1) / count;
        for (int i = 0; i < count; ++i)
            pages.append(Page{PageKind::Sheet, s, i * per, std::min(per, n - i * per), i, count});
    }
    if (!w.request.key)
        return pages;
    if (!w.request.answerList) {
        for (int s = 0; s < w.sheets.size(); ++s)
            pages.append(
                Page{PageKind::Key, s, 0, static_cast<int>(w.sheets.at(s).items.size()), 0, 1});
        return pages;
    }
    const int per = blocks_per_list_page(w);
    const int total = static_cast<int>(w.sheets.size());
    const int listPages = (total + per - 1) / per;
    for (int i = 0; i < listPages; ++i)
        pages.append(
            Page{PageKind::List, i * per, 0, std::min(per, total - i * per), i, listPages});
    return pages;
}

void paint_page(QPainter& p, const Worksheets& w, const Page& page) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw_header(p, w, page);
    draw_footer(p, w, page);
    if (page.kind == PageKind::List) {
        const double h = list_block_height(w) + kBlockGap;
        for (int i = 0; i < page.count; ++i)
            draw_list_block(p, w, page.sheet + i, kBodyTop + i * h);
    } else {
        draw_items(p, w, w.sheets.at(page.sheet), page.first, page.count,
                   page.kind == PageKind::Key);
    }
    p.restore();
}

bool paint_pages(QPainter& p, const Worksheets& w, const QTransform& place,
                 const std::function<bool()>& newPage) {
    const QVector<Page> pages = paginate(w);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !newPage())
            return false;
        p.save();
        p.setTransform(place, true);
        paint_page(p, w, pages.at(i));
        p.restore();
    }
    return true;
}

QByteArray pdf_bytes(const Worksheets& w) {
    return pdf::a4_document(w.title, [&w](QPainter& p, const std::function<bool()>& newPage) {
        return paint_pages(p, w, QTransform(), newPage);
    });
}

QImage page_image(const Worksheets& w, int pageIndex, int width) {
    const QVector<Page> pages = paginate(w);
    const double scale = width / kPageWidth;
    QImage image(width, qRound(kPageHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (pageIndex < 0 || pageIndex >= pages.size())
        return image;
    QPainter p(&image);
    p.scale(scale, scale);
    paint_page(p, w, pages.at(pageIndex));
    return image;
}

QRectF content_box() {
    // Half the widest line beyond the outermost strokes, and the footer's
    // descenders.
    return QRectF(QPointF(kMargin - 1, kTop - 1), QPointF(kRight + 1, kFooterBaseline + 4));
}

QTransform fit_page(const QSizeF& paper, const QRectF& printable) {
    const QRectF c = content_box();
    // A hair of slack, so a box that fits exactly is not taken as cut.
    const QRectF room = printable.adjusted(-0.01, -0.01, 0.01, 0.01);
    const QTransform asDesigned = QTransform::fromTranslate((paper.width() - kPageWidth) / 2,
                                                            (paper.height() - kPageHeight) / 2);
    if (room.contains(asDesigned.mapRect(c)))
        return asDesigned;
    const double s =
        std::min({1.0, printable.width() / c.width(), printable.height() / c.height()});
    return QTransform(s, 0, 0, s, printable.center().x() - c.center().x() * s,
                      printable.center().y() - c.center().y() * s);
}

} // namespace m6::worksheets
