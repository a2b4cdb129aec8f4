/*
 * Builds the ratio screen on TypedFrame: a caption, the problem, two answer boxes with a colon
 * between them, and key 10 as a switch between the boxes. kotae_basyo_ holds the writing place, 0
 * for the first box and 1 for the second. Focus arriving in either box and key 10 both set it, and
 * kakiba reads it, so pad digits and the clear key reach that box. show_problem keeps a ratio
 * problem's two terms and text and shows the text.
 */
#include "typed/frmhi.h"

#include "typed/fitlabel.h"

#include "shell/fonts.h"
#include "shell/pass.h"
#include "shell/picture.h"
#include "typed/answerbox.h"
#include "typed/hi.h"
#include "typed/labels.h"

#include <QEvent>
#include <QLabel>

namespace m6 {

namespace {
const QString kArrow = QStringLiteral("pictures/typed/yajirusi.svg");

FrameLook hiLook() {
    FrameLook look;
    look.name = QStringLiteral("frmhi");
    look.title = QStringLiteral("比を簡単にする　");
    look.background = QStringLiteral("pictures/typed/hi_haikei.svg");
    look.markPattern = QStringLiteral("pictures/typed/hata%1.svg");
    look.mondaiFont = 60;
    look.mondaiBoxed = false;
    look.tasikameTip = QStringLiteral("答えを書いたらおしてね");
    // Two characters are enough, since a reduced term is at most 10.
    look.typingLimit = 2;
    look.key10Picture = kArrow;
    look.key10Tip = QStringLiteral("答えを書く場所を移動できるよ。");
    look.key10Name = QStringLiteral("答えを書く場所を移動する");
    look.markNames = {QStringLiteral("日本の旗"),       QStringLiteral("アメリカの旗"),
                      QStringLiteral("イギリスの旗"),   QStringLiteral("イタリアの旗"),
                      QStringLiteral("オランダの旗"),   QStringLiteral("カナダの旗"),
                      QStringLiteral("デンマークの旗"), QStringLiteral("ドイツの旗"),
                      QStringLiteral("フランスの旗"),   QStringLiteral("韓国の旗")};
    return look;
}

} // namespace

QString Frmhi::spoken_problem() const {
    // "12 : 18" is read "12 対 18", as a ratio is said.
    QString text = TypedFrame::spoken_problem();
    text.replace(QLatin1Char(':'), QStringLiteral("対"));
    return text.simplified();
}

Frmhi::Frmhi(drill::Drills& drills, QWidget* parent) : TypedFrame(drills, hiLook(), parent) {
    // Magenta on the light background: outlined so it reads.
    lblmon1_ = new BoxLabel(form(), false);
    lblmon1_->setText(QStringLiteral("比をかんたんにしましょう。"));
    lblmon1_->setObjectName(QStringLiteral("lblmon1"));
    plain_label(lblmon1_, QColor(255, 0, 255));

    lblhi_ = new QLabel(QStringLiteral("："), form());
    lblhi_->setObjectName(QStringLiteral("lblhi"));
    plain_label(lblhi_, QColor(255, 0, 0));

    // Made through newAnswerBox, so it gets the same typing limit and red text as the first box.
    txtkotae2_ = newAnswerBox(QStringLiteral("txtkotae2"));
    txtkotae_->setAccessibleName(QStringLiteral("比の前の数"));
    txtkotae2_->setAccessibleName(QStringLiteral("比の後ろの数"));

    img1_ = new QLabel(form());
    img1_->setObjectName(QStringLiteral("img1"));
    img1_->setPixmap(render_picture(kArrow, QSize(32, 32)));
    img1_->hide();

    // The writing place follows the focus, however the box got it.
    txtkotae_->installEventFilter(this);
    txtkotae2_->installEventFilter(this);
    // The tab order follows the ratio: first term, then second.
    setTabOrder(txtkotae_, txtkotae2_);

    // This comes last because load places and sizes this screen's widgets through place_own and
    // font_own, which need them all made.
    load();
}

bool Frmhi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtkotae_)
            kotae_basyo_ = 0;
        else if (watched == txtkotae2_)
            kotae_basyo_ = 1;
    }
    // Every event is passed on, so the base filter still sees the notebook's close.
    return TypedFrame::eventFilter(watched, event);
}

void Frmhi::show_problem(const Problem& problem) {
    const RatioProblem* p = problem.as<RatioProblem>();
    // A problem of another family is ignored, and the previous one stays on screen.
    if (p == nullptr)
        return;
    kotae1_ = p->kotae1;
    kotae2_ = p->kotae2;
    mondai_ = p->mondai;
    lblmondai_->setText(mondai_);
}

void Frmhi::place_own(const Scale& s) {
    // The arguments are width, height, left and top in design coordinates. The answer row at top
    // 300 runs: box 100..200, colon 200..275, box 275..375.
    s.place(lblmon1_, 600, 50, 50, 100);
    s.place(lblmondai_, 400, 100, 50, 175);
    s.place(txtkotae_, 100, 75, 100, 300);
    s.place(lblhi_, 75, 75, 200, 300);
    s.place(txtkotae2_, 100, 75, 275, 300);
}

void Frmhi::font_own(const Scale& s) {
    // txtkotae_ and lblmondai_ get their fonts in the base set_font; only this screen's own
    // widgets are set here.
    lblmon1_->setFont(design_font(kMincho, s.fontSize(30), true));
    txtkotae2_->setFont(design_font(kPMincho, s.fontSize(48), true));
    lblhi_->setFont(design_font(kPMincho, s.fontSize(56), true));
}

AnswerBox* Frmhi::kakiba() const {
    return kotae_basyo_ == 1 ? txtkotae2_ : txtkotae_;
}

void Frmhi::pad_key(int index) {
    if (index != 10) {
        TypedFrame::pad_key(index);
        return;
    }
    // Key 10 moves the writing place to the other box.
    AnswerBox* next = kotae_basyo_ == 1 ? txtkotae_ : txtkotae2_;
    kotae_basyo_ = next == txtkotae2_ ? 1 : 0;
    next->setFocus();
}

void Frmhi::clear_answers() {
    txtkotae_->clear();
    txtkotae2_->clear();
    // Back to the first box, which showNext then focuses.
    kotae_basyo_ = 0;
}

} // namespace m6
