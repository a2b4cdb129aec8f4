#pragma once
// The free-hand surface of the calculation notebook, shared by the notebook
// window and the fraction drills' scratch pad. Strokes go straight onto a
// pixmap the size of the surface, so the drawing survives being covered or
// repainted; nothing drawn is ever stored or read.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace m6 {

class DrawPad : public QWidget {
    Q_OBJECT
public:
    explicit DrawPad(QWidget* parent = nullptr);

    QColor penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    void setPenColor(const QColor& c) { penColor_ = c; }
    void setPenWidth(int w) { penWidth_ = w; }
    QPoint penPosition() const { return pen_; }

    // Erases the drawing; the pen keeps its colour and width.
    void clear();
    // The drawing as it stands (background included), for tests and checks.
    const QImage& drawing() const { return surface_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QColor background() const;

    QImage surface_;
    QPoint pen_;
    QColor penColor_;
    int penWidth_ = 1;
};

} // namespace m6
