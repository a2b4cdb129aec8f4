#pragma once
// The area explorer's arithmetic, free of widgets: the nine pairs of area
// units, what each of the three drawing scales does differently, reading the
// two sides, counting cells, the two result texts, the ruler captions and the
// pixels to draw.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class QImage;

namespace m6::areas {

// The three drawing scales, one screen each.
enum class Grid { MmCm, CmM, MKm };

struct GridTraits {
    QString screen;    // navigator name of the screen
    double cell;       // pixels per counted cell (per unit on MKm)
    bool fineTicks;    // a short tick every 4 pixels on the rulers
    double divisor;    // area in the small unit / divisor = area in the large one
    int places;        // most fraction digits of the second result
    bool leadingBlank; // the count is written after one blank
    // Pair 8 counts tens of metres: its cells are rounded, halves to even,
    // where the other scales drop the fraction.
    bool roundsCells;
    QColor colour; // form, tool panel, ruler strips and ruler numbers
};

const GridTraits& traits(Grid grid);

// One pair of area units, by its `tani` number (1..9).
struct Pair {
    int tani = 0;
    Grid grid = Grid::MmCm;
    qint16 saidai = 0;     // largest side the pupil may enter
    int unitsPerCell = 1;  // input units along one counted cell
    QString nagasa_tani;   // length unit beside the boxes
    QString menseki_tani1; // unit of the count
    QString menseki_tani2; // unit of the converted value
    QString rangeStart;    // range text: rangeStart + saidai + rangeEnd
    QString rangeEnd;
    // Ruler number font sizes, elements 0..10.
    std::array<double, 11> yokoFont{};
    std::array<double, 11> tateFont{};
};

// The pair `tani`; a number outside 1..9 gives pair 1.
const Pair& pair(int tani);
// The pair a screen of `grid` shows for `tani`: the pair itself when the
// grid serves it, otherwise the first pair the grid serves.
const Pair& pair_for(Grid grid, int tani);
// The grid that serves `tani` (outside 1..9: the one of pair 1).
Grid grid_for(int tani);

// The text of the range label, e.g. "（数字は １～10 まで）".
QString range_text(const Pair& p);
// Ruler numbers 0..10 along the top (the last one with the length unit) and
// down the side.
QStringList yoko_captions(const Pair& p);
QStringList tate_captions(const Pair& p);

// Counted cells along a side of `value` input units.
qint32 cells(const Pair& p, double value);

enum class Verdict {
    Ok,
    Empty,          // a box holds no text at all
    TateOutOfRange, // the vertical side is not within 1..saidai
    YokoOutOfRange,
};

struct Outcome {
    Verdict verdict = Verdict::Empty;
    qint16 tate_masu = 0;
    qint32 yoko_masu = 0;
    qint32 area = 0; // tate_masu * yoko_masu
};

// Reads the two boxes by the leading-number rule and counts the cells.
Outcome compute(const Pair& p, const QString& tate, const QString& yoko);

// "12平方cm", or " 100平方mm" on the scales that write a leading blank.
QString kotae1(const Pair& p, qint32 area);
// "0.0012平方m", "1.平方cm".
QString kotae2(const Pair& p, qint32 area);

// What to draw for a rectangle of counted cells: lime boxes, then black
// lines, each as the rectangle of pixels it covers (drawing-area pixels).
struct Plan {
    QList<QRect> lime;
    QList<QRect> black;
    bool isEmpty() const { return lime.isEmpty() && black.isEmpty(); }
};
Plan draw_plan(Grid grid, qint32 tate_masu, qint32 yoko_masu);

// The ticks of a ruler strip `length` pixels long and 20 thick, as pixel
// rectangles in the strip; `horizontal` for the strip along the top.
QList<QRect> ruler_ticks(bool fineTicks, bool horizontal, int length);

// Fills the rectangles of a plan into `image` (clipped to it).
void paint(QImage& image, const QList<QRect>& rects, const QColor& colour);

// The help message and the two refusals.
QString help_text();
inline const QString kHelpTitle = QStringLiteral("使い方");
inline const QString kEmptyText = QStringLiteral("数字を入れてね");
inline const QString kEmptyTitle = QStringLiteral("やりなおし");
inline const QString kRangeText = QStringLiteral("数字をなおして");
inline const QString kRangeTitle = QStringLiteral("もう一度");

inline const QColor kLime(0, 255, 0);

} // namespace m6::areas
