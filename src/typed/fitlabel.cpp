/*
 * Paints the text at a font shrunk to the width inside both margins; when no shrinking or outline
 * is needed, the base label paints as usual.
 */
#include "typed/fitlabel.h"

#include "shell/textfit.h"

#include <QPainter>

namespace m6 {

FitLabel::FitLabel(QWidget* parent) : BoxLabel(parent, false) {}

QFont FitLabel::drawnFont() const {
    return fit_text(text(), font(), FitRoom(contentsRect().width() - 2 * margin()), Fit::Shrink)
        .font;
}

void FitLabel::paintEvent(QPaintEvent* e) {
    const QFont f = drawnFont();
    if (f == font() && !outline().isValid()) {
        BoxLabel::paintEvent(e);
        return;
    }
    QFrame::paintEvent(e);
    {
        QPainter p(this);
        drawLabelText(p, f);
    }
    paintBorder();
}

} // namespace m6
