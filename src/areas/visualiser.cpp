#include "areas/visualiser.h"

#include "areas/drawbox.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/style.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace m6::areas {

namespace {

QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

void colour(QWidget* w, const QColor& back, const QColor& text = Qt::black) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    w->setPalette(pal);
    set_text_colour(w, text);
    w->setAutoFillBackground(true);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The range text is a little too long for its label: its second line starts
// after a blank rather than in the middle of a word.
class RangeLabel : public QLabel {
public:
    explicit RangeLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect();
        const QFontMetrics fm(font());
        QStringList lines;
        for (const QString& word : text().split(QLatin1Char(' '))) {
            const QString joined = lines.isEmpty() ? word : lines.last() + u' ' + word;
            if (!lines.isEmpty() && fm.horizontalAdvance(joined) <= r.width())
                lines.last() = joined;
            else
                lines << word;
        }
        const int step = fm.lineSpacing();
        int y = r.top() + (r.height() - step * static_cast<int>(lines.size())) / 2;
        p.setPen(palette().color(QPalette::WindowText));
        for (const QString& line : lines) {
            p.drawText(QRect(r.left(), y, r.width(), step), Qt::AlignCenter, line);
            y += step;
        }
    }
};

void bordered(QLabel* l) {
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Enter presses the button that has the focus, as on any dialog.
    b->setAutoDefault(true);
    return b;
}

QLineEdit* box(QWidget* parent, const char* name, const QColor& text) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setAlignment(Qt::AlignCenter);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Text, text);
    t->setPalette(pal);
    return t;
}

} // namespace

AreaVisualiser::AreaVisualiser(Grid grid, QWidget* parent)
    : QWidget(parent), grid_(grid), traits_(traits(grid)), pair_(&pair_for(grid, PASS::tani)) {
    setObjectName(traits_.screen);
    setWindowTitle(QStringLiteral("いろいろな単位の面積"));
    // No border or title bar, and no place in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // A tool window would not keep the program running on its own, and this
    // one is often the only window left once the chooser has closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    colour(this, traits_.colour);

    picmain_ = new DrawBox(Qt::white, true, this);
    picmain_->setObjectName(QStringLiteral("picmain"));
    picyoko_ = new DrawBox(traits_.colour, false, this);
    picyoko_->setObjectName(QStringLiteral("picyoko"));
    pictate_ = new DrawBox(traits_.colour, false, this);
    pictate_->setObjectName(QStringLiteral("pictate"));
    for (int i = 0; i <= 10; ++i) {
        lblyoko_[i] = label(this, indexed("lblyoko", i), QStringLiteral("0"));
        lblyoko_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        colour(lblyoko_[i], traits_.colour, QColor(255, 0, 0));
        lbltate_[i] = label(this, indexed("lbltate", i), QStringLiteral("0"));
        lbltate_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        colour(lbltate_[i], traits_.colour, QColor(0, 0, 255));
    }

    pictool_ = new DrawBox(traits_.colour, false, this);
    pictool_->setObjectName(QStringLiteral("pictool"));
    Label4_ = new RangeLabel(pictool_);
    Label4_->setObjectName(QStringLiteral("Label4"));
    colour(Label4_, QColor(255, 255, 0));
    bordered(Label4_);
    Label1_ = label(pictool_, QStringLiteral("Label1"), QStringLiteral("たて"));
    colour(Label1_, QColor(255, 0, 0));
    bordered(Label1_);
    txttate_ = box(pictool_, "txttate", QColor(255, 0, 0));
    txttate_->setAccessibleName(Label1_->text());
    Label2_ = label(pictool_, QStringLiteral("Label2"), QStringLiteral("よこ"));
    // Black would hardly show on the blue.
    colour(Label2_, QColor(0, 0, 255), Qt::white);
    bordered(Label2_);
    txtyoko_ = box(pictool_, "txtyoko", QColor(0, 0, 255));
    txtyoko_->setAccessibleName(Label2_->text());
    for (int i = 0; i < 2; ++i) {
        lbltani_[i] = label(pictool_, indexed("lbltani", i));
        colour(lbltani_[i], traits_.colour);
        bordered(lbltani_[i]);
    }
    cmdmenseki_ = button(pictool_, "cmdmenseki", QStringLiteral("面積をだす"));
    label3_ = label(pictool_, QStringLiteral("label3"), QStringLiteral("面 積 は"));
    // Above the answer box's edge, which runs through its lower part.
    label3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblkotae1_ = label(pictool_, QStringLiteral("lblkotae1"));
    colour(lblkotae1_, Qt::white);
    bordered(lblkotae1_);
    lblkotae2_ = label(pictool_, QStringLiteral("lblkotae2"));
    colour(lblkotae2_, Qt::white);
    bordered(lblkotae2_);
    cmdend_ = button(pictool_, "cmdend", QStringLiteral("おわり"));
    cmdmodoru_ = button(pictool_, "cmdmodoru", QStringLiteral("もどる"));
    lblhelp_ = label(pictool_, QStringLiteral("lblhelp"), QStringLiteral("使い方"));
    colour(lblhelp_, QColor(0, 255, 0));
    bordered(lblhelp_);
    lblhelp_->setCursor(Qt::PointingHandCursor);
    // A label that acts as a button: reached by Tab before "もどる" (which
    // sends the focus back to the first box when left), opened by Enter or
    // the space bar there, and by F1 anywhere.
    lblhelp_->setFocusPolicy(Qt::TabFocus);
    lblhelp_->setAccessibleDescription(QStringLiteral("F1 キーでも開けます"));

    set_layout();
    set_fonts();
    draw_rulers();
    set_pair();
    lbltani_[0]->setText(pair_->nagasa_tani);
    lbltani_[1]->setText(pair_->nagasa_tani);
    Label4_->setText(range_text(*pair_));
    txttate_->clear();
    txtyoko_->clear();

    setTabOrder(txttate_, txtyoko_);
    setTabOrder(txtyoko_, cmdmenseki_);
    setTabOrder(cmdmenseki_, cmdend_);
    setTabOrder(cmdend_, lblhelp_);
    setTabOrder(lblhelp_, cmdmodoru_);
    txttate_->setFocus();

    connect(cmdmenseki_, &QPushButton::clicked, this, [this] { cmdmenseki_Click(); });
    connect(cmdend_, &QPushButton::clicked, this, [] { seams().quit(); });
    connect(cmdmodoru_, &QPushButton::clicked, this, [this] { cmdmodoru_Click(); });
    lblhelp_->installEventFilter(this);
    cmdmodoru_->installEventFilter(this);
}

AreaVisualiser::~AreaVisualiser() {
    // The boxes go before the buttons when the children are deleted.
    cmdmodoru_->removeEventFilter(this);
    lblhelp_->removeEventFilter(this);
}

void AreaVisualiser::set_layout() {
    centre_fixed(this, 640, 480);
    set_cont(picmain_, 401, 401, 40, 40);
    set_cont(picyoko_, 401, 20, 40, 20);
    set_cont(pictate_, 20, 401, 20, 40);
    set_cont(lblyoko_[0], 40, 20, 20, 0);
    set_cont(lbltate_[0], 20, 40, 0, 30);
    for (int i = 1; i <= 10; ++i) {
        set_cont(lblyoko_[i], 40, 20, 40 * i + 20, 0);
        set_cont(lbltate_[i], 20, 40, 0, 40 * i + 30);
    }
    set_cont(pictool_, 200, 440, 441, 40);
    set_cont(Label4_, 160, 30, 20, 0);
    set_cont(Label1_, 30, 30, 20, 40);
    set_cont(txttate_, 100, 30, 50, 40);
    set_cont(lbltani_[0], 30, 30, 150, 40);
    set_cont(Label2_, 30, 30, 20, 70);
    set_cont(txtyoko_, 100, 30, 50, 70);
    set_cont(lbltani_[1], 30, 30, 150, 70);
    set_cont(cmdmenseki_, 160, 30, 20, 110);
    set_cont(label3_, 160, 30, 20, 160);
    set_cont(lblkotae1_, 160, 30, 20, 200);
    set_cont(lblkotae2_, 160, 30, 20, 240);
    set_cont(cmdend_, 160, 30, 20, 290);
    set_cont(cmdmodoru_, 160, 30, 20, 330);
    set_cont(lblhelp_, 160, 30, 20, 370);
    // The answer box framing the two results, drawn in the panel's aqua.
    pictool_->box(QRect(QPoint(10, 180), QPoint(190, 280)), QColor(0, 255, 255), Qt::black);
}

void AreaVisualiser::set_fonts() {
    Label4_->setFont(design_font(kGothic, 10));
    Label1_->setFont(design_font(kGothic, 10));
    Label2_->setFont(design_font(kGothic, 10));
    txttate_->setFont(design_font(kGothic, 12));
    txtyoko_->setFont(design_font(kGothic, 12));
    lbltani_[0]->setFont(design_font(kGothic, 12));
    lbltani_[1]->setFont(design_font(kGothic, 12));
    cmdmenseki_->setFont(design_font(kGothic, 13.5, true));
    label3_->setFont(design_font(kGothic, 14, true));
    lblkotae1_->setFont(design_font(kGothic, 12, true));
    lblkotae2_->setFont(design_font(kGothic, 12, true));
    cmdend_->setFont(design_font(kGothic, 12, true));
    cmdmodoru_->setFont(design_font(kGothic, 12, true));
    lblhelp_->setFont(design_font(kGothic, 13.5, true));
}

void AreaVisualiser::draw_rulers() {
    picyoko_->fill(ruler_ticks(traits_.fineTicks, true, picyoko_->width()), Qt::black);
    pictate_->fill(ruler_ticks(traits_.fineTicks, false, pictate_->height()), Qt::black);
}

void AreaVisualiser::set_pair() {
    const QStringList yoko = yoko_captions(*pair_);
    const QStringList tate = tate_captions(*pair_);
    for (int i = 0; i <= 10; ++i) {
        lblyoko_[i]->setText(yoko.at(i));
        lbltate_[i]->setText(tate.at(i));
        lblyoko_[i]->setFont(design_font(kGothic, pair_->yokoFont[static_cast<std::size_t>(i)]));
        lbltate_[i]->setFont(design_font(kGothic, pair_->tateFont[static_cast<std::size_t>(i)]));
    }
}

void AreaVisualiser::cmdmenseki_Click() {
    const Outcome o = compute(*pair_, txttate_->text(), txtyoko_->text());
    if (o.verdict == Verdict::Empty) {
        seams().message(this, kEmptyText, kEmptyTitle);
        txttate_->setFocus();
        return;
    }
    picmain_->clear();
    if (o.verdict == Verdict::TateOutOfRange || o.verdict == Verdict::YokoOutOfRange) {
        QLineEdit* bad = o.verdict == Verdict::TateOutOfRange ? txttate_ : txtyoko_;
        seams().message(this, kRangeText, kRangeTitle);
        bad->clear();
        bad->setFocus();
        return;
    }
    tate_masu_ = o.tate_masu;
    yoko_masu_ = o.yoko_masu;
    const Plan plan = draw_plan(grid_, tate_masu_, yoko_masu_);
    picmain_->fill(plan.lime, kLime);
    picmain_->fill(plan.black, Qt::black);
    lblkotae1_->setText(kotae1(*pair_, o.area));
    lblkotae2_->setText(kotae2(*pair_, o.area));
    txttate_->setFocus();
}

void AreaVisualiser::lblhelp_Click() {
    seams().message(this, help_text(), kHelpTitle);
}

void AreaVisualiser::cmdmodoru_Click() {
    // Should the chooser be missing, the pupil stays here rather than being
    // left without a window.
    if (Navigator::instance().show(screens::frmhajime) != nullptr)
        close();
}

void AreaVisualiser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        lblhelp_Click();
        return;
    }
    // The boxes pass Enter on: it presses "面積をだす".
    if (!enter_rule(this, event->key(), EnterTakes::DefaultOnly, [this] { cmdmenseki_->click(); }))
        QWidget::keyPressEvent(event);
}

bool AreaVisualiser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblhelp_ && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && lblhelp_->rect().contains(me->position().toPoint()))
            lblhelp_Click();
        return false;
    }
    if (watched == lblhelp_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (is_enter_key(key) || key == Qt::Key_Space) {
            lblhelp_Click();
            return true;
        }
    }
    if (watched == lblhelp_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A label draws no focus of its own: a heavier border shows it.
        if (event->type() == QEvent::FocusIn) {
            lblhelp_->setFrameStyle(QFrame::Box | QFrame::Plain);
            lblhelp_->setLineWidth(2);
        } else {
            bordered(lblhelp_);
            lblhelp_->setLineWidth(1);
        }
    }
    if (watched == cmdmodoru_ && event->type() == QEvent::FocusOut) {
        // Tabbing or clicking away from "もどる" always comes back to the
        // first box; leaving the window altogether does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txttate_->setFocus(Qt::OtherFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace m6::areas
