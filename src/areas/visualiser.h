#pragma once
// The area visualiser: the pupil types the two sides of a rectangle, and the
// screen draws it to scale on a ruled grid and states its area in both units
// of the pair chosen on the unit chooser. One class serves the three drawing
// scales; the pair is read from `tani` once, while the screen loads.

#include "areas/areapairs.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace m6::areas {

class DrawBox;

class AreaVisualiser : public QWidget {
    Q_OBJECT
public:
    explicit AreaVisualiser(Grid grid, QWidget* parent = nullptr);
    ~AreaVisualiser() override;

    const Pair& pairShown() const { return *pair_; }
    qint16 tate_masu() const { return tate_masu_; }
    qint32 yoko_masu() const { return yoko_masu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void set_layout();
    void set_fonts();
    void draw_rulers();
    void set_pair();
    void cmdmenseki_Click();
    void lblhelp_Click();
    void cmdmodoru_Click();

    Grid grid_;
    const GridTraits& traits_;
    const Pair* pair_;
    qint16 tate_masu_ = 0;
    qint32 yoko_masu_ = 0;

    DrawBox* picmain_ = nullptr;
    DrawBox* picyoko_ = nullptr;
    DrawBox* pictate_ = nullptr;
    DrawBox* pictool_ = nullptr;
    QLabel* lblyoko_[11] = {};
    QLabel* lbltate_[11] = {};
    QLabel* Label4_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLineEdit* txttate_ = nullptr;
    QLineEdit* txtyoko_ = nullptr;
    QLabel* lbltani_[2] = {};
    QPushButton* cmdmenseki_ = nullptr;
    QLabel* lblkotae1_ = nullptr;
    QLabel* lblkotae2_ = nullptr;
    QPushButton* cmdend_ = nullptr;
    QPushButton* cmdmodoru_ = nullptr;
    QLabel* lblhelp_ = nullptr;
};

} // namespace m6::areas
