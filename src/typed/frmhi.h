#pragma once
// The ratio drill: a ratio of two numbers that share a factor, to be written
// in its simplest form in two boxes with a colon between them.

#include "typed/typedframe.h"

namespace m6 {

class Frmhi : public TypedFrame {
    Q_OBJECT
public:
    explicit Frmhi(drill::Drills& drills, QWidget* parent = nullptr);

    int kotae1() const { return kotae1_; }
    int kotae2() const { return kotae2_; }
    int kotae_basyo() const { return kotae_basyo_; }

protected:
    void show_problem(const Problem& problem) override;
    QString spoken_problem() const override;
    void place_own(const Scale& s) override;
    void font_own(const Scale& s) override;
    // Right of the problem, above the pad: the answer row leaves no room
    // under it.
    QRectF remark_place() const override { return QRectF(455, 152, 340, 70); }
    AnswerBox* kakiba() const override;
    void pad_key(int index) override;
    void clear_answers() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int kotae1_ = 1;
    int kotae2_ = 1;
    int kotae_basyo_ = 0;
    QString mondai_;
    QLabel* lblmon1_ = nullptr;
    QLabel* lblhi_ = nullptr;
    AnswerBox* txtkotae2_ = nullptr;
    QLabel* img1_ = nullptr;
};

} // namespace m6
