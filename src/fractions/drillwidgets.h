#pragma once
// Small controls of the fraction drill screens: labels that take clicks
// (tool pictures, their captions, answer boxes), fraction bars drawn between
// two points, and the scratch pad.

#include "notebook/drawpad.h"

#include <QLabel>
#include <QLineF>
#include <QWidget>

namespace m6 {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    // Pressing takes the single border away until the button is released,
    // so a picture looks pushed in.
    void setPressLook(bool on) { pressLook_ = on; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool pressLook_ = false;
    bool pressed_ = false;
};

// A fraction bar: a straight line between two points of its container,
// given in the container's pixels (not rounded) and a width in pixels.
class Bar : public QWidget {
    Q_OBJECT
public:
    explicit Bar(QWidget* parent = nullptr);
    void setLine(const QLineF& line, int width);
    QLineF line() const { return line_; }
    int lineWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLineF line_;
    int width_ = 1;
};

// The scratch pad inside a drill: the notebook's drawing surface with a
// single border around it.
class ScratchPad : public DrawPad {
    Q_OBJECT
public:
    explicit ScratchPad(QWidget* parent = nullptr) : DrawPad(parent) {}

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace m6
