/*
 * Builds the three-term fraction screen: three fractions joined by two operators, a points label,
 * and a hint panel that switches between a product layout and a common-denominator layout.
 * show_fields writes each fraction from the line, denominator first, and keeps fields 9 and 10 as
 * operator codes; these codes set the operator labels and later steer hint1. hint1 asks for a sum
 * hint first. When one comes back, the panel becomes a single fraction over one denominator;
 * otherwise it falls back to the product layout. Each layout call re-places, re-shows and
 * recolours the cells, because the other layout hides some of them, changes their signs and turns
 * them black.
 */
#include "fractions/frmbunsu2.h"

#include "fractions/drillwidgets.h"
#include "fractions/hints.h"
#include "fractions/readaloud.h"
#include "shell/fonts.h"
#include "shell/pass.h"
#include "shell/spoken.h"

#include <QLabel>
#include <QPushButton>

namespace m6 {

namespace {
const QColor kBlue(0, 0, 255);
const QColor kDarkGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Hint panel, in design units: the upper row holds lblhinto(1), lblkakeru2,
// lblhinto(3), lblkakeru4, lblhinto(5); the lower row lblhinto(0),
// lblkakeru1, lblhinto(2), lblkakeru3, lblhinto(4).
constexpr int kHintLeft[5] = {20, 100, 180, 260, 340};
// Numbers sit at top 50 and the × signs between them 10 lower at 60; the lower row repeats this at
// 130 and 140. The left edges step by 80 for cells 70 wide.
constexpr int kUpperTop[5] = {50, 60, 50, 60, 50};
constexpr int kLowerTop[5] = {130, 140, 130, 140, 130};
} // namespace

Frmbunsu2::Frmbunsu2(drill::Drills& drills, QWidget* parent) : FractionDrill(drills, parent) {
    setObjectName(QStringLiteral("frmbunsu2"));

    set_colours(lblmon_[0], kBlue);
    set_colours(lblmon_[1], kBlue);
    set_colours(lblmon_[2], QColor(0, 192, 0));
    set_colours(lblmon_[3], QColor(0, 255, 0));
    set_colours(lblmon_[4], kRed);
    set_colours(lblmon_[5], kRed);
    lblkeisan1_ = make_label(picmondai_, QStringLiteral("lblkeisan1"));
    lblkeisan2_ = make_label(picmondai_, QStringLiteral("lblkeisan2"));
    lblkeisan1_->setAlignment(Qt::AlignCenter);
    lblkeisan2_->setAlignment(Qt::AlignCenter);
    // Only the first operator waits for show_problem_area; the second is left visible with no text
    // until show_fields fills it.
    lblkeisan1_->hide();
    // The third fraction's bar belongs to the problem; Line5 is the answer's.
    Line3_ = make_bar(picmondai_, QStringLiteral("Line3"));
    Line3_->setAccessibleName(QStringLiteral("３つ目の分数の線"));
    // Line5 is made on the screen itself, outside picmondai_, so a screen reader does not read the
    // answer's bar as part of the problem sentence.
    Line5_ = make_bar(this, QStringLiteral("Line5"));
    Line5_->setAccessibleName(QStringLiteral("答えの分数の線"));

    // The label reads "得点" until the first count_right call replaces it with the points.
    lbltokuten_ = make_box_label(this, QStringLiteral("lbltokuten"), QStringLiteral("得点"));
    lbltokuten_->setAlignment(Qt::AlignCenter);
    set_colours(lbltokuten_, kRed, QColor(255, 255, 0));

    // The hint cells get no colour here; each layout call sets the colours it needs.
    for (int i = 0; i < 6; ++i) {
        QLabel* l = make_label(pichinto_, QStringLiteral("lblhinto(%1)").arg(i));
        l->setAlignment(Qt::AlignCenter);
        lblhinto_[static_cast<std::size_t>(i)] = l;
    }
    for (int i = 0; i < 4; ++i) {
        QLabel* l = make_label(pichinto_, QStringLiteral("lblkakeru%1").arg(i + 1));
        l->setAlignment(Qt::AlignCenter);
        lblkakeru_[static_cast<std::size_t>(i)] = l;
    }
    lblsetumei_ = make_label(pichinto_, QStringLiteral("lblsetumei"));
    lblsetumei_->setAlignment(Qt::AlignCenter);
    set_colours(lblsetumei_, QColor(0, 0, 128));
    lblsetumei_->hide();
    line4_ = make_bar(pichinto_, QStringLiteral("line4"));

    cmdkesu_->setToolTip(QStringLiteral("けいさんノートの字を消します。"));

    // load() comes last because it places and styles the controls made above.
    load();
}

QString Frmbunsu2::problem_file(int kind) const {
    // An empty name tells the base that this screen does not serve a kind outside the three-term
    // topics.
    return fractions::is_three_term_kind(kind) ? fractions::problem_file_for_kind(kind) : QString();
}

void Frmbunsu2::place_own_controls() {
    const Scale& s = scale_;
    // Numerators sit at y 110 and denominators at 210, with each fraction's bar at y 200 running
    // from 10 left of it to 10 past its right edge; the operators sit between them at 170.
    s.place(lblmon_[0], 80, 80, 30, 110);
    s.place(lblmon_[1], 80, 80, 30, 210);
    s.place(lblkeisan1_, 80, 80, 120, 170);
    s.place(lblmon_[2], 80, 80, 210, 110);
    s.place(lblmon_[3], 80, 80, 210, 210);
    s.place(lblkeisan2_, 80, 80, 300, 170);
    s.place(lblmon_[4], 80, 80, 390, 110);
    s.place(lblmon_[5], 80, 80, 390, 210);
    s.place(lblha_, 80, 80, 480, 170);
    s.place(lblkotae_[0], 80, 80, 570, 160);
    s.place(lblkotae_[2], 80, 80, 660, 110);
    s.place(lblkotae_[1], 80, 80, 660, 210);
    place_bar(line1_, 20, 200, 120);
    place_bar(Line2_, 200, 200, 300);
    place_bar(Line3_, 380, 200, 480);
    place_bar(Line5_, 650, 200, 750);
    s.place(lbltokuten_, 150, 74, 625, 10);
    s.place(imghinto2_, 300, 200, 250, 300);
    s.place(pichinto_, 430, 250, 250, 300);
    s.place(lblsetumei_, 410, 40, 10, 6);
    // The bar at y 125 runs between the upper row, whose cells end at 120, and the lower row
    // starting at 130; the caption above both sits at top 6.
    line4_->setLine(QLineF(s.product(10), s.product(125), s.product(420), s.product(125)), 3);
    // The panel starts in the product layout.
    place_product_hint();
}

void Frmbunsu2::place_product_hint() {
    const Scale& s = scale_;
    // Odd cells form the upper row and even cells the lower row; cells 0–1 belong to the first
    // fraction, 2–3 to the second and 4–5 to the third, by colour.
    QLabel* upper[5] = {lblhinto_[1], lblkakeru_[1], lblhinto_[3], lblkakeru_[3], lblhinto_[5]};
    QLabel* lower[5] = {lblhinto_[0], lblkakeru_[0], lblhinto_[2], lblkakeru_[2], lblhinto_[4]};
    for (int i = 0; i < 5; ++i) {
        s.place(upper[i], 70, 70, kHintLeft[i], kUpperTop[i]);
        s.place(lower[i], 70, 70, kHintLeft[i], kLowerTop[i]);
        upper[i]->show();
        lower[i]->show();
    }
    // This restores the × signs, the colours and the hidden caption that place_sum_hint changes,
    // so the layout is complete whichever one came before.
    for (QLabel* k : lblkakeru_)
        k->setText(QStringLiteral("×"));
    set_colours(lblhinto_[0], kBlue);
    set_colours(lblhinto_[1], kBlue);
    set_colours(lblhinto_[2], kDarkGreen);
    set_colours(lblhinto_[3], kDarkGreen);
    // The third fraction's numbers are red on the panel's own white.
    set_colours(lblhinto_[4], kRed);
    set_colours(lblhinto_[5], kRed);
    lblsetumei_->hide();
}

void Frmbunsu2::place_sum_hint(int terms) {
    // One fraction over the common denominator: the numerators with their
    // signs above the bar, centred on it, the denominator below its middle.
    const Scale& s = scale_;
    QLabel* upper[5] = {lblhinto_[1], lblkakeru_[1], lblhinto_[3], lblkakeru_[3], lblhinto_[5]};
    // With three terms, used is 5 and the row spans lefts 20 to 340. With two terms, used is 3 and
    // first is 1, so numerator, sign, numerator sit at 100, 180, 260, centred on 180 where the
    // denominator stands; the rest of the row is hidden.
    const int used = 2 * terms - 1;
    const int first = terms == 3 ? 0 : 1;
    for (int i = 0; i < 5; ++i) {
        if (i < used) {
            // The top is indexed by i, not by first + i, so numbers stay at 50 and signs at 60
            // after the shift.
            s.place(upper[i], 70, 70, kHintLeft[first + i], kUpperTop[i]);
            upper[i]->show();
        } else {
            upper[i]->hide();
        }
    }
    // Of the lower row, only the middle cell stays visible; it holds the common denominator.
    for (QLabel* l : {lblhinto_[0], lblkakeru_[0], lblkakeru_[2], lblhinto_[4]})
        l->hide();
    s.place(lblhinto_[2], 70, 70, kHintLeft[2], kLowerTop[2]);
    lblhinto_[2]->show();
    // All six cells go black, hidden ones too; place_product_hint puts the fraction colours back.
    for (QLabel* l : lblhinto_)
        set_colours(l, Qt::black);
    lblsetumei_->show();
}

void Frmbunsu2::set_own_fonts() {
    set_design_font(lblkeisan1_, kGothic, 48, true);
    // The second operator keeps the window's own face.
    set_design_font(lblkeisan2_, kPGothic, 48, false);
    for (QLabel* l : lblhinto_)
        set_design_font(l, kGothic, 46, true);
    set_design_font(lblkakeru_[0], kGothic, 36, true);
    set_design_font(lblkakeru_[1], kGothic, 36, true);
    set_design_font(lblkakeru_[2], kPGothic, 36, false);
    set_design_font(lblkakeru_[3], kPGothic, 36, false);
    set_design_font(lbltokuten_, kPGothic, 36, true);
    set_design_font(lblsetumei_, kGothic, 14, true);
}

void Frmbunsu2::show_problem_area() {
    lblkeisan1_->show();
}

void Frmbunsu2::show_fields(const fractions::Fields& f) {
    // Each fraction is written denominator first in the line.
    static const int target[6] = {1, 0, 3, 2, 5, 4};
    // For example, a line starting 3, 1 puts 3 in lblmon_[1] (the denominator, below the bar) and
    // 1 in lblmon_[0] (the numerator).
    for (int k = 0; k < 6; ++k)
        lblmon_[static_cast<std::size_t>(target[k])]->setText(
            QString::number(f[static_cast<std::size_t>(k)]));
    // Fields 9 and 10 are the operator codes; besides the labels, hint1 passes them to both hint
    // builders.
    enzansi1_ = f[9];
    enzansi2_ = f[10];
    // An unknown code leaves the operator as it was.
    const QString op1 = fractions::operator_text(enzansi1_);
    const QString op2 = fractions::operator_text(enzansi2_);
    if (!op1.isEmpty())
        lblkeisan1_->setText(op1);
    if (!op2.isEmpty())
        lblkeisan2_->setText(op2);
}

QString Frmbunsu2::spoken_problem() const {
    // Every number is shown here, "0" too: each term is a fraction.
    const auto term = [this](int numerator, int denominator) {
        // The whole part is always 0 here, and a numerator and its denominator come from adjacent
        // labels, for example term(0, 1).
        return fractions::SpokenTerm{0, operand_value(denominator), operand_value(numerator)};
    };
    return fractions::spoken_problem({term(0, 1), term(2, 3), term(4, 5)},
                                     {lblkeisan1_->text(), lblkeisan2_->text()});
}

void Frmbunsu2::count_right(bool) {
    // The flag is ignored: the label always shows the session's current total, for example "70点".
    lbltokuten_->setText(QString::number(session().points()) + QStringLiteral("点"));
}

void Frmbunsu2::hint1() {
    open_hint_panel();
    // The sum hint needs the numbers, while the product hint is built from the labels' texts as
    // they stand.
    std::array<int, 6> values{};
    std::array<QString, 6> texts;
    for (int k = 0; k < 6; ++k) {
        values[static_cast<std::size_t>(k)] = operand_value(k);
        texts[static_cast<std::size_t>(k)] = lblmon_[static_cast<std::size_t>(k)]->text();
    }
    // A sum hint takes precedence; the product layout is used only when none comes back for these
    // operands and operators.
    if (const auto sum = fractions::three_term_sum_hint(values, enzansi1_, enzansi2_)) {
        // The count of numerators picks the layout, and sign i goes to lblkakeru_[2i + 1], the
        // upper-row sign cells that place_sum_hint left visible.
        const int terms = static_cast<int>(sum->numerators.size());
        place_sum_hint(terms);
        lblsetumei_->setText(sum->caption);
        QLabel* numerators[3] = {lblhinto_[1], lblhinto_[3], lblhinto_[5]};
        for (int i = 0; i < terms; ++i)
            set_fitted_text(numerators[i], sum->numerators.at(i));
        for (int i = 0; i < static_cast<int>(sum->signs.size()); ++i)
            lblkakeru_[static_cast<std::size_t>(2 * i + 1)]->setText(sum->signs.at(i));
        set_fitted_text(lblhinto_[2], sum->denominator);
        return;
    }
    // The product layout first restores the × signs and colours, then all six cells are rewritten
    // from the product hint.
    place_product_hint();
    const std::array<QString, 6> h =
        fractions::three_term_product_hint(texts, enzansi1_, enzansi2_);
    for (int i = 0; i < 6; ++i)
        set_fitted_text(lblhinto_[static_cast<std::size_t>(i)], h[static_cast<std::size_t>(i)]);
}

} // namespace m6
