#pragma once
// The fraction drill of the two-term fraction topics: two terms, one operator, a
// column of score cells and two levels of hint.

#include "fractions/fractiondrill.h"
#include "fractions/hints.h"

#include <optional>

namespace m6 {

class Frmbunsu : public FractionDrill {
    Q_OBJECT
public:
    explicit Frmbunsu(drill::Drills& drills, QWidget* parent = nullptr);

    qint16 yakubun1() const { return yakubun1_; }
    qint16 yakubun2() const { return yakubun2_; }

protected:
    QString problem_file(int kind) const override;
    void prepare_kind(int kind) override;
    void show_fields(const fractions::Fields& f) override;
    void show_problem_area() override;
    void count_right(bool scored) override;
    void hint1() override;
    void hint2() override;
    void imghinto2_clicked() override { hint1(); }
    void rehide_unused() override;
    void place_own_controls() override;
    void set_own_fonts() override;
    QString spoken_problem() const override;
    // The score column stands at 650.
    double remark_right() const override { return 645; }

private:
    fractions::TwoTermOperands operands() const;
    void write_hint(const std::optional<std::array<QString, 4>>& texts);

    QLabel* lblkeisan_ = nullptr;
    Bar* Line3_ = nullptr;
    QWidget* pictokuten_ = nullptr;
    std::array<QLabel*, 10> lblten_{};
    std::array<QLabel*, 4> lblhinto_{};
    QLabel* lblkakeru1_ = nullptr;
    QLabel* lblkakeru2_ = nullptr;
    Bar* line4_ = nullptr;
    qint16 yakubun1_ = 0;
    qint16 yakubun2_ = 0;
};

} // namespace m6
