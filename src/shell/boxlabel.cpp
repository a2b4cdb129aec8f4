#include "shell/boxlabel.h"

#include <QPainter>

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

void BoxLabel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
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
