#pragma once
// The three-term fraction drill of the three-term topics: three fractions
// joined by two operators that come with each problem, a running score text
// and one hint.

#include "fractions/fractiondrill.h"

namespace m6 {

class Frmbunsu2 : public FractionDrill {
    Q_OBJECT
public:
    explicit Frmbunsu2(drill::Drills& drills, QWidget* parent = nullptr);

    qint16 enzansi1() const { return enzansi1_; }
    qint16 enzansi2() const { return enzansi2_; }

protected:
    QString problem_file(int kind) const override;
    void show_fields(const fractions::Fields& f) override;
    void show_problem_area() override;
    void count_right(bool scored) override;
    void hint1() override;
    void place_own_controls() override;
    void set_own_fonts() override;
    QString spoken_problem() const override;

private:
    void place_product_hint();
    void place_sum_hint(int terms);

    QLabel* lblkeisan1_ = nullptr;
    QLabel* lblkeisan2_ = nullptr;
    Bar* Line3_ = nullptr;
    Bar* Line5_ = nullptr;
    QLabel* lbltokuten_ = nullptr;
    std::array<QLabel*, 6> lblhinto_{};
    std::array<QLabel*, 4> lblkakeru_{}; // lblkakeru1..lblkakeru4
    QLabel* lblsetumei_ = nullptr;       // what the sum form of the hint shows
    Bar* line4_ = nullptr;
    qint16 enzansi1_ = 0;
    qint16 enzansi2_ = 0;
};

} // namespace m6
