#pragma once
// Helpers for the area explorer's screen tests: reading what a drawing area
// shows on screen.

#include <QImage>
#include <QTest>
#include <QWidget>

namespace areastest {

// What the widget shows, as rendered by its own painting.
inline QImage rendered(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The drawing of a picture box: its inner area, without the border.
inline QImage inner(QWidget* box) {
    return rendered(box).copy(box->contentsRect());
}

inline int countColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// Cells of `cell` pixels counted on a drawing: a cell is there when its top
// left pixel is lime and its bottom right pixel black.
inline int countCells(const QImage& img, int cell) {
    int n = 0;
    for (int y = 0; y + cell <= img.height(); y += cell)
        for (int x = 0; x + cell <= img.width(); x += cell)
            if (img.pixel(x, y) == qRgb(0, 255, 0) &&
                img.pixel(x + cell - 1, y + cell - 1) == qRgb(0, 0, 0))
                ++n;
    return n;
}

// The smallest rectangle holding every pixel that is not white.
inline QRect drawnBounds(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace areastest
