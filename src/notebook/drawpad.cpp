#include "notebook/drawpad.h"

#include <QMouseEvent>
#include <QPainter>

namespace m6 {

DrawPad::DrawPad(QWidget* parent) : QWidget(parent) {
    penColor_ = palette().color(QPalette::WindowText);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held must reach us too, to be ignored like the rest.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

QColor DrawPad::background() const { return palette().color(QPalette::Base); }

void DrawPad::clear() {
    surface_.fill(background());
    update();
}

void DrawPad::resizeEvent(QResizeEvent*) {
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.fill(background());
    if (!surface_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, surface_);
    }
    surface_ = grown;
}

void DrawPad::mousePressEvent(QMouseEvent* e) { pen_ = e->position().toPoint(); }

void DrawPad::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() != Qt::LeftButton)
        return;
    const QPoint to = e->position().toPoint();
    {
        QPainter p(&surface_);
        p.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(pen_, to);
    }
    pen_ = to;
    update();
}

void DrawPad::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), surface_, e->rect());
}

} // namespace m6
