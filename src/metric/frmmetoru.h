#pragma once
// The metric drill: an amount in one unit to be written in another unit of
// the same kind, with two hints as pop-up tips and a menu to choose how many
// of them are shown. The topic chooses the kind of unit.

#include "metric/engine.h"
#include "typed/typedframe.h"

namespace m6 {

class Frmmetoru : public TypedFrame {
    Q_OBJECT
public:
    explicit Frmmetoru(drill::Drills& drills, QWidget* parent = nullptr);

    // The current problem (no generator: `hasProblem` is false).
    const metric::Problem& problem() const { return problem_; }
    bool hasProblem() const { return hasProblem_; }

protected:
    void show_problem(const Problem& problem) override;
    QString spoken_problem() const override;
    void place_own(const Scale& s) override;
    void font_own(const Scale& s) override;

private:
    enum class HintMode { Both, FirstOnly, None };
    void setHintMode(HintMode mode);
    // Shows a hint label's tip from the keyboard.
    void showHint(QLabel* label);

    metric::Problem problem_;
    bool hasProblem_ = false;
    QLabel* lbltani_ = nullptr;
    QLabel* lblhinto1_ = nullptr;
    QLabel* lblhinto2_ = nullptr;
    QAction* mnuhinto1_ = nullptr;
    QAction* mnuhintonasi_ = nullptr;
    QAction* mnuhintoari_ = nullptr;
    QAction* mnumiru1_ = nullptr;
    QAction* mnumiru2_ = nullptr;
};

} // namespace m6
