#include "areas/areapairs.h"

#include "shell/numtext.h"
#include "shell/rounding.h"
#include "shell/screens.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace m6::areas {

namespace {

using Fonts = std::array<double, 11>;

Fonts fonts(double first, double middle, double last) {
    Fonts f;
    f.fill(middle);
    f[0] = first;
    f[10] = last;
    return f;
}

const QString kOne = QStringLiteral("（数字は １～");
const QString kTen = QStringLiteral("（数字は 10～");
const QString kHundred = QStringLiteral("（数字は 100～");
const QString kEnd = QStringLiteral(" まで）");

Pair make(int tani, Grid grid, qint16 saidai, int units, const char* nagasa, const char* tani1,
          const char* tani2, const QString& start, const QString& end, Fonts yoko, Fonts tate) {
    Pair p;
    p.tani = tani;
    p.grid = grid;
    p.saidai = saidai;
    p.unitsPerCell = units;
    p.nagasa_tani = QString::fromUtf8(nagasa);
    p.menseki_tani1 = QString::fromUtf8(tani1);
    p.menseki_tani2 = QString::fromUtf8(tani2);
    p.rangeStart = start;
    p.rangeEnd = end;
    p.yokoFont = yoko;
    p.tateFont = tate;
    return p;
}

const std::array<Pair, 9>& pairs() {
    // Most rulers: 12-point numbers, the last one down the side at 9.
    const Fonts big = fonts(12, 12, 12);
    const Fonts bigTate = fonts(12, 12, 9);
    static const std::array<Pair, 9> table = {
        make(1, Grid::MmCm, 10, 1, "mm", "平方mm", "平方cm", kOne, kEnd, big, bigTate),
        make(2, Grid::MKm, 1000, 1, "mm", "平方mm", "平方m", kOne, kEnd, fonts(12, 12, 10),
             fonts(9, 9, 8)),
        make(3, Grid::CmM, 100, 1, "cm", "平方cm", "平方m", kOne, kEnd, big, bigTate),
        make(4, Grid::MKm, 1000, 1, "m", "平方m", "平方km", kOne, kEnd, big, fonts(9, 9, 8)),
        make(5, Grid::MmCm, 10, 1, "m", "平方m", "a", kOne, kEnd, big, bigTate),
        make(6, Grid::CmM, 100, 1, "m", "平方m", "ha", kOne, kEnd, big, bigTate),
        make(7, Grid::MmCm, 100, 10, "m", "a", "ha", kTen, kEnd + QStringLiteral("10おきに"), big,
             bigTate),
        make(8, Grid::CmM, 1000, 10, "m", "a", "平方km", kTen, kEnd + QStringLiteral("10おきに"),
             fonts(9, 9, 9), fonts(8, 8, 8)),
        make(9, Grid::MmCm, 1000, 100, "m", "ha", "平方km", kHundred,
             kEnd + QStringLiteral("100おきに"), fonts(12, 9, 9), fonts(12, 9, 8)),
    };
    return table;
}

int px(double v) {
    return cint16(v);
}

// A box from one corner to the other, both corners' pixels included.
QRect box(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// A line from the first point up to, not including, the second: drawing it
// again from where it ended adds no pixel twice.
void hline(QList<QRect>& out, int x1, int x2, int y) {
    if (x2 > x1)
        out.append(QRect(QPoint(x1, y), QPoint(x2 - 1, y)));
}
void vline(QList<QRect>& out, int x, int y1, int y2) {
    if (y2 > y1)
        out.append(QRect(QPoint(x, y1), QPoint(x, y2 - 1)));
}

} // namespace

const GridTraits& traits(Grid grid) {
    static const GridTraits mmcm{screens::frmmm_cm,    40, false, 100, 8, true, false,
                                 QColor(255, 255, 128)};
    static const GridTraits cmm{screens::frmcm_m,     4, true, 10000, 6, false, true,
                                QColor(192, 255, 192)};
    static const GridTraits mkm{screens::frmm_km,     0.4, true, 1000000, 8, true, false,
                                QColor(192, 255, 255)};
    switch (grid) {
    case Grid::MmCm:
        return mmcm;
    case Grid::CmM:
        return cmm;
    case Grid::MKm:
        return mkm;
    }
    return mmcm;
}

const Pair& pair(int tani) {
    if (tani < 1 || tani > 9)
        tani = 1;
    return pairs()[static_cast<std::size_t>(tani - 1)];
}

const Pair& pair_for(Grid grid, int tani) {
    const Pair& p = pair(tani);
    if (p.grid == grid && p.tani == tani)
        return p;
    for (const Pair& q : pairs())
        if (q.grid == grid)
            return q;
    return p;
}

Grid grid_for(int tani) {
    return pair(tani).grid;
}

QString range_text(const Pair& p) {
    return p.rangeStart + QString::number(p.saidai) + p.rangeEnd;
}

QStringList yoko_captions(const Pair& p) {
    QStringList out = tate_captions(p);
    out[10] = QString::number(p.saidai) + p.nagasa_tani;
    return out;
}

QStringList tate_captions(const Pair& p) {
    QStringList out{QStringLiteral("0")};
    for (int i = 1; i <= 10; ++i)
        out << QString::number(i * p.saidai / 10);
    return out;
}

qint32 cells(const Pair& p, double value) {
    if (p.unitsPerCell == 1)
        return static_cast<qint32>(std::trunc(value));
    if (traits(p.grid).roundsCells)
        return cint16(std::trunc(value) / p.unitsPerCell);
    return static_cast<qint32>(std::trunc(value / p.unitsPerCell));
}

Outcome compute(const Pair& p, const QString& tate, const QString& yoko) {
    Outcome o;
    if (tate.isEmpty() || yoko.isEmpty()) {
        o.verdict = Verdict::Empty;
        return o;
    }
    const auto outside = [&p](double v) { return v > p.saidai || v < 1; };
    const double t = numtext::leading_number(tate);
    if (outside(t)) {
        o.verdict = Verdict::TateOutOfRange;
        return o;
    }
    const double y = numtext::leading_number(yoko);
    if (outside(y)) {
        o.verdict = Verdict::YokoOutOfRange;
        return o;
    }
    o.verdict = Verdict::Ok;
    o.tate_masu = static_cast<qint16>(cells(p, t));
    o.yoko_masu = cells(p, y);
    o.area = o.tate_masu * o.yoko_masu;
    return o;
}

QString kotae1(const Pair& p, qint32 area) {
    const QString blank = traits(p.grid).leadingBlank ? QStringLiteral(" ") : QString();
    return blank + QString::number(area) + p.menseki_tani1;
}

QString kotae2(const Pair& p, qint32 area) {
    const GridTraits& t = traits(p.grid);
    return numtext::hashes(static_cast<double>(area) / t.divisor, t.places) + p.menseki_tani2;
}

Plan draw_plan(Grid grid, qint32 tate_masu, qint32 yoko_masu) {
    Plan plan;
    const qint32 area = tate_masu * yoko_masu;
    if (area <= 0)
        return plan;
    if (grid == Grid::MKm) {
        if (area < 100) {
            // Far below a pixel to scale: a small mark shows where it is.
            plan.lime.append(box(0, 0, 2, 2));
            return plan;
        }
        const int w = px(0.4 * yoko_masu);
        const int h = px(0.4 * tate_masu);
        plan.lime.append(box(0, 0, px(0.4 * yoko_masu - 1), px(0.4 * tate_masu - 1)));
        // A line every ten units.
        for (int i = 1; i <= tate_masu / 10; ++i)
            hline(plan.black, 0, w, 4 * i - 1);
        for (int i = 1; i <= yoko_masu / 10; ++i)
            vline(plan.black, 4 * i - 1, 0, h);
        return plan;
    }
    const int c = static_cast<int>(traits(grid).cell);
    const int w = c * yoko_masu;
    const int h = c * tate_masu;
    plan.lime.append(box(0, 0, w - 1, h - 1));
    // Each cell gets its right and bottom edge.
    for (int i = 1; i <= tate_masu; ++i)
        hline(plan.black, 0, w, c * i - 1);
    for (int i = 1; i <= yoko_masu; ++i)
        vline(plan.black, c * i - 1, 0, h);
    return plan;
}

QList<QRect> ruler_ticks(bool fineTicks, bool horizontal, int length) {
    QList<QRect> out;
    const auto tick = [&](int at, int from, int to) {
        if (horizontal)
            vline(out, at, from, to);
        else
            hline(out, from, to, at);
    };
    if (fineTicks)
        for (int i = 0; 4 * i < length; ++i)
            tick(4 * i, 10, 20);
    for (int i = 0; i <= 10; ++i)
        tick(40 * i, 0, 20);
    return out;
}

void paint(QImage& image, const QList<QRect>& rects, const QColor& colour) {
    if (image.isNull())
        return;
    QPainter painter(&image);
    for (const QRect& r : rects)
        painter.fillRect(r, colour);
}

QString help_text() {
    const QChar cr(13);
    return QStringLiteral("数字は整数で入れる") + cr + cr +
           QStringLiteral("①  たての長さを入れる") + cr + QStringLiteral("②  よこの長さを入れる") +
           cr + QStringLiteral("③  [面積をだす]をおす") + cr + cr +
           QStringLiteral("下にそれぞれの面積がでます");
}

} // namespace m6::areas
