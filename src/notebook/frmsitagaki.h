#pragma once
// The calculation notebook window: a free-hand scratch pad at the right
// third of the screen, with a choice of pen colour and width.

#include <QMainWindow>

namespace m6 {

class DrawPad;

class Frmsitagaki : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmsitagaki(QWidget* parent = nullptr);

    DrawPad* pad() const { return pad_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DrawPad* pad_ = nullptr;
};

} // namespace m6
