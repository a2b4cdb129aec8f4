#include "typed/fitlabel.h"

#include "shell/fonts.h"

#include <QPainter>

namespace m6 {

FitLabel::FitLabel(QWidget* parent) : BoxLabel(parent, false) {}

QFont FitLabel::drawnFont() const {
    return fit_font(font(), text(), contentsRect().width() - 2 * margin());
}

void FitLabel::paintEvent(QPaintEvent* e) {
    const QFont f = drawnFont();
    if (f == font()) {
        BoxLabel::paintEvent(e);
        return;
    }
    QFrame::paintEvent(e);
    {
        QPainter p(this);
        p.setFont(f);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(contentsRect(), static_cast<int>(alignment()), text());
    }
    paintBorder();
}

} // namespace m6
