#pragma once
// The area-unit chooser: the first screen of the area explorer, where the
// pupil picks one of nine pairs of area units before drawing a rectangle.

#include <QMainWindow>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace m6::areas {

class Frmhajime : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmhajime(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void set_layout();
    void set_captions();
    void cmdok_Click();

    QLabel* Label1_ = nullptr;
    QPushButton* op1_[9] = {};
    QPushButton* cmdok_ = nullptr;
};

// The caption of option button i (0..8), which stands for `tani` = i + 1.
QString op1_caption(int index);
// Its face colour: entry index + 6 of the classic palette.
QColor op1_colour(int index);

} // namespace m6::areas
