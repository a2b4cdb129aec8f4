#include "areas/drawbox.h"

#include "areas/areapairs.h"

#include <QPainter>

namespace m6::areas {

DrawBox::DrawBox(const QColor& background, bool sunken, QWidget* parent)
    : QWidget(parent), background_(background), sunken_(sunken) {
    if (sunken_)
        setContentsMargins(2, 2, 2, 2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawBox::clear() {
    sync();
    image_.fill(background_);
    update();
}

void DrawBox::fill(const QList<QRect>& rects, const QColor& colour) {
    sync();
    paint(image_, rects, colour);
    update();
}

void DrawBox::box(const QRect& r, const QColor& fillColour, const QColor& edge) {
    QList<QRect> outline{
        QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
        QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())};
    sync();
    paint(image_, {r}, fillColour);
    paint(image_, outline, edge);
    update();
}

const QImage& DrawBox::image() {
    sync();
    return image_;
}

void DrawBox::sync() {
    // The box is sized when its screen is laid out, which may be before it
    // is first shown; a new size keeps what was drawn so far.
    const QSize inner = contentsRect().size().expandedTo(QSize(0, 0));
    if (inner != image_.size()) {
        QImage next(inner, QImage::Format_RGB32);
        next.fill(background_);
        if (!image_.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, image_);
        }
        image_ = next;
    }
}

void DrawBox::paintEvent(QPaintEvent*) {
    sync();
    QPainter p(this);
    if (sunken_) {
        const int w = width(), h = height();
        // Outer edge: shadow above and left, highlight below and right;
        // inner edge: dark shadow and light.
        p.fillRect(0, 0, w, 1, QColor(128, 128, 128));
        p.fillRect(0, 0, 1, h, QColor(128, 128, 128));
        p.fillRect(0, h - 1, w, 1, QColor(255, 255, 255));
        p.fillRect(w - 1, 0, 1, h, QColor(255, 255, 255));
        p.fillRect(1, 1, w - 2, 1, QColor(0, 0, 0));
        p.fillRect(1, 1, 1, h - 2, QColor(0, 0, 0));
        p.fillRect(1, h - 2, w - 2, 1, QColor(192, 192, 192));
        p.fillRect(w - 2, 1, 1, h - 2, QColor(192, 192, 192));
    }
    p.drawImage(contentsRect().topLeft(), image_);
}

} // namespace m6::areas
