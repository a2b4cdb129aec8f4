#include "worksheets/layout.h"

#include "metric/engine.h"
#include "shell/fontnames.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace m6::worksheets {

namespace {

constexpr double kMargin = 42;      // left, right and top
constexpr double kFooterTop = 800;  // the footer's rule
constexpr double kBodyTop = 128;    // below the header
constexpr double kBodyBottom = 790; // above the footer
constexpr double kColumnGap = 18;
const QColor kInk(0, 0, 0);
const QColor kAnswerInk(192, 0, 0); // 5.7:1 on white
const QColor kQuietInk(80, 80, 80); // footer and the working of the key

// The screens' Gothic faces: a zero without a slash on paper too.
const QString kFace = kGothic;
const QString kTitleFace = kPGothic;

// Point sizes are given for a painter whose unit is one point, whatever the
// device's own resolution.
QFont face(const QPainter& p, double points, bool bold = false, const QString& family = kFace) {
    QFont f;
    f.setFamilies(font_families(family));
    f.setPointSizeF(points * 72.0 / p.device()->logicalDpiY());
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// Draws `s` with its capitals centred on `midY`; returns the x after it.
double draw_mid(QPainter& p, double x, double midY, const QString& s) {
    const QFontMetricsF fm(p.font(), p.device());
    p.drawText(QPointF(x, midY + fm.capHeight() / 2), s);
    return x + fm.horizontalAdvance(s);
}

struct Stack {
    QString top;
    QString bottom;
};

// A fraction: numerator over a bar over denominator, centred on `midY`.
double draw_stack(QPainter& p, double x, double midY, const Stack& s) {
    const QFontMetricsF fm(p.font(), p.device());
    const double w = std::max(fm.horizontalAdvance(s.top), fm.horizontalAdvance(s.bottom)) + 8;
    p.drawText(QPointF(x + (w - fm.horizontalAdvance(s.top)) / 2, midY - 4 - fm.descent()), s.top);
    p.drawText(QPointF(x + (w - fm.horizontalAdvance(s.bottom)) / 2, midY + 4 + fm.capHeight()),
               s.bottom);
    const QPen old = p.pen();
    QPen bar(p.pen().color());
    bar.setWidthF(1.2);
    p.setPen(bar);
    p.drawLine(QPointF(x + 1, midY), QPointF(x + w - 1, midY));
    p.setPen(old);
    return x + w;
}

constexpr double kSpace = 5;

// A term as the drill shows it. Two-term problems hide a whole part of 0
// and a fraction without denominator; three-term problems have no whole
// parts and show every fraction, a 0 as "0".
double draw_term(QPainter& p, double x, double midY, const Term& t, bool hideEmpty) {
    if (t.whole != 0)
        x = draw_mid(p, x, midY, QString::number(t.whole)) + 2;
    if (!hideEmpty || t.den != 0)
        x = draw_stack(p, x, midY, Stack{QString::number(t.num), QString::number(t.den)});
    return x;
}

double draw_answer(QPainter& p, double x, double midY, const fractions::StoredAnswer& a) {
    // As the drill judges it: the whole part, then a proper fraction when
    // the answer has one; a whole answer is the whole number alone.
    if (a.seisuu != 0 || a.bunbo == 0)
        x = draw_mid(p, x, midY, QString::number(a.seisuu)) + 2;
    if (a.bunbo != 0)
        x = draw_stack(p, x, midY, Stack{QString::number(a.bunsi), QString::number(a.bunbo)});
    return x;
}

QString working_line(const Item& it) {
    QStringList factors;
    for (const int f : {it.yakubun1, it.yakubun2})
        if (f > 1)
            factors << QString::number(f);
    const auto& c = it.cancelled;
    if (c[0].isEmpty())
        return QString();
    const QString product = QStringLiteral("(%1×%2)/(%3×%4)").arg(c[0], c[2], c[1], c[3]);
    if (factors.isEmpty())
        return QStringLiteral("約分なし　%1").arg(product);
    return QStringLiteral("約分 %1　%2").arg(factors.join(QStringLiteral("・")), product);
}

void draw_fraction_item(QPainter& p, double x, double midY, const Item& it, bool key) {
    p.setFont(face(p, 15));
    const bool hideEmpty = it.family == Family::Fraction;
    for (int i = 0; i < it.terms.size(); ++i) {
        if (i > 0)
            x = draw_mid(p, x + kSpace, midY, it.ops.value(i - 1)) + kSpace;
        x = draw_term(p, x, midY, it.terms.at(i), hideEmpty);
    }
    x = draw_mid(p, x + kSpace, midY, QStringLiteral("＝")) + kSpace;
    if (!key)
        return;
    p.setPen(kAnswerInk);
    draw_answer(p, x, midY, it.answer);
    p.setPen(kInk);
    const QString working = working_line(it);
    if (!working.isEmpty()) {
        p.setFont(face(p, 8));
        p.setPen(kQuietInk);
        p.drawText(QPointF(x - 60, midY + 40), working);
        p.setPen(kInk);
    }
}

// The shortest decimal text of the expected answer. A same-size volume
// answer is held as the drill's text ("12.30"), which the drill takes as
// 12.3 like any other way of writing it; the key writes it shortest too.
QString key_answer(const metric::Problem& problem) {
    if (problem.held == metric::Held::Text)
        return metric::shortest(problem.text.toDouble());
    return metric::answer_text(problem);
}

void draw_line_item(QPainter& p, double x, double midY, const Item& it, bool key) {
    p.setFont(face(p, 13));
    const QString blank = QStringLiteral("＿＿");
    if (it.family == Family::Ratio) {
        x = draw_mid(p, x, midY, it.ratio + QStringLiteral(" ＝ "));
        if (!key) {
            draw_mid(p, x, midY, blank + QStringLiteral(" : ") + blank);
            return;
        }
        p.setPen(kAnswerInk);
        draw_mid(p, x, midY, QStringLiteral("%1 : %2").arg(it.kotae1).arg(it.kotae2));
        p.setPen(kInk);
        return;
    }
    // The caption as the drill shows it; its leading space only holds the
    // place of a sign.
    x = draw_mid(p, x, midY, it.metric.mondai.trimmed() + QStringLiteral(" "));
    if (key) {
        p.setPen(kAnswerInk);
        x = draw_mid(p, x, midY, key_answer(it.metric));
        p.setPen(kInk);
    } else {
        x = draw_mid(p, x, midY, blank + blank);
    }
    draw_mid(p, x + 3, midY, it.metric.kotaeTani);
}

QString footer_text(const Worksheets& w, const Page& page) {
    const int c = page.sheet + 1;
    const int total = w.sheets.size();
    const QString which =
        page.key ? QStringLiteral("こたえ %1／%2（key to sheet %1 of %2）").arg(c).arg(total)
                 : QStringLiteral("プリント %1／%2（sheet %1 of %2）").arg(c).arg(total);
    QString text = QStringLiteral("%1　　%2　　seed %3").arg(w.title, which).arg(w.request.seed);
    if (page.pagesInSheet > 1)
        text +=
            QStringLiteral("　　%1／%2 ページ").arg(page.pageInSheet + 1).arg(page.pagesInSheet);
    return text;
}

void draw_header(QPainter& p, const Worksheets& w, const Page& page) {
    const double right = kPageWidth - kMargin;
    p.setPen(kInk);
    p.setFont(face(p, 16, true, kTitleFace));
    p.drawText(QPointF(kMargin, kMargin + 20), w.title);
    QPen rule(kInk);
    rule.setWidthF(0.8);
    if (page.key) {
        p.setFont(face(p, 13, true));
        p.drawText(QPointF(kMargin, kMargin + 50),
                   QStringLiteral("こたえ　（%1 まい目のプリント）").arg(page.sheet + 1));
    } else if (page.pageInSheet == 0) {
        // A name and a date, each on a line to write on.
        p.setFont(face(p, 12));
        const double y = kMargin + 56;
        const double nameX = right - 230;
        p.drawText(QPointF(nameX, y), QStringLiteral("名前"));
        p.setPen(rule);
        p.drawLine(QPointF(nameX + 30, y + 3), QPointF(right, y + 3));
        const double dateX = kMargin;
        p.drawLine(QPointF(dateX, y + 3), QPointF(dateX + 36, y + 3));
        p.drawLine(QPointF(dateX + 56, y + 3), QPointF(dateX + 92, y + 3));
        p.setPen(kInk);
        p.drawText(QPointF(dateX + 40, y), QStringLiteral("月"));
        p.drawText(QPointF(dateX + 96, y), QStringLiteral("日"));
    } else {
        p.setFont(face(p, 11));
        p.drawText(QPointF(kMargin, kMargin + 50), QStringLiteral("（つづき）"));
    }
    p.setPen(rule);
    p.drawLine(QPointF(kMargin, kBodyTop - 14), QPointF(right, kBodyTop - 14));
    p.setPen(kInk);
}

void draw_footer(QPainter& p, const Worksheets& w, const Page& page) {
    QPen rule(kQuietInk);
    rule.setWidthF(0.5);
    p.setPen(rule);
    p.drawLine(QPointF(kMargin, kFooterTop), QPointF(kPageWidth - kMargin, kFooterTop));
    p.setPen(kQuietInk);
    p.setFont(face(p, 8));
    p.drawText(QPointF(kMargin, kFooterTop + 14), footer_text(w, page));
    p.setPen(kInk);
}

} // namespace

QString problem_label(int number) {
    QString digits = QString::number(number);
    for (QChar& c : digits)
        c = QChar(c.unicode() - u'0' + u'０');
    return QStringLiteral("（") + digits + QStringLiteral("）");
}

int items_per_page(Family family) {
    return family == Family::Fraction || family == Family::ThreeTerm ? 10 : 20;
}

QVector<Page> paginate(const Worksheets& w) {
    QVector<Page> pages;
    const int per = items_per_page(w.family);
    for (const bool key : {false, true}) {
        if (key && !w.request.key)
            break;
        for (int s = 0; s < w.sheets.size(); ++s) {
            const int n = w.sheets.at(s).items.size();
            const int count = std::max(1, (n + per - 1) / per);
            for (int i = 0; i < count; ++i)
                pages.append(Page{s, key, i * per, std::min(per, n - i * per), i, count});
        }
    }
    return pages;
}

void paint_page(QPainter& p, const Worksheets& w, const Page& page) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw_header(p, w, page);
    draw_footer(p, w, page);

    const int per = items_per_page(w.family);
    const int rows = per / 2;
    const double rowHeight = (kBodyBottom - kBodyTop) / rows;
    const double columnWidth = (kPageWidth - 2 * kMargin - kColumnGap) / 2;
    const Sheet& sheet = w.sheets.at(page.sheet);
    const bool stacked = w.family == Family::Fraction || w.family == Family::ThreeTerm;
    for (int k = 0; k < page.count; ++k) {
        const int index = page.first + k;
        const Item& it = sheet.items.at(index);
        // Down the left column, then down the right one.
        const int column = k / rows;
        const int row = k % rows;
        const double x = kMargin + column * (columnWidth + kColumnGap);
        const double top = kBodyTop + row * rowHeight;
        // Stacked problems stand high in their cell, leaving room to work
        // below; one-line problems are centred a little above the middle.
        const double midY = top + (stacked ? 26 : rowHeight * 0.35);
        p.setPen(kInk);
        p.setFont(face(p, 11));
        const double after = draw_mid(p, x, midY, problem_label(index + 1));
        const double body = std::max(after + 4, x + 40);
        if (stacked)
            draw_fraction_item(p, body, midY, it, page.key);
        else
            draw_line_item(p, body, midY, it, page.key);
    }
    p.restore();
}

bool paint_pages(QPainter& p, const Worksheets& w, double scale,
                 const std::function<bool()>& newPage) {
    const QVector<Page> pages = paginate(w);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !newPage())
            return false;
        p.save();
        p.scale(scale, scale);
        paint_page(p, w, pages.at(i));
        p.restore();
    }
    return true;
}

QByteArray pdf_bytes(const Worksheets& w) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(72);
        pdf.setTitle(w.title);
        pdf.setCreator(QStringLiteral("mizumo6"));
        QPainter p(&pdf);
        paint_pages(p, w, 1.0, [&pdf] { return pdf.newPage(); });
        p.end();
    }
    return buffer.data();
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

} // namespace m6::worksheets
