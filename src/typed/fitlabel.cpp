#include "typed/fitlabel.h"

#include <QPainter>

namespace m6 {

FitLabel::FitLabel(QWidget* parent) : QLabel(parent) {}

QFont FitLabel::drawnFont() const {
    QFont f = font();
    const int room = contentsRect().width() - 2 * margin();
    if (room <= 0 || text().isEmpty())
        return f;
    // A few steps at most: each shrinks by the measured overshoot.
    for (int i = 0; i < 8; ++i) {
        const int width = QFontMetrics(f).horizontalAdvance(text());
        if (width <= room)
            break;
        const double size = f.pointSizeF() * room / width * 0.98;
        if (size < 1)
            break;
        f.setPointSizeF(size);
    }
    return f;
}

void FitLabel::paintEvent(QPaintEvent* e) {
    const QFont f = drawnFont();
    if (f == font()) {
        QLabel::paintEvent(e);
        return;
    }
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setFont(f);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

} // namespace m6
