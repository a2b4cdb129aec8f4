/*
 * A frameless full-screen window for the fraction drill. The constructor builds every control
 * hidden or unplaced. load() scales them to the screen, resets the session and after 1.5 s lets
 * opening_timer read the problem file and show the first problem. Digits from the pad or the
 * keyboard go into answer box kaku_basyo_, and cmdtasikame_Click passes the three boxes to turns_,
 * which is given this window; showVerdict, clearVerdict, showNext, showWaiting, handOver and
 * showScore are the window's side of it and are not called from this file. closing_, set in
 * closeEvent, makes handlers return early, and waits_ holds the pauses.
 */
#include "fractions/fractiondrill.h"

#include "fractions/drillwidgets.h"
#include "fractions/topics.h"
#include "shell/boxlabel.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/keypreview.h"
#include "shell/navigator.h"
#include "shell/numtext.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/remarkview.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/sound.h"
#include "shell/spoken.h"
#include "shell/style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace m6 {

namespace {

// The font given by set_design_font is kept under this property, so set_fitted_text always shrinks
// from the design size and not from a font it already shrank.
const char* const kDesignFontProperty = "m6DesignFont";
// Holds the role name of an answer box, which set_fitted_text puts in front of the box's text for
// a screen reader.
const char* const kAccessibleRoleProperty = "m6AccessibleRole";
// write_digit refuses a fifth digit.
constexpr int kMaxDigits = 4;

// Tool panel: picture name, its picture file, its caption, key and tips.
struct Tool {
    const char* picture;
    const char* file;
    const char16_t* name; // what the picture does, for a screen reader
    const char16_t* caption;
    const char16_t* pictureTip;
    const char16_t* labelTip;
};
// Index i matches img_[i], la2_[i] and key F(i+1) for the first five; index 5 is the scratch pad,
// reached by F6.
const Tool kTools[6] = {
    {"imghinto", "pictures/fractions/hinto.svg", u"ヒント１", u"ヒント１(f.1)", u"ヒントがみれるよ",
     u"ヒントがみれるよ、ｆ・１"},
    {"imghinto1", "pictures/fractions/hinto1.svg", u"ヒント２", u"ヒント２(f.2)",
     u"もっとヒントが見られるよ", u"もっとヒントがみれるよ、ｆ・２"},
    {"imgmoitido", "pictures/fractions/moitido.svg", u"もう一度", u"もう一度(f.3)",
     u"もう一度やりなおせるよ", u"もう一度やりなおせるよ、ｆ・３"},
    {"imgmodoru", "pictures/fractions/modoru.svg", u"もどる", u"もどる(f.4)",
     u"はじめの画面にもどる", u"はじめの画面にもどる、ｆ・４"},
    {"imgend", "pictures/fractions/end.svg", u"終わる", u"終わる(f.5)", u"終わりにする",
     u"終わりにする、ｆ・５"},
    {"imgkeisan", "pictures/fractions/keisan.svg", u"けいさんノート", u"けいさんノート",
     u"けいさんノートが使えるよ", u"けいさんノートが使えるよ"},
};

QString u16(const char16_t* s) {
    return QString::fromUtf16(s);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QColor& back) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    colour_button(b, back);
    // Only "たしかめる" takes the focus, so Enter always judges.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// An invalid back colour leaves the panel unfilled, so the parent's background shows through.
QWidget* makePanel(QWidget* parent, const QString& name, const QColor& back, bool border) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    if (border)
        f->setFrameShape(QFrame::Box);
    if (back.isValid()) {
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, back);
        f->setPalette(pal);
        f->setAutoFillBackground(true);
    }
    return f;
}

} // namespace

// Both waiting callbacks given to turns_ are tied to waits_, the object closeEvent deletes.
FractionDrill::FractionDrill(drill::Drills& drills, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), session_(drills),
      turns_(
          session_, *this,
          [this](int ms, std::function<void()> then) {
              seams().pause(ms, waits_, std::move(then));
          },
          [this](std::function<void()> then) { seams().waitForPupil(waits_, std::move(then)); }) {
    setWindowTitle(QStringLiteral("ミズモ　６年"));

    lblmondaisu_ = make_box_label(this, QStringLiteral("lblmondaisu"));
    lblmondaisu_->setAlignment(Qt::AlignCenter);
    set_colours(lblmondaisu_, Qt::black, QColor(255, 128, 255));
    lblgakusyusya_ = make_label(this, QStringLiteral("lblgakusyusya"));
    set_colours(lblgakusyusya_, QColor(0, 0, 255));

    // Tool panel.
    pictool_ = makePanel(this, QStringLiteral("pictool"), QColor(), false);
    // Each tool gets a picture and a caption under it; both are connected to the same action
    // further down.
    for (int i = 0; i < 6; ++i) {
        const Tool& t = kTools[i];
        auto* img = new ClickLabel(pictool_);
        img->setObjectName(QString::fromLatin1(t.picture));
        img->setFrameShape(QFrame::Box);
        img->setAlignment(Qt::AlignCenter);
        img->setPressLook(true);
        img->setToolTip(u16(t.pictureTip));
        img->setAccessibleName(u16(t.name));
        img->setCursor(Qt::PointingHandCursor);
        img_[static_cast<std::size_t>(i)] = img;
        auto* la = new ClickLabel(pictool_);
        la->setObjectName(QStringLiteral("la2(%1)").arg(i));
        la->setFrameShape(QFrame::Box);
        la->setAlignment(Qt::AlignCenter);
        la->setWordWrap(true);
        la->setPressLook(true);
        la->setToolTip(u16(t.labelTip));
        la->setCursor(Qt::PointingHandCursor);
        set_colours(la, Qt::black, Qt::white);
        la2_[static_cast<std::size_t>(i)] = la;
    }
    // The other five captions are set at the end of set_font.
    la2_[5]->setText(u16(kTools[5].caption));
    // Hint 2 starts hidden; showVerdict and moitido hide it again.
    img_[1]->hide();
    la2_[1]->hide();

    picmondai_ = new SpokenGroup(this);
    picmondai_->setObjectName(QStringLiteral("picmondai"));
    for (int k = 0; k < 6; ++k) {
        QLabel* l = make_label(picmondai_, QStringLiteral("lblmon(%1)").arg(k));
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        lblmon_[static_cast<std::size_t>(k)] = l;
    }
    line1_ = make_bar(picmondai_, QStringLiteral("line1"));
    line1_->setAccessibleName(QStringLiteral("１つ目の分数の線"));
    Line2_ = make_bar(picmondai_, QStringLiteral("Line2"));
    Line2_->setAccessibleName(QStringLiteral("２つ目の分数の線"));
    lblha_ = make_label(picmondai_, QStringLiteral("lblha"), QStringLiteral("＝"));
    lblha_->setAlignment(Qt::AlignCenter);
    lblha_->hide();

    // The hidden label that holds the two colours of the answer boxes.
    label1_ = make_label(this, QStringLiteral("label1"));
    // The text colour (cyan) is the blinking highlight and the background (yellow) is the normal
    // box colour; normal_colour and highlight_colour read them back from here.
    set_colours(label1_, QColor(0, 255, 255), QColor(255, 255, 0));
    label1_->hide();
    // Box 0 takes the whole number, box 1 the denominator and box 2 the numerator;
    // cmdtasikame_Click reads them in this order.
    for (int i = 0; i < 3; ++i) {
        auto* box = new ClickLabel(this);
        box->setObjectName(QStringLiteral("lblkotae(%1)").arg(i));
        box->setFrameShape(QFrame::Box);
        box->setAlignment(Qt::AlignCenter);
        set_colours(box, Qt::black, normal_colour());
        // A screen reader tells which box it is and what is written in it.
        static const char16_t* const roles[3] = {u"答えの整数", u"答えの分母", u"答えの分子"};
        box->setProperty(kAccessibleRoleProperty, u16(roles[i]));
        box->setAccessibleName(u16(roles[i]));
        lblkotae_[static_cast<std::size_t>(i)] = box;
        connect(box, &ClickLabel::clicked, this, [this, i] {
            // Clicks are ignored while an answer is judged, so the place to write cannot change
            // under the check.
            if (!session_.judging())
                kaku_basyo_ = static_cast<qint16>(i);
        });
    }

    // Number pad.
    pickeisan_ = makePanel(this, QStringLiteral("pickeisan"), Qt::white, false);
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = makeButton(pickeisan_, QStringLiteral("cmd1(%1)").arg(i),
                                    QString::number(i), QColor(128, 255, 255));
        cmd1_[static_cast<std::size_t>(i)] = b;
        // After each digit, focus goes back to "たしかめる" so that Enter still judges.
        connect(b, &QPushButton::clicked, this, [this, i] {
            write_digit(i);
            cmdtasikame_->setFocus();
        });
    }
    cmdnaosi_ = makeButton(pickeisan_, QStringLiteral("cmdnaosi"), QStringLiteral("なおす"),
                           QColor(255, 128, 255));
    cmdnaosi_->setToolTip(QStringLiteral("答えを消せるよ"));
    cmdtugi_ = makeButton(pickeisan_, QStringLiteral("cmdtugi"), QStringLiteral("→"),
                          QColor(128, 255, 128));
    cmdtugi_->setToolTip(QStringLiteral("答えを書く場所を変えられるよ"));
    cmdtugi_->setAccessibleName(QStringLiteral("答えを書く場所を変える"));
    cmdtasikame_ = makeButton(pickeisan_, QStringLiteral("cmdtasikame"),
                              QStringLiteral("たしかめる"), QColor(255, 128, 128));
    cmdtasikame_->setToolTip(QStringLiteral("答えを書いたらおしてね"));
    cmdtasikame_->setFocusPolicy(Qt::StrongFocus);
    // Default button, so enter_rule with EnterTakes::DefaultOnly can send Enter to it.
    cmdtasikame_->setDefault(true);
    connect(cmdnaosi_, &QPushButton::clicked, this, [this] {
        empty_box();
        cmdtasikame_->setFocus();
    });
    connect(cmdtugi_, &QPushButton::clicked, this, [this] {
        next_box();
        cmdtasikame_->setFocus();
    });
    connect(cmdtasikame_, &QPushButton::clicked, this, [this] { cmdtasikame_Click(); });
    pickeisan_->hide();
    pictool_->hide();

    imghinto2_ = new ClickLabel(this);
    imghinto2_->setObjectName(QStringLiteral("imghinto2"));
    imghinto2_->setAlignment(Qt::AlignCenter);
    imghinto2_->setAccessibleName(QStringLiteral("ヒント"));
    connect(imghinto2_, &ClickLabel::clicked, this, [this] {
        // Same guard as the hint tools: nothing happens before the session is open or once the
        // screen is closing.
        if (tools_ready())
            imghinto2_clicked();
    });

    pichinto_ = makePanel(this, QStringLiteral("pichinto"), Qt::white, true);
    pichinto_->hide();

    lblmaru_ = make_box_label(this, QStringLiteral("lblmaru"), QStringLiteral("○"));
    lblbatu_ = make_box_label(this, QStringLiteral("lblbatu"), QStringLiteral("×"));
    set_colours(lblmaru_, QColor(255, 0, 0), QColor(255, 192, 192));
    set_colours(lblbatu_, QColor(0, 0, 255), QColor(224, 224, 224));
    for (QLabel* m : {lblmaru_, lblbatu_}) {
        m->setAlignment(Qt::AlignCenter);
        m->hide();
    }
    // Named as marks: read by its character, "×" would be the operator.
    lblmaru_->setAccessibleName(spoken_mark(true));
    lblbatu_->setAccessibleName(spoken_mark(false));
    // Beside the mark: a wrong answer that looks like a known mistake is
    // told what the mistake probably was, until the next problem.
    pansindan_ = new RemarkPanel(this);
    lblnokori_ = make_label(this, QStringLiteral("lblnokori"));
    set_colours(lblnokori_, QColor(0, 0, 160));
    lblnokori_->hide();

    lblhinto1_ = make_label(this, QStringLiteral("lblhinto1"),
                            QStringLiteral("→(shift)をおすと答えを書く場所がうごくよ。"));
    set_colours(lblhinto1_, QColor(0, 0, 255));
    lblhinto2_ = make_label(this, QStringLiteral("lblhinto2"),
                            QStringLiteral("答えは約分して、仮分数は帯分数にしてね。"));
    set_colours(lblhinto2_, QColor(192, 0, 0));
    lblhinto1_->hide();
    lblhinto2_->hide();
    // Transparent to the mouse, so strokes on the scratch pad under these lines still reach the
    // pad.
    lblhinto1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblhinto2_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Scratch pad.
    picsitagaki_ = new ScratchPad(this);
    picsitagaki_->setObjectName(QStringLiteral("picsitagaki"));
    // The pen takes the window's text colour, so strokes look like the screen's other writing.
    picsitagaki_->setPenColor(palette().color(QPalette::WindowText));
    picsitagaki_->setPenWidth(1);
    cmdmodoru_ = makeButton(picsitagaki_, QStringLiteral("cmdmodoru"), QStringLiteral("使わない"),
                            QColor(255, 0, 0));
    cmdmodoru_->setToolTip(QStringLiteral("けいさんノートを消します。"));
    cmdkesu_ = makeButton(picsitagaki_, QStringLiteral("cmdkesu"), QStringLiteral("字を消す"),
                          QColor(255, 255, 0));
    cmdkesu_->setToolTip(QStringLiteral("ノートの字を消します。"));
    cmdmodoru_->setAccessibleDescription(QStringLiteral("F6 キーでも閉じられます"));
    cmdkesu_->setAccessibleDescription(QStringLiteral("F7 キーでも消せます"));
    // Closing the pad does not check tools_ready, so it works at any time.
    connect(cmdmodoru_, &QPushButton::clicked, this, [this] { close_pad(); });
    connect(cmdkesu_, &QPushButton::clicked, this, [this] { picsitagaki_->clear(); });
    picsitagaki_->hide();

    // Opening picture.
    pichajime_ = makePanel(this, QStringLiteral("pichajime"), QColor(0, 255, 0), true);
    lblotoari_ =
        make_label(pichajime_, QStringLiteral("lblotoari"), QStringLiteral("学習をはじめます。"));
    lblotoari_->setAlignment(Qt::AlignCenter);
    set_colours(lblotoari_, QColor(255, 0, 0));

    // The tool panel: a picture and the caption under it do the same.
    auto tool = [this](int i, auto action) {
        connect(img_[static_cast<std::size_t>(i)], &ClickLabel::clicked, this, action);
        connect(la2_[static_cast<std::size_t>(i)], &ClickLabel::clicked, this, action);
    };
    // Only the hint tools are guarded here; moitido, modoru, end and open_pad each check
    // tools_ready themselves.
    tool(0, [this] {
        if (tools_ready())
            hint1();
    });
    tool(1, [this] {
        if (tools_ready())
            hint2();
    });
    tool(2, [this] { moitido(); });
    tool(3, [this] { modoru(); });
    tool(4, [this] { end(); });
    tool(5, [this] { open_pad(); });
    // The pad has no key of its own on screen; a screen reader tells it.
    for (QWidget* w : {static_cast<QWidget*>(img_[5]), static_cast<QWidget*>(la2_[5])})
        w->setAccessibleDescription(QStringLiteral("F6 キーでも開いたり閉じたりできます"));

    announcer_ = new Announcer(this);

    // Each tick flips the box colour, so one full on-and-off takes 400 ms.
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setInterval(200);
    connect(blinkTimer_, &QTimer::timeout, this, [this] { blink(); });

    // The window sees every key before its controls.
    qApp->installEventFilter(this);
}

FractionDrill::~FractionDrill() {
    qApp->removeEventFilter(this);
}

QLabel* FractionDrill::make_label(QWidget* parent, const QString& name, const QString& text) {
    // Without a border; outlined when its colour is too faint to read.
    auto* l = new BoxLabel(parent, false);
    l->setObjectName(name);
    l->setText(text);
    return l;
}

// Same as make_label, but with the BoxLabel's default border.
QLabel* FractionDrill::make_box_label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new BoxLabel(parent);
    l->setObjectName(name);
    l->setText(text);
    return l;
}

Bar* FractionDrill::make_bar(QWidget* parent, const QString& name) {
    auto* b = new Bar(parent);
    b->setObjectName(name);
    return b;
}

// A horizontal bar at design height y from x1 to x2; the ends go through scale_ and the width is
// passed on in pixels as given.
void FractionDrill::place_bar(Bar* bar, double x1, double y, double x2, int width) {
    bar->setLine(
        QLineF(scale_.product(x1), scale_.product(y), scale_.product(x2), scale_.product(y)),
        width);
}

// The size passes through scale_.fontSize, and the result is also stored for set_fitted_text.
void FractionDrill::set_design_font(QWidget* w, const QString& face, double designSize, bool bold) {
    const QFont f = design_font(face, scale_.fontSize(designSize), bold);
    w->setProperty(kDesignFontProperty, f);
    w->setFont(f);
}

void FractionDrill::set_fitted_text(QLabel* label, const QString& text) {
    QFont f = label->property(kDesignFontProperty).value<QFont>();
    // A label never given a design font fits from its current font.
    if (label->property(kDesignFontProperty).isNull())
        f = label->font();
    // Two pixels are kept free inside the contents rect, and Fit::Shrink only makes the font
    // smaller.
    label->setFont(fit_text(text, f, FitRoom(label->contentsRect().width() - 2), Fit::Shrink).font);
    label->setText(text);
    if (const QString role = label->property(kAccessibleRoleProperty).toString(); !role.isEmpty())
        label->setAccessibleName(text.isEmpty() ? role : role + QStringLiteral("　") + text);
}

void FractionDrill::set_colours(QWidget* w, const QColor& text, const QColor& back) {
    QPalette pal = w->palette();
    // Set for the enabled states only, so a disabled control keeps the
    // greyed text of the style.
    pal.setColor(QPalette::Active, QPalette::Text, text);
    pal.setColor(QPalette::Inactive, QPalette::Text, text);
    w->setForegroundRole(QPalette::Text);
    // With the default invalid back colour, only the text colour changes.
    if (back.isValid()) {
        pal.setColor(QPalette::Window, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QColor FractionDrill::normal_colour() const {
    return label1_->palette().color(QPalette::Window);
}
QColor FractionDrill::highlight_colour() const {
    return label1_->palette().color(label1_->foregroundRole());
}

int FractionDrill::operand_value(int k) const {
    return static_cast<int>(numtext::leading_number(lblmon_[static_cast<std::size_t>(k)]->text()));
}

// The pad's open state is not kept separately: open_pad disables tool picture 5 and close_pad
// enables it again.
bool FractionDrill::pad_in_use() const {
    return !img_[5]->isEnabled();
}

// Every tool action and the tool keys depend on this: the session is open and closeEvent has not
// run.
bool FractionDrill::tools_ready() const {
    return session_.open() && !closing_;
}

void FractionDrill::load() {
    const QSize drawable = cover_screen(this, true);
    gamen_takasa_ = cint16(drawable.height());
    // The design is 600 units high, so a drawable height of 900 pixels gives 1.5.
    scale_ = Scale{gamen_takasa_ / 600.0, false};
    // Everything sits in the designed area, centred on a wide screen.
    auto* area = new QWidget(this);
    area->setObjectName(objectName() + QStringLiteral("_area"));
    adopt_children(this, area);
    place_design_area(area, drawable, kDesignWidth, scale_.bairitu);
    // set_form must come before set_font: set_fitted_text fits text to the widths that set_form
    // has just given.
    set_form();
    set_font();
    // Drawn square, centred in its place, so the picture keeps its shape.
    // Kept for the next opening of a drill: the picture is on screen from
    // the first moment.
    const int side = std::min(imghinto2_->width(), imghinto2_->height());
    const QString key = QStringLiteral("m6/fractions/hinto2/%1").arg(side);
    QPixmap owl;
    if (!QPixmapCache::find(key, &owl)) {
        owl = render_picture(QStringLiteral("pictures/fractions/hinto2.svg"), QSize(side, side));
        QPixmapCache::insert(key, owl);
    }
    imghinto2_->setPixmap(owl);

    kaku_basyo_ = 0;
    session_.reset(current_topic());
    // Zeroed at once, so the score screen never reads a count from an earlier drill.
    PASS::seikaisu = 0;
    set_counter();

    // A new waits_ for each opening; the opening timer and turns_' pauses hang on it until
    // closeEvent deletes it.
    waits_ = new QObject(this);
    seams().singleShot(1500, waits_, [this] { opening_timer(); });
    // Without a recorded name the line reads "みんなで学習".
    if (PASS::seiseki_siyou)
        lblgakusyusya_->setText(PASS::namae.isEmpty() ? QStringLiteral("みんなで学習")
                                                      : PASS::namae + QStringLiteral("さんが学習"));
    blinkTimer_->start();
}

void FractionDrill::set_form() {
    const Scale& s = scale_;
    picmondai_->cover();
    // Arguments are width, height, x and y in design units: the learner line starts at y 60,
    // straight under the 50-high counter at y 10.
    s.place(lblmondaisu_, 200, 50, 10, 10);
    s.place(lblgakusyusya_, 200, 25, 10, 60);
    // The captions under the pictures are two lines of at least 9 points,
    // which need 36 units where the design gave 24 to 8-point ones; the
    // panel grows down by as much (the problem row starts at 110).
    s.place(pictool_, 300, 86, 300, 10);
    for (int i = 0; i < 6; ++i) {
        s.place(img_[static_cast<std::size_t>(i)], 48, 48, 50 * i, 0);
        s.place(la2_[static_cast<std::size_t>(i)], 48, 36, 50 * i, 48);
    }
    s.place(pickeisan_, 155, 255, 50, 300);
    // Calculator layout: 7 8 9 on the top row, then 0, "なおす" and "→" at y 150, with "たしかめる" across
    // all three columns under them.
    static const int padOrder[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            s.place(cmd1_[static_cast<std::size_t>(padOrder[row][col])], 50, 50, 50 * col,
                    50 * row);
    s.place(cmd1_[0], 50, 50, 0, 150);
    s.place(cmdnaosi_, 50, 50, 50, 150);
    s.place(cmdtugi_, 50, 50, 100, 150);
    s.place(cmdtasikame_, 150, 50, 0, 200);
    s.place(lblmaru_, 300, 200, 250, 300);
    s.place(lblbatu_, 300, 200, 250, 300);
    // Under the marks, in place of the two lines on writing the answer
    // (hidden while it is up), clear of the pad and the score.
    s.place(pansindan_, remark_right() - 210, 97, 210, 501);
    // Under the learner's name, above the problem row.
    s.place(lblnokori_, 290, 22, 10, 86);
    s.place(lblhinto1_, 350, 40, 230, 500);
    s.place(lblhinto2_, 400, 40, 230, 540);
    s.place(pichajime_, 400, 100, 200, 250);
    s.place(lblotoari_, 400, 100, 0, 20);
    s.place(picsitagaki_, 550, 270, 220, 300);
    s.place(cmdmodoru_, 80, 20, 10, 10);
    s.place(cmdkesu_, 50, 20, 100, 10);

    place_own_controls();

    // Put beneath every other control before restack raises the panels in order.
    imghinto2_->lower();
    restack();
}

void FractionDrill::restack() {
    // Bottom to top: the hint panel, the scratch pad in front of it (so its
    // two buttons can be reached while a hint is shown), the instruction
    // lines in front of both (the pad draws on beneath them), then the
    // marks, and the opening picture above all.
    pichinto_->raise();
    picsitagaki_->raise();
    lblhinto1_->raise();
    lblhinto2_->raise();
    lblmaru_->raise();
    lblbatu_->raise();
    pansindan_->raise();
    pichajime_->raise();
}

void FractionDrill::set_font() {
    for (QLabel* l : lblmon_)
        set_design_font(l, kGothic, 48, true);
    for (QLabel* l : lblkotae_)
        set_design_font(l, kGothic, 48, true);
    set_design_font(lblha_, kGothic, 48, true);
    set_design_font(lblmondaisu_, kGothic, 36, true);
    set_design_font(lblotoari_, kMincho, 30, true);
    for (QPushButton* b : cmd1_)
        set_design_font(b, kGothic, 14, true);
    set_design_font(lblhinto1_, kPGothic, 14, false);
    set_design_font(cmdnaosi_, kGothic, 12, true);
    set_design_font(cmdtasikame_, kGothic, 12, true);
    set_design_font(lblhinto2_, kPGothic, 12, false);
    set_design_font(lblgakusyusya_, kPGothic, 12, true);
    set_design_font(cmdmodoru_, kPGothic, 9, false);
    set_design_font(cmdkesu_, kPGothic, 9, false);
    // Thin 8-point strokes look grey at arm's length: 9 points, bold, in
    // the proportional cut of each face so four kana still fit a line.
    for (int i = 0; i < 4; ++i)
        set_design_font(la2_[static_cast<std::size_t>(i)], kPMincho, 9, true);
    set_design_font(la2_[4], kGothic, 9, true);
    set_design_font(la2_[5], kPGothic, 9, true);
    set_design_font(lblmaru_, kGothic, 140, true);
    set_design_font(lblbatu_, kGothic, 160, true);
    // The size of the lines on writing the answer, never smaller.
    set_design_font(pansindan_, kPGothic, 14, true);
    set_design_font(lblnokori_, kPGothic, 12, true);
    // The arrow keeps its size whatever the screen.
    cmdtugi_->setFont(design_font(kGothic, 12, true));
    set_own_fonts();
    // The instruction lines at a size that shows them whole in the face
    // that draws them.
    set_fitted_text(lblhinto1_, lblhinto1_->text());
    set_fitted_text(lblhinto2_, lblhinto2_->text());
    for (int i = 0; i < 5; ++i)
        la2_[static_cast<std::size_t>(i)]->setText(u16(kTools[i].caption));
}

void FractionDrill::render_tool_pictures() {
    for (int i = 0; i < 6; ++i) {
        ClickLabel* img = img_[static_cast<std::size_t>(i)];
        // Drawn only once per picture: later calls keep what is there, and the size comes from the
        // layout, so this runs after set_form.
        if (img->pixmap().isNull()) {
            // Inside the single border.
            const QSize size = img->contentsRect().size();
            img->setPixmap(render_picture(QString::fromLatin1(kTools[i].file), size));
        }
    }
}

void FractionDrill::set_counter() {
    lblmondaisu_->setText(QStringLiteral("第%1問").arg(session_.number() + 1));
    if (session_.given())
        lblnokori_->setText(
            QStringLiteral("ふくしゅう　のこり %1 問").arg(session_.length() - session_.number()));
    // Hidden for a drill that was not given.
    lblnokori_->setVisible(session_.given());
}

// --- opening ---------------------------------------------------------------

void FractionDrill::opening_timer() {
    // On failure load_mondai has already sent the screen away, so nothing here may run.
    if (!load_mondai())
        return;
    session_.begin();
    // A given drill that came from another screen shows what it has scored.
    if (session_.given() && session_.right() > 0)
        count_right(true);
    render_tool_pictures();
    pictool_->show();
    pickeisan_->show();
    cmdtasikame_->setFocus();
    announce_problem();
}

// Reads the file for PASS::syurui; an empty name or a failed load shows a warning, returns to
// frmhyosi and returns false.
bool FractionDrill::load_mondai() {
    const int kind = PASS::syurui;
    const QString file = problem_file(kind);
    fractions::ProblemLines pl;
    if (!file.isEmpty())
        pl = fractions::load_problem_lines(paths::resource(QStringLiteral("problems/") + file));
    if (pl.status != fractions::LoadStatus::Ok) {
        const QString text =
            file.isEmpty()
                ? QStringLiteral("この学習の問題が見つかりません。\rはじめの画面にもどります。")
                : QStringLiteral("問題のファイル「%1」が読めません。\rはじめの画面にもどります。")
                      .arg(file);
        // The message box runs the event loop; if the screen was closed or deleted meanwhile, it
        // is left alone.
        QPointer<FractionDrill> self(this);
        seams().message(this, text, QStringLiteral("ミズモ　６年"), MsgButtons::Ok,
                        MsgIcon::Warning);
        if (!self || closing_)
            return false;
        Navigator::instance().show(screens::frmhyosi);
        close();
        return false;
    }
    prepare_kind(kind);
    mondai_gyou_ = pl.lines;
    // junban_ maps each problem number to a line of the file; show_mondai reads it.
    junban_ = fractions::shuffle_order();
    for (QLabel* l : lblmon_)
        l->show();
    for (QLabel* b : lblkotae_)
        b->show();
    lblha_->show();
    show_problem_area();
    pichajime_->hide();
    show_mondai();
    return true;
}

QString FractionDrill::current_line() const {
    return session_.problem() ? problem_code(*session_.problem()) : QString();
}

void FractionDrill::show_mondai() {
    // A problem the session gives itself comes first; otherwise the file line that junban_ maps
    // the current number to is read and built for the topic.
    std::optional<Problem> p = session_.nextProblem();
    if (!p) {
        const int line = junban_[static_cast<std::size_t>(session_.number())];
        p = fractions::fraction_problem(
            session_.topic(), fractions::read_fields(mondai_gyou_[static_cast<std::size_t>(line)]));
    }
    session_.present(*p);
    show_problem(*p);
}

void FractionDrill::show_problem(const Problem& problem) {
    const FractionFields* fields = problem.fractionFields();
    // A problem without fraction fields shows empty default fields.
    const fractions::Fields f = fields != nullptr ? *fields : fractions::Fields{};
    // Fields 6, 7 and 8 are kept as the stored answer.
    kotae_ = fractions::StoredAnswer{f[6], f[7], f[8]};
    show_fields(f);
    picmondai_->setAccessibleName(spoken_problem());
    lblhinto1_->show();
    lblhinto2_->show();
}

void FractionDrill::announce_problem() {
    announcer_->say(lblmondaisu_->text() + QStringLiteral("　") + picmondai_->accessibleName());
}

void FractionDrill::announce_mark(bool right) {
    QString text = spoken_mark(right);
    if (const QString remark = pansindan_->spoken(this); !remark.isEmpty())
        text += QStringLiteral("　") + remark;
    announcer_->say(text);
}

// --- answer entry ----------------------------------------------------------

void FractionDrill::blink() {
    // tenmetu_ alternates 1 and 0, so the current box switches between highlight and normal
    // colour; paint_box skips a colour the box already has.
    paint_box(kaku_basyo_, tenmetu_ == 1 ? highlight_colour() : normal_colour());
    tenmetu_ = static_cast<qint16>((tenmetu_ + 1) % 2);
}

void FractionDrill::paint_box(int i, const QColor& c) {
    QLabel* box = lblkotae_[static_cast<std::size_t>(i)];
    QPalette pal = box->palette();
    if (pal.color(QPalette::Window) == c)
        return;
    pal.setColor(QPalette::Window, c);
    box->setPalette(pal);
}

void FractionDrill::write_digit(int digit) {
    if (session_.judging() || closing_)
        return;
    QLabel* box = lblkotae_[static_cast<std::size_t>(kaku_basyo_)];
    // A few digits are plenty; more could not be judged as a 16-bit number.
    if (box->text().size() >= kMaxDigits)
        return;
    set_fitted_text(box, box->text() + QString::number(digit));
}

void FractionDrill::empty_box() {
    if (session_.judging() || closing_)
        return;
    set_fitted_text(lblkotae_[static_cast<std::size_t>(kaku_basyo_)], QString());
}

void FractionDrill::next_box() {
    if (session_.judging() || closing_)
        return;
    paint_box(kaku_basyo_, highlight_colour());
    // Cycles 0, 1, 2 and back to 0.
    kaku_basyo_ = static_cast<qint16>((kaku_basyo_ + 1) % 3);
}

bool FractionDrill::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* ke = previewed_key(this, watched, event);
    // Returning true eats the key, so a key that key_down handles never reaches the focused
    // control.
    return ke != nullptr && key_down(ke->key());
}

bool FractionDrill::key_down(int key) {
    // Digits, Enter and Backspace come first; their own functions refuse them while judging or
    // closing.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        write_digit(key - Qt::Key_0);
        return true;
    }
    // "たしかめる" is the default button, there once the pad is shown.
    if (enter_rule(this, key, EnterTakes::DefaultOnly, [this] {
            if (session_.begun())
                cmdtasikame_Click();
        }))
        return true;
    switch (key) {
    case Qt::Key_Backspace:
        empty_box();
        return true;
    default:
        break;
    }
    if (!tools_ready())
        return key == Qt::Key_Shift || (key >= Qt::Key_F1 && key <= Qt::Key_F7);
    switch (key) {
    case Qt::Key_Shift:
        next_box();
        return true;
    case Qt::Key_F1:
        hint1();
        return true;
    case Qt::Key_F2:
        hint2();
        return true;
    case Qt::Key_F3:
        moitido();
        return true;
    case Qt::Key_F4:
        modoru();
        return true;
    case Qt::Key_F5:
        end();
        return true;
    case Qt::Key_F6:
        toggle_pad();
        return true;
    case Qt::Key_F7:
        // F7 is eaten even when the pad is closed.
        if (pad_in_use())
            picsitagaki_->clear();
        return true;
    default:
        return false;
    }
}

// --- judging ---------------------------------------------------------------

void FractionDrill::cmdtasikame_Click() {
    if (!session_.begun() || closing_)
        return;
    // While turns_ waits, this button (or Enter) goes on instead of judging again.
    if (turns_.waiting()) {
        go_on();
        return;
    }
    if (session_.judging()) {
        seams().beep();
        return;
    }
    // The pad is hidden for judging; showNext shows it again, cleared, while it is still in use.
    if (pad_in_use())
        picsitagaki_->hide();
    // Boxes are read in the order whole, denominator, numerator.
    turns_.check(Answer{lblkotae_[0]->text(), lblkotae_[1]->text(), lblkotae_[2]->text()});
}

bool FractionDrill::showVerdict(const drill::Verdict& verdict) {
    show_remark();
    // The mark and its spoken form come first; a mistake message, if any, is shown after them.
    if (verdict.right) {
        seikai();
        announce_mark(true);
    } else {
        matigai();
        announce_mark(false);
        if (verdict.message) {
            // A message box runs the event loop: the screen may be closed,
            // even deleted, before it is answered, and must then be left
            // alone.
            QPointer<FractionDrill> self(this);
            seams().message(this, verdict.message->text, verdict.message->title, MsgButtons::Ok,
                            MsgIcon::None);
            // false tells the caller that the screen went away during the message, so the hint
            // tools are not touched.
            if (!self || closing_)
                return false;
        }
    }
    pichinto_->hide();
    img_[1]->hide();
    la2_[1]->hide();
    return true;
}

void FractionDrill::clearVerdict() {
    clear_kotae();
}

void FractionDrill::showNext() {
    set_counter();
    show_mondai();
    announce_problem();
    // Pad in use means tool 5 is disabled, so the learner gets a clean pad for the new problem.
    if (pad_in_use()) {
        picsitagaki_->clear();
        picsitagaki_->show();
    }
}

void FractionDrill::show_remark() {
    pansindan_->showRemark(Remark(session_.remark(), session_.step()), true, pansindan_->font());
    // The remark takes the place of the two instruction lines, so they are hidden only when it is
    // shown.
    if (pansindan_->isVisible()) {
        lblhinto1_->hide();
        lblhinto2_->hide();
    }
}

void FractionDrill::showWaiting(bool waiting) {
    pansindan_->setWaiting(waiting);
}

void FractionDrill::go_on() {
    if (closing_)
        return;
    turns_.goOn();
}

void FractionDrill::mousePressEvent(QMouseEvent* event) {
    // A click anywhere on the screen goes on.
    if (turns_.waiting())
        go_on();
    QWidget::mousePressEvent(event);
}

void FractionDrill::seikai() {
    lblmaru_->show();
    play_oto(QStringLiteral("seikai.wav"));
    // The score screen reads the count from here once the drill is over.
    PASS::seikaisu = static_cast<qint16>(session_.right());
    count_right(!session_.repeating());
}

void FractionDrill::matigai() {
    lblbatu_->show();
    play_oto(QStringLiteral("matigai.wav"));
}

void FractionDrill::clear_kotae() {
    for (QLabel* l : lblmon_)
        l->show();
    line1_->show();
    Line2_->show();
    for (QLabel* b : lblkotae_) {
        set_fitted_text(b, QString());
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, normal_colour());
        b->setPalette(pal);
    }
    lblmaru_->hide();
    lblbatu_->hide();
    pansindan_->hide();
    // Writing starts again in the whole-number box.
    kaku_basyo_ = 0;
}

void FractionDrill::handOver(int topic) {
    hand_over_to_topic(topic);
    close();
}

void FractionDrill::showScore() {
    // The score screen reads seikaisu while it loads, so it is set, and
    // the score screen shown, before this screen closes.
    PASS::seikaisu = static_cast<qint16>(session_.right());
    // If the score screen cannot be shown, the learner goes back to the first screen; this screen
    // closes either way.
    if (Navigator::instance().show(screens::frmtokuten) == nullptr)
        Navigator::instance().show(screens::frmhyosi);
    close();
}

// --- tools -----------------------------------------------------------------

void FractionDrill::moitido() {
    if (!tools_ready())
        return;
    // A repeat cannot be repeated again.
    if (session_.repeating())
        return;
    clear_kotae();
    yarinaosi();
    img_[1]->hide();
    la2_[1]->hide();
    rehide_unused();
}

void FractionDrill::yarinaosi() {
    // The session refuses the repeat; a message appears only when it was handed over, and
    // otherwise nothing changes.
    if (!session_.repeatPrevious()) {
        // The learner changed: the problem before was someone else's.
        if (session_.handedOver())
            seams().message(this,
                            QStringLiteral("前の問題は、前の人がといた問題です。\r"
                                           "もう一度できるのは、自分でといた問題だけです。"),
                            QStringLiteral("もう一度"), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (session_.problem())
        show_problem(*session_.problem());
    // The counter reads "なおし" until set_counter runs again in showNext.
    lblmondaisu_->setText(QStringLiteral("なおし"));
    pichinto_->hide();
    announce_problem();
}

void FractionDrill::modoru() {
    if (!tools_ready())
        return;
    Navigator::instance().show(screens::frmhyosi);
    close();
}

void FractionDrill::end() {
    if (!tools_ready())
        return;
    seams().quit();
}

void FractionDrill::open_pad() {
    if (!tools_ready())
        return;
    picsitagaki_->show();
    // restack puts the pad back above the hint panel and under the instruction lines and marks.
    restack();
    // Disabling tool 5 marks the pad as in use for pad_in_use, F6 and F7.
    img_[5]->setEnabled(false);
    la2_[5]->setEnabled(false);
}

void FractionDrill::toggle_pad() {
    if (pad_in_use())
        close_pad();
    else
        open_pad();
}

void FractionDrill::close_pad() {
    picsitagaki_->hide();
    img_[5]->setEnabled(true);
    la2_[5]->setEnabled(true);
}

void FractionDrill::open_hint_panel() {
    pichinto_->show();
    // Raising the panel on its own would put it over the pad and marks; restack puts the order
    // back.
    restack();
}

void FractionDrill::closeEvent(QCloseEvent* event) {
    // Set first, so handlers and key events that still arrive during teardown return early.
    closing_ = true;
    blinkTimer_->stop();
    // Deleting waits_ drops the pauses tied to it; the null pointer makes a second close delete
    // nothing.
    delete waits_;
    waits_ = nullptr;
    QWidget::closeEvent(event);
}

} // namespace m6
