#pragma once
// A picture box that keeps its drawing: everything drawn goes into an image
// of the box's inner area, and painting only copies that image, so the
// drawing survives being covered, hidden or repainted.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

namespace m6::areas {

class DrawBox : public QWidget {
    Q_OBJECT
public:
    // `sunken` gives the box the classic two-pixel sunken edge; the drawing
    // then starts inside it.
    DrawBox(const QColor& background, bool sunken, QWidget* parent = nullptr);

    // The drawing, the size of the inner area (contentsRect()).
    const QImage& image();
    QColor background() const { return background_; }

    // Empties the drawing to the background colour.
    void clear();
    // Fills pixel rectangles of the drawing (drawing coordinates).
    void fill(const QList<QRect>& rects, const QColor& colour);
    // Fills a box and outlines it, both corners included.
    void box(const QRect& r, const QColor& fillColour, const QColor& edge);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the drawing the size of the inner area, keeping what is drawn.
    void sync();

    QColor background_;
    bool sunken_;
    QImage image_;
};

} // namespace m6::areas
