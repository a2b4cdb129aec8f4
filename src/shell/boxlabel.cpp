#include "shell/boxlabel.h"

#include "shell/contrast.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace m6 {

BoxLabel::BoxLabel(QWidget* parent, bool boxed) : QLabel(parent) {
    setBoxed(boxed);
}

void BoxLabel::setBoxed(bool on) {
    boxed_ = on;
    // The frame keeps the text one pixel inside the border.
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    update();
}

QColor BoxLabel::textColour() const {
    return palette().color(foregroundRole());
}

QColor BoxLabel::colourBehind() const {
    for (const QWidget* w = this; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return palette().color(QPalette::Window);
}

QColor BoxLabel::outline() const {
    return contrast_ratio(textColour(), colourBehind()) < kLeastContrast ? outline_colour()
                                                                         : QColor();
}

int BoxLabel::outlineWidth(const QFont& f) {
    return std::max(1, static_cast<int>(std::lround(QFontInfo(f).pixelSize() / 24.0)));
}

void BoxLabel::drawLabelText(QPainter& p, const QFont& f) {
    const int m = margin();
    const QRect r = contentsRect().adjusted(m, m, -m, -m);
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    p.setFont(f);
    if (const QColor ring = outline(); ring.isValid()) {
        // The text drawn in the outline's colour at every offset within the
        // width, then in its own colour on top.
        const int w = outlineWidth(f);
        p.setPen(ring);
        for (int dx = -w; dx <= w; ++dx)
            for (int dy = -w; dy <= w; ++dy)
                if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= w * w + w)
                    p.drawText(r.translated(dx, dy), flags, text());
    }
    p.setPen(textColour());
    p.drawText(r, flags, text());
}

void BoxLabel::paintEvent(QPaintEvent* e) {
    if (!outline().isValid() || text().isEmpty() || !pixmap().isNull()) {
        QLabel::paintEvent(e);
    } else {
        QFrame::paintEvent(e);
        QPainter p(this);
        drawLabelText(p, font());
    }
    paintBorder();
}

void BoxLabel::paintBorder() {
    if (!boxed_)
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace m6
