#pragma once
// Fitting a text into the room it has, the one way every screen and the
// printed report do it: a text is shrunk, wrapped between phrases, or cut
// at the right, and never drawn past its room. Needs no widget.

#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;

namespace m6 {

enum class Fit {
    // The font made smaller until the text fits (never below `smallest`);
    // the text as it is.
    Shrink,
    // As Shrink; a text that does not fit even at the smallest size is cut
    // at the right with "…".
    ShrinkThenElide,
    // Rows no wider than the room, broken only after "、", "。" or a blank
    // (a phrase wider than a row stands alone on its row); never shrunk.
    WrapPhrases,
    // One line cut at the right with "…"; never shrunk.
    Elide,
};

// Where a text goes.
struct FitRoom {
    // One line `width` wide.
    explicit FitRoom(qreal width) : box(0, 0, width, 0) {}
    // The box a text is drawn in with Qt's text `flags` (alignment,
    // Qt::TextWordWrap): its width and its height count.
    FitRoom(const QRectF& inside, int textFlags) : box(inside), flags(textFlags) {}

    QRectF box;
    int flags = 0;
    // Measured for this device (a PDF writer); the screen when none.
    const QPaintDevice* device = nullptr;
    // The smallest size shrinking goes to, a share of the font's size;
    // never below one point.
    qreal smallest = 0;

    bool boxed() const { return box.height() > 0; }
};

struct FittedText {
    QFont font;   // to draw with
    QString text; // as drawn: rows joined by '\n' when wrapped, "…" where cut
};

FittedText fit_text(const QString& text, const QFont& font, const FitRoom& room, Fit how);

} // namespace m6
