#include "results/frmtokuten.h"

#include "drill/session.h"
#include "shell/boxlabel.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/spoken.h"
#include "shell/style.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>

#include <cmath>

namespace m6 {

namespace {

// Positions are single-precision values set without rounding: each edge
// falls on the pixel it lies in, so neighbours that touch stay touching.
void place_f(QWidget* w, float left, float top, float width, float height) {
    const int l = static_cast<int>(std::floor(left));
    const int t = static_cast<int>(std::floor(top));
    const int r = static_cast<int>(std::floor(left + width));
    const int b = static_cast<int>(std::floor(top + height));
    w->setGeometry(l, t, r - l, b - t);
}

// Transparent, over the picture; a colour too faint on it gets an outline.
QLabel* makeLabel(QWidget* parent, const char* name, const QColor& text) {
    auto* l = new BoxLabel(parent, false);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    set_text_colour(l, text);
    return l;
}

// The picture's own ground colour, under what it draws.
const QColor kGround(255, 250, 225);

const QString kPicture = QStringLiteral("pictures/results/tokuten.svg");
} // namespace

Frmtokuten::Frmtokuten(const drill::Drills& drills, QWidget* parent)
    : QWidget(parent), drills_(drills) {
    setObjectName(QStringLiteral("frmtokuten"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ミズモ　６年　得点"));
    set_program_icon_soon(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGround);
    setPalette(pal);
    // The picture behind the score, for a screen reader.
    setAccessibleDescription(QStringLiteral("お日さまと雲の絵"));

    // The designed area, centred on a wide screen; the picture fills the
    // whole window around it.
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("frmtokuten_area"));

    Label1_ = makeLabel(area_, "Label1", QColor(0, 0, 255));
    Label1_->setWordWrap(true);
    Label2_ = makeLabel(area_, "Label2", QColor(255, 0, 0));
    Label3_ = makeLabel(area_, "Label3", QColor(0, 255, 0));
    announcer_ = new Announcer(area_);
    lblfukusyu_ = makeLabel(area_, "lblfukusyu", QColor(0, 0, 160));
    lblfukusyu_->setWordWrap(true);
    lblfukusyu_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblfukusyu_->setAutoFillBackground(true);
    {
        QPalette lp = lblfukusyu_->palette();
        lp.setColor(QPalette::Window, QColor(255, 255, 255));
        lblfukusyu_->setPalette(lp);
    }
    lblfukusyu_->hide();

    cmdkekka_ = new QPushButton(QStringLiteral("せいせきを見る"), area_);
    cmdkekka_->setObjectName(QStringLiteral("cmdkekka"));
    colour_button(cmdkekka_, QColor(0, 255, 255));
    cmdkekka_->setFont(design_font(kGothic, 13.5, true));
    cmdkekka_->setDefault(true);
    Command1_ = new QPushButton(QStringLiteral("もういちどする"), area_);
    Command1_->setObjectName(QStringLiteral("Command1"));
    colour_button(Command1_, QColor(255, 255, 0));
    Command2_ = new QPushButton(QStringLiteral("ちがうもんだいをする"), area_);
    Command2_->setObjectName(QStringLiteral("Command2"));
    colour_button(Command2_, QColor(0, 255, 0));
    Command3_ = new QPushButton(QStringLiteral("おわりにする"), area_);
    Command3_->setObjectName(QStringLiteral("Command3"));
    colour_button(Command3_, QColor(255, 0, 255));

    connect(cmdkekka_, &QPushButton::clicked, this, &Frmtokuten::cmdkekka_Click);
    connect(Command1_, &QPushButton::clicked, this, &Frmtokuten::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &Frmtokuten::Command2_Click);
    connect(Command3_, &QPushButton::clicked, this, [] { seams().quit(); });

    // Load.
    cover_screen(this, false);
    setFixedSize(size()); // a fixed single border, like the other fixed windows
    Label1_->setText(PASS::namae.isEmpty() ? QStringLiteral("あなたの得点は")
                                           : PASS::namae + QStringLiteral("さんの得点は"));
    Label2_->setText(QString::number(static_cast<qint16>(drills_.points(PASS::seikaisu))));
    Label3_->setText(QStringLiteral("てん"));
    place();
    show_left();
    // The last answer's keeping is done once the screen is up.
    seams().singleShot(0, this, [this] { show_left(); });

    // With the book in use no button holds the focus at first, so Enter
    // means "せいせきを見る"; without it Enter means "もういちどする".
    setFocusPolicy(Qt::StrongFocus);
    setFocus();

    cmdkekka_->hide();
    if (!PASS::seiseki_siyou)
        Command1_->setFocus();
    if (PASS::seiseki_siyou) {
        load_book();
        cmdkekka_->show();
    }
}

Frmtokuten::~Frmtokuten() {
    unload_book();
}

void Frmtokuten::place() {
    const int H = height();
    // The design screen was 800 wide over a drawable height of 579 (the
    // labels' grid); a wider screen gets the design's width, centred.
    place_design_area(area_, size(), 800, H / 579.0);
    const int W = area_->width();
    U_ = std::floor(static_cast<float>(H) / 5.0f);
    V_ = static_cast<qint16>(std::floor(U_ / 5.0f));
    const float U = U_;
    const float w = static_cast<float>(W);
    place_f(Label1_, 0, 0, w, 2 * U);
    place_f(Label2_, 2 * U, 2 * U, 2 * U, 2 * U);
    place_f(Label3_, 4 * U, 3 * U, U, 3 * static_cast<float>(V_));
    place_f(Command1_, w - 2 * U, 4 * U, 2 * U, 0.25f * U);
    place_f(cmdkekka_, w - 2 * U, 3.75f * U, 2 * U, 0.25f * U);
    place_f(Command2_, w - 2 * U, 4.25f * U, 2 * U, 0.25f * U);
    place_f(Command3_, w - 2 * U, 4.5f * U, 2 * U, 0.25f * U);
    // Under the score, left of the buttons.
    place_f(lblfukusyu_, 0.1f * U, 4.1f * U, w - 2.3f * U, 0.7f * U);

    const auto points = [H](int design, int grid) {
        return static_cast<double>(std::floor(static_cast<float>(design) * H / grid));
    };
    for (QPushButton* b : {Command1_, Command2_, Command3_})
        b->setFont(design_font(kGothic, points(14, 569)));
    Label1_->setFont(design_font(kGothic, points(60, 579)));
    Label2_->setFont(design_font(kGothic, points(120, 579), true));
    Label3_->setFont(design_font(kGothic, points(40, 579)));
    lblfukusyu_->setFont(design_font(kGothic, points(20, 579), true));
    // A long learner's name or "100" on a small screen would be cut off at
    // the label's edges; only then is the text made smaller.
    for (QLabel* l : {Label1_, Label2_, Label3_}) {
        const FitRoom room(QRectF(l->contentsRect()),
                           Qt::AlignCenter | (l->wordWrap() ? Qt::TextWordWrap : 0));
        l->setFont(fit_text(l->text(), l->font(), room, Fit::Shrink).font);
    }
}

void Frmtokuten::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    background_ = QPixmap();
}

void Frmtokuten::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.size() != size()) {
        background_ = QPixmap(size());
        background_.fill(kGround);
        QSvgRenderer svg(paths::resource(kPicture));
        if (svg.isValid()) {
            // Covers the window without being stretched out of shape.
            QPainter bp(&background_);
            const QSizeF pic = svg.defaultSize();
            const double k = std::max(width() / pic.width(), height() / pic.height());
            const QSizeF drawn = pic * k;
            svg.render(
                &bp, QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                            drawn));
        }
    }
    p.drawPixmap(0, 0, background_);
}

void Frmtokuten::cmdkekka_Click() {
    if (cmdkekka_->isHidden())
        return;
    // The book was unloaded (its record erased): a new load shows the file
    // as it is now.
    if (book_ == nullptr)
        load_book();
    if (book_ != nullptr)
        seams().execModal(book_);
}

void Frmtokuten::show_left() {
    const drill::Plan& plan = drills_.plan;
    lblfukusyu_->setVisible(plan.active());
    if (!plan.active())
        return;
    lblfukusyu_->setText(
        plan.left > 0 ? QStringLiteral("きょう、%1 問がふくしゅうからはずれました。").arg(plan.left)
                      : QStringLiteral("きょう、ふくしゅうからはずれた問題は、まだありません。"));
}

void Frmtokuten::Command1_Click() {
    // After a review, once more is a new review of what is still kept.
    if (drills_.plan.active()) {
        if (Navigator::instance().run(screens::fukusyu, this))
            close();
        return;
    }
    // A topic whose screen is not there leaves the pupil here.
    if (start_topic() == nullptr)
        return;
    close();
}

void Frmtokuten::Command2_Click() {
    Navigator::instance().show(screens::frmhyosi);
    close();
}

void Frmtokuten::load_book() {
    // The book, loaded hidden, stores the drill's record while `kaisi` is
    // true; only the first load of this drill is let store it.
    const bool kaisi = PASS::kaisi;
    PASS::kaisi = record_.storesOnLoad(kaisi);
    book_ = Navigator::instance().create(screens::frmkekka);
    PASS::kaisi = kaisi;
}

void Frmtokuten::unload_book() {
    if (book_ != nullptr)
        delete book_.data();
}

void Frmtokuten::closeEvent(QCloseEvent* event) {
    // Whatever leaves this screen takes the hidden book with it, so closing
    // the last visible window really ends the program.
    unload_book();
    QWidget::closeEvent(event);
}

void Frmtokuten::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The score said as one sentence, once the screen is up.
    if (!announced_ && !event->spontaneous()) {
        announced_ = true;
        announcer_->say(Label1_->text() + QStringLiteral("　") + Label2_->text() + Label3_->text());
    }
}

void Frmtokuten::keyPressEvent(QKeyEvent* event) {
    if (!enter_rule(this, event->key(), EnterTakes::FocusedButton, [this] { cmdkekka_Click(); }))
        QWidget::keyPressEvent(event);
}

} // namespace m6
