/*
 * Builds the two-term fraction screen on top of FractionDrill. The constructor makes the operator
 * label, the answer bar, the ten-cell score column and the four-cell hint panel, then calls
 * load(), which drives the hooks defined here. show_fields writes the six operands and keeps
 * fields 9 and 10 for the second hint. rehide_unused then hides each operand that reads "0", and
 * the bar of any term whose denominator is "0". hint1 opens and fills the hint panel from the
 * operands as read back from their labels, and count_right reveals score cells from the session's
 * points.
 */
#include "fractions/frmbunsu.h"

#include "fractions/drillwidgets.h"
#include "fractions/hints.h"
#include "fractions/readaloud.h"
#include "shell/fonts.h"
#include "shell/pass.h"
#include "shell/spoken.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace m6 {

Frmbunsu::Frmbunsu(drill::Drills& drills, QWidget* parent) : FractionDrill(drills, parent) {
    setObjectName(QStringLiteral("frmbunsu"));

    // The first term's three labels are blue and the second term's green; the hint panel below
    // uses the same two colours for its left and right columns.
    for (int k = 0; k < 3; ++k)
        set_colours(lblmon_[static_cast<std::size_t>(k)], QColor(0, 0, 255));
    for (int k = 3; k < 6; ++k)
        set_colours(lblmon_[static_cast<std::size_t>(k)], QColor(0, 128, 0));
    lblkeisan_ = make_label(picmondai_, QStringLiteral("lblkeisan"));
    lblkeisan_->setAlignment(Qt::AlignCenter);
    lblkeisan_->hide();
    Line3_ = make_bar(this, QStringLiteral("Line3"));
    Line3_->setAccessibleName(QStringLiteral("答えの分数の線"));

    // Score column: a cell per right answer, from the bottom up.
    pictokuten_ = new QWidget(this);
    pictokuten_->setObjectName(QStringLiteral("pictokuten"));
    for (int i = 0; i < 10; ++i) {
        QLabel* cell = make_box_label(pictokuten_, QStringLiteral("lblten(%1)").arg(i),
                                      QStringLiteral("%1　点").arg(10 * (i + 1)));
        cell->setAlignment(Qt::AlignCenter);
        set_colours(cell, Qt::white, QColor(255, 0, 0));
        cell->hide();
        lblten_[static_cast<std::size_t>(i)] = cell;
    }
    pictokuten_->hide();

    // Hint panel: one fraction with two factors above and two below.
    static const char* const names[4] = {"lblhinto(0)", "lblhinto(1)", "lblhinto(2)",
                                         "lblhinto(3)"};
    // Cells 0 and 1 form the blue left column and cells 2 and 3 the green right column, matching
    // the two terms' colours.
    for (int i = 0; i < 4; ++i) {
        QLabel* l = make_label(pichinto_, QString::fromLatin1(names[i]));
        l->setAlignment(Qt::AlignCenter);
        set_colours(l, i < 2 ? QColor(0, 0, 255) : QColor(0, 128, 0));
        lblhinto_[static_cast<std::size_t>(i)] = l;
    }
    lblkakeru1_ = make_label(pichinto_, QStringLiteral("lblkakeru1"), QStringLiteral("×"));
    lblkakeru2_ = make_label(pichinto_, QStringLiteral("lblkakeru2"), QStringLiteral("×"));
    lblkakeru1_->setAlignment(Qt::AlignCenter);
    lblkakeru2_->setAlignment(Qt::AlignCenter);
    line4_ = make_bar(pichinto_, QStringLiteral("line4"));

    // load() comes last because it places and styles the controls made above through
    // place_own_controls and set_own_fonts.
    load();
}

QString Frmbunsu::problem_file(int kind) const {
    // An empty name tells the base that this screen does not serve a kind outside the two-term
    // topics.
    return fractions::is_two_term_kind(kind) ? fractions::problem_file_for_kind(kind) : QString();
}

void Frmbunsu::place_own_controls() {
    const Scale& s = scale_;
    // Each term is a whole number at y 160 with its numerator above at 110 and its denominator
    // below at 210, split by a bar at y 200; the answer repeats this shape at x 590 and 680.
    s.place(lblmon_[0], 80, 80, 50, 160);
    s.place(lblmon_[2], 80, 80, 140, 110);
    s.place(lblmon_[1], 80, 80, 140, 210);
    s.place(lblkeisan_, 80, 80, 230, 170);
    s.place(lblmon_[3], 80, 80, 320, 160);
    s.place(lblmon_[5], 80, 80, 410, 110);
    s.place(lblmon_[4], 80, 80, 410, 210);
    s.place(lblha_, 80, 80, 500, 170);
    s.place(lblkotae_[0], 80, 80, 590, 160);
    s.place(lblkotae_[2], 80, 80, 680, 110);
    s.place(lblkotae_[1], 80, 80, 680, 210);
    place_bar(line1_, 130, 200, 230);
    place_bar(Line2_, 400, 200, 500);
    place_bar(Line3_, 670, 200, 770);

    s.place(pichinto_, 350, 250, 250, 300);
    s.place(lblhinto_[0], 70, 70, 50, 50);
    s.place(lblkakeru1_, 70, 70, 130, 50);
    s.place(lblhinto_[2], 70, 70, 210, 50);
    s.place(lblhinto_[1], 70, 70, 50, 130);
    s.place(lblkakeru2_, 70, 70, 130, 130);
    s.place(lblhinto_[3], 70, 70, 210, 130);
    // The hint's bar keeps its width on every screen.
    line4_->setLine(QLineF(s.product(50), s.product(125), s.product(280), s.product(125)), 3);

    s.place(imghinto2_, 200, 200, 250, 300);
    s.place(pictokuten_, 102, 254, 650, 300);
    // The column is 254 high; cell 0 sits at the bottom (y 225), and each later cell sits 25
    // higher.
    s.place(lblten_[0], 100, 25, 0, 225);
    // The copies follow the first cell without rounding their places.
    for (int i = 1; i < 10; ++i) {
        QLabel* cell = lblten_[static_cast<std::size_t>(i)];
        // Cell i's top is 225 − 25i, so cell 1 is at 200 and cell 9 at 0; width and height are
        // copied from the already scaled first cell.
        cell->setGeometry(static_cast<int>(std::floor(s.product(0))),
                          static_cast<int>(std::floor(s.product(225 - 25 * i))),
                          lblten_[0]->width(), lblten_[0]->height());
    }
}

void Frmbunsu::set_own_fonts() {
    set_design_font(lblkeisan_, kGothic, 48, true);
    for (QLabel* l : lblhinto_)
        set_design_font(l, kGothic, 46, true);
    set_design_font(lblkakeru1_, kGothic, 36, true);
    set_design_font(lblkakeru2_, kGothic, 36, true);
    for (QLabel* cell : lblten_)
        set_design_font(cell, kGothic, 12, true);
}

void Frmbunsu::prepare_kind(int kind) {
    // The operator comes from the kind alone, so it is set once per drill rather than per line.
    lblkeisan_->setText(fractions::operator_for_kind(kind));
    // A whole-number operand stands level with the operator.
    if (fractions::whole_number_second_term(kind))
        lblmon_[5]->move(lblmon_[3]->pos());
}

void Frmbunsu::show_problem_area() {
    // Both were hidden in the constructor until a drill is loaded.
    pictokuten_->show();
    lblkeisan_->show();
}

void Frmbunsu::show_fields(const fractions::Fields& f) {
    // The fields run whole number, denominator, numerator for each term, matching the label order
    // that spoken_problem and operands() read back.
    for (int k = 0; k < 6; ++k)
        lblmon_[static_cast<std::size_t>(k)]->setText(
            QString::number(f[static_cast<std::size_t>(k)]));
    rehide_unused();
    // Fields 9 and 10 are not shown; hint2 passes them to the second-level hint for the current
    // line.
    yakubun1_ = f[9];
    yakubun2_ = f[10];
}

void Frmbunsu::rehide_unused() {
    // Only hides, never shows: a line such as 3, 0, 0 leaves just the whole number 3 and also
    // hides the first bar, since its denominator reads "0".
    for (QLabel* l : lblmon_)
        if (l->text() == QLatin1String("0"))
            l->hide();
    if (lblmon_[1]->text() == QLatin1String("0"))
        line1_->hide();
    if (lblmon_[4]->text() == QLatin1String("0"))
        Line2_->hide();
}

void Frmbunsu::count_right(bool scored) {
    // Every cell up to the score, ten points a cell: a given drill coming
    // from another screen shows at once what it scored there, and a shorter
    // one fills the column by its own share.
    const int cells = std::min(session().points() / 10, 10);
    if (scored)
        for (int i = 0; i < cells; ++i)
            lblten_[static_cast<std::size_t>(i)]->show();
}

QString Frmbunsu::spoken_problem() const {
    // What is shown: a hidden "0" is no part of the problem.
    const auto term = [this](int whole, int denominator, int numerator) {
        return fractions::SpokenTerm{operand_value(whole), operand_value(denominator),
                                     operand_value(numerator)};
    };
    return fractions::spoken_problem({term(0, 1, 2), term(3, 4, 5)}, {lblkeisan_->text()});
}

fractions::TwoTermOperands Frmbunsu::operands() const {
    return fractions::TwoTermOperands{operand_value(0), operand_value(1), operand_value(2),
                                      operand_value(3), operand_value(4), operand_value(5)};
}

void Frmbunsu::write_hint(const std::optional<std::array<QString, 4>>& texts) {
    // With no hint the four cells keep whatever they held before.
    if (!texts)
        return;
    // Top left, bottom left, top right, bottom right.
    for (int i = 0; i < 4; ++i)
        set_fitted_text(lblhinto_[static_cast<std::size_t>(i)],
                        (*texts)[static_cast<std::size_t>(i)]);
}

void Frmbunsu::hint1() {
    // The first hint also brings up the tool button img_[1] with its la2_ partner, and hides the
    // base's own hint lines so that only the fraction layout shows.
    img_[1]->show();
    la2_[1]->show();
    open_hint_panel();
    lblhinto1_->hide();
    lblhinto2_->hide();
    for (QLabel* l : lblhinto_)
        l->show();
    lblkakeru1_->show();
    lblkakeru2_->show();
    line4_->show();
    write_hint(fractions::kakeru_hinto(PASS::syurui, operands()));
}

void Frmbunsu::hint2() {
    // Writes into the same four cells that hint1 laid out and showed, adding the two fields that
    // show_fields kept for this line.
    write_hint(fractions::kakeru_hinto2(PASS::syurui, operands(), yakubun1_, yakubun2_));
}

} // namespace m6
