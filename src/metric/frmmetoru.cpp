/*
 * A TypedFrame screen for the unit drills. It adds a unit label beside the answer box, two hint
 * labels whose pop-up tips carry the hints, and a hint menu. The menu has three mode actions plus
 * F1 and F2 actions that show the tips from the keyboard. show_problem() copies the MetricProblem
 * and loads its texts into the labels and tips. setHintMode() keeps the menu, the labels'
 * visibility and the F1/F2 actions consistent. place_own() and font_own() lay out and size only
 * the widgets this class adds.
 */
#include "metric/frmmetoru.h"

#include "shell/fonts.h"
#include "shell/pass.h"
#include "typed/answerbox.h"
#include "typed/fitlabel.h"
#include "typed/labels.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>

namespace m6 {

namespace {
// The look TypedFrame is built from. Key 10 of the keypad is captioned "." and named 小数点, so
// decimal answers can be typed. The ten mark names go with the %1 image pattern.
FrameLook metoruLook() {
    FrameLook look;
    look.name = QStringLiteral("frmmetoru");
    look.title = QStringLiteral("メートル法のしくみ　");
    look.background = QStringLiteral("pictures/metric/metoru_haikei.svg");
    look.markPattern = QStringLiteral("pictures/metric/norimono%1.svg");
    look.mondaiFont = 48;
    look.mondaiBoxed = true;
    look.typingLimit = 0;
    look.key10Caption = QStringLiteral(".");
    look.key10Name = QStringLiteral("小数点");
    look.markNames = {QStringLiteral("複葉機"),         QStringLiteral("スポーツカー"),
                      QStringLiteral("むかしの自動車"), QStringLiteral("トラック"),
                      QStringLiteral("横から見た列車"), QStringLiteral("オートバイ"),
                      QStringLiteral("前から見た電車"), QStringLiteral("船"),
                      QStringLiteral("蒸気機関車"),     QStringLiteral("熱気球")};
    return look;
}

// A bordered label parented to the form. Its tooltip, the hint itself, is filled in later by
// show_problem().
QLabel* hintLabel(const QString& name, const QString& text, const QColor& fore, const QColor& back,
                  QWidget* parent) {
    auto* l = new BoxLabel(parent);
    l->setText(text);
    l->setObjectName(name);
    bordered_label(l, fore, back);
    return l;
}
} // namespace

// The spoken text ends with 何 and the unit beside the box, so the question names the unit it
// wants.
QString Frmmetoru::spoken_problem() const {
    // "0.05 mは" and the unit beside the box: "0.05 mは　何cm".
    return TypedFrame::spoken_problem() + QStringLiteral("　何") + lbltani_->text().trimmed();
}

Frmmetoru::Frmmetoru(drill::Drills& drills, QWidget* parent)
    : TypedFrame(drills, metoruLook(), parent) {
    // The unit label is red and fits its text to its box. Its text is the answer unit of each
    // problem.
    lbltani_ = new FitLabel(form());
    lbltani_->setObjectName(QStringLiteral("lbltani"));
    plain_label(lbltani_, QColor(255, 0, 0));

    lblhinto1_ = hintLabel(QStringLiteral("lblhinto1"), QStringLiteral("ヒント１"),
                           QColor(255, 255, 0), QColor(255, 0, 255), form());
    lblhinto2_ = hintLabel(QStringLiteral("lblhinto2"), QStringLiteral("ヒント２"),
                           QColor(0, 255, 0), QColor(255, 0, 0), form());

    QMenu* mnuhinto = bar_->addMenu(QStringLiteral("ヒント(&H)"));
    mnuhinto->setObjectName(QStringLiteral("mnuhinto"));
    mnuhinto->menuAction()->setObjectName(QStringLiteral("mnuhinto"));
    // The three mode actions take Ctrl+A, Ctrl+B and Ctrl+C, matching their &A, &B and &C
    // mnemonics.
    mnuhinto1_ = mnuhinto->addAction(QStringLiteral("ヒント１だけあり(&A)"));
    mnuhinto1_->setObjectName(QStringLiteral("mnuhinto1"));
    mnuhinto1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuhintonasi_ = mnuhinto->addAction(QStringLiteral("ヒントなし(&B)"));
    mnuhintonasi_->setObjectName(QStringLiteral("mnuhintonasi"));
    mnuhintonasi_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuhintoari_ = mnuhinto->addAction(QStringLiteral("ヒントあり(&C)"));
    mnuhintoari_->setObjectName(QStringLiteral("mnuhintoari"));
    mnuhintoari_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The tips from the keyboard as well: F1 and F2, as the fraction drills'
    // hints, keys nothing else on this screen uses.
    mnuhinto->addSeparator();
    mnumiru1_ = mnuhinto->addAction(QStringLiteral("ヒント１を見る"));
    mnumiru1_->setObjectName(QStringLiteral("mnumiru1"));
    mnumiru1_->setShortcut(QKeySequence(Qt::Key_F1));
    mnumiru2_ = mnuhinto->addAction(QStringLiteral("ヒント２を見る"));
    mnumiru2_->setObjectName(QStringLiteral("mnumiru2"));
    mnumiru2_->setShortcut(QKeySequence(Qt::Key_F2));
    // The lambdas use this as their context object, so the connections end when the frame is
    // destroyed.
    connect(mnumiru1_, &QAction::triggered, this, [this] { showHint(lblhinto1_); });
    connect(mnumiru2_, &QAction::triggered, this, [this] { showHint(lblhinto2_); });
    connect(mnuhinto1_, &QAction::triggered, this, [this] { setHintMode(HintMode::FirstOnly); });
    connect(mnuhintonasi_, &QAction::triggered, this, [this] { setHintMode(HintMode::None); });
    connect(mnuhintoari_, &QAction::triggered, this, [this] { setHintMode(HintMode::Both); });
    // Starting in Both disables the "ヒントあり" action, since that mode is already current.
    setHintMode(HintMode::Both);

    load();
}

// Each mode action is disabled while its mode is current, so the menu only offers the other two.
// Both shows both labels, FirstOnly shows hint 1 only, and None shows neither.
void Frmmetoru::setHintMode(HintMode mode) {
    mnuhintoari_->setEnabled(mode != HintMode::Both);
    mnuhinto1_->setEnabled(mode != HintMode::FirstOnly);
    mnuhintonasi_->setEnabled(mode != HintMode::None);
    lblhinto1_->setVisible(mode != HintMode::None);
    lblhinto2_->setVisible(mode == HintMode::Both);
    // A hidden label shows no tip, from the mouse or from the keyboard.
    mnumiru1_->setEnabled(mode != HintMode::None);
    mnumiru2_->setEnabled(mode == HintMode::Both);
    // A label may have just been hidden, so any tip still on screen is taken down.
    QToolTip::hideText();
}

void Frmmetoru::showHint(QLabel* label) {
    // A hidden label shows nothing, nor does one with no tip yet, before any problem has been
    // shown.
    if (label->isHidden() || label->toolTip().isEmpty())
        return;
    // The same tip the mouse would show, just under the label.
    QToolTip::showText(label->mapToGlobal(QPoint(0, label->height())), label->toolTip(), label);
}

void Frmmetoru::show_problem(const Problem& problem) {
    // A problem of another kind leaves the screen and its previous problem untouched.
    const MetricProblem* p = problem.as<MetricProblem>();
    if (p == nullptr)
        return;
    // The copy backs problem() and hasProblem() for code outside the screen.
    problem_ = *p;
    hasProblem_ = true;
    lblmondai_->setText(problem_.mondai);
    lbltani_->setText(problem_.kotaeTani);
    lblhinto1_->setToolTip(problem_.hint1);
    // The hints live only in the tooltips, so the labels themselves keep showing ヒント１ and ヒント２.
    lblhinto2_->setToolTip(problem_.hint2);
    // A tip still up from the last problem would tell the old hint.
    QToolTip::hideText();
}

void Frmmetoru::place_own(const Scale& s) {
    // Positions and sizes are in design units that s scales. The two hint labels differ only in
    // one coordinate, so they sit in line.
    s.place(lblmondai_, 600, 75, 100, 100);
    s.place(lblhinto1_, 120, 40, 150, 190);
    s.place(lblhinto2_, 120, 40, 300, 190);
    s.place(txtkotae_, 300, 75, 50, 250);
    s.place(lbltani_, 150, 50, 350, 275);
}

void Frmmetoru::font_own(const Scale& s) {
    // Fonts are sized through s.fontSize, so they follow the same scale as place_own.
    lblhinto1_->setFont(design_font(kPGothic, s.fontSize(24), true));
    lblhinto2_->setFont(design_font(kPGothic, s.fontSize(24), true));
    lbltani_->setFont(design_font(kPGothic, s.fontSize(34)));
}

} // namespace m6
