#include "fractions/drillwidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace m6 {

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        if (pressLook_)
            setFrameShape(QFrame::NoFrame);
    }
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (pressLook_)
            setFrameShape(QFrame::Box);
        if (rect().contains(e->position().toPoint()))
            emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::paintEvent(QPaintEvent* e) {
    // A caption too long for one line breaks before its key, "(f.1)", rather
    // than wherever the line happens to end.
    const QString t = text();
    const qsizetype key = t.indexOf(QLatin1Char('('));
    const QRect r = contentsRect();
    if (!wordWrap() || key <= 0 || !pixmap().isNull() ||
        fontMetrics().horizontalAdvance(t) <= r.width()) {
        QLabel::paintEvent(e);
        return;
    }
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, static_cast<int>(alignment()) | Qt::TextWordWrap,
               t.left(key) + QLatin1Char('\n') + t.mid(key));
}

Bar::Bar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bar::setLine(const QLineF& line, int width) {
    line_ = line;
    width_ = width;
    // The widget covers the line with room for its width on every side.
    const int half = (width + 1) / 2 + 1;
    const int left = static_cast<int>(std::floor(std::min(line.x1(), line.x2()))) - half;
    const int top = static_cast<int>(std::floor(std::min(line.y1(), line.y2()))) - half;
    const int right = static_cast<int>(std::ceil(std::max(line.x1(), line.x2()))) + half;
    const int bottom = static_cast<int>(std::ceil(std::max(line.y1(), line.y2()))) + half;
    setGeometry(left, top, right - left, bottom - top);
    update();
}

void Bar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), width_, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(line_.translated(-QPointF(pos())));
}

void ScratchPad::paintEvent(QPaintEvent* e) {
    DrawPad::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace m6
