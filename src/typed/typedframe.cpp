/*
 * Builds and runs the window shared by the typed-answer drills: a picture backdrop, menus, the
 * counter, the problem, an answer box, an eleven-key pad, clear and check buttons, a praise label,
 * a remark panel and ten marks. A subclass passes its FrameLook, adds its own widgets and calls
 * load last; load scales the layout, resets the session and shows the first problem. The check
 * button hands the typed answers to turns_, which is given this frame and the pause and wait
 * functions. Every placement goes through scale_, which the notebook menu shrinks and widen
 * restores.
 */
#include "typed/typedframe.h"

#include "notebook/notebook.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/remarkview.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/sound.h"
#include "shell/spoken.h"
#include "shell/style.h"
#include "typed/answerbox.h"
#include "typed/fitlabel.h"
#include "typed/labels.h"
#include "typed/praise.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace m6 {

namespace {

// The captions are in pad order. With three keys to a row, index 9 ("0") lands at the bottom left
// and key 10 beside it.
const char* const kKeyCaptions[10] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"};

// The client area of the drill: its colour with its picture stretched over it.
class Backdrop : public QWidget {
public:
    // The cyan fill shows wherever the picture does not cover.
    Backdrop(const QString& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(128, 255, 255));
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The picture is rendered again only when the widget's size differs from the cached
        // pixmap's.
        if (cache_.size() != size())
            cache_ = render_picture(picture_, size());
        QPainter p(this);
        if (!cache_.isNull())
            p.drawPixmap(0, 0, cache_);
    }

private:
    QString picture_;
    QPixmap cache_;
};

// "第 １ 問" for the first problem, whichever way the drill started (a review
// drill too), then "第 2 問" .. "第 10 問".
QString counter_text(int number) {
    return number == 1 ? QStringLiteral("第 １ 問") : QStringLiteral("第 %1 問").arg(number);
}

} // namespace

// The window shows a title, a system menu and a close box only. Pauses and waits are tied to
// waits_, so leave can drop them by deleting it.
TypedFrame::TypedFrame(drill::Drills& drills, const FrameLook& look, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      look_(look), session_(drills),
      turns_(
          session_, *this,
          [this](int ms, std::function<void()> then) {
              seams().pause(ms, waits_, std::move(then));
          },
          [this](std::function<void()> then) { seams().waitForPupil(waits_, std::move(then)); }) {
    setObjectName(look.name);
    setWindowTitle(QStringLiteral("ミズモ　６年生"));
    set_program_icon_soon(this);

    form_ = new Backdrop(look.background, this);
    form_->setObjectName(look.name + QStringLiteral("_client"));
    setCentralWidget(form_);

    bar_ = menuBar();
    QMenu* mnufile = bar_->addMenu(QStringLiteral("えらぶ(&F)"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    QAction* mnumokuji = mnufile->addAction(QStringLiteral("目次へ(&M)"));
    mnumokuji->setObjectName(QStringLiteral("mnumokuji"));
    mnumokuji->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(mnumokuji, &QAction::triggered, this, &TypedFrame::mnumokuji_Click);
    QAction* mnuend = mnufile->addAction(QStringLiteral("終わる(&X)"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(mnuend, &QAction::triggered, this, &TypedFrame::mnuend_Click);

    QMenu* mnunoto = bar_->addMenu(QStringLiteral("けいさんノート"));
    mnunoto->setObjectName(QStringLiteral("mnunoto"));
    mnutukau_ = mnunoto->addAction(QStringLiteral("けいさんノートを使う"));
    mnutukau_->setObjectName(QStringLiteral("mnutukau"));
    connect(mnutukau_, &QAction::triggered, this, &TypedFrame::mnutukau_Click);
    mnutukawanai_ = mnunoto->addAction(QStringLiteral("けいさんノートを使わない"));
    mnutukawanai_->setObjectName(QStringLiteral("mnutukawanai"));
    // "使わない" is enabled only while the notebook is in use. The two actions always have opposite
    // states, so a disabled mnutukau_ means the notebook is out.
    mnutukawanai_->setEnabled(false);
    connect(mnutukawanai_, &QAction::triggered, this, &TypedFrame::mnutukawanai_Click);

    lblmon_ = new QLabel(form_);
    lblmon_->setObjectName(QStringLiteral("lblmon"));
    plain_label(lblmon_, QColor(0, 0, 255));

    lblmondai_ = new FitLabel(form_);
    lblmondai_->setObjectName(QStringLiteral("lblmondai"));
    if (look.mondaiBoxed)
        bordered_label(lblmondai_, QColor(0, 0, 0), QColor(255, 255, 255));
    else
        plain_label(lblmondai_, QColor(0, 0, 0));

    txtkotae_ = newAnswerBox(QStringLiteral("txtkotae"));
    txtkotae_->setAccessibleName(QStringLiteral("答え"));

    // Only key 0 is made here; set_form, run from load, makes keys 1..10.
    auto* key0 = new QPushButton(form_);
    key0->setObjectName(QStringLiteral("cmd1(0)"));
    cmd1_.append(key0);

    cmdkesu_ = new QPushButton(form_);
    cmdkesu_->setObjectName(QStringLiteral("cmdkesu"));
    colour_button(cmdkesu_, QColor(0, 255, 0));
    cmdkesu_->setToolTip(QStringLiteral("答えを全部消します"));
    connect(cmdkesu_, &QPushButton::clicked, this, &TypedFrame::cmdkesu_Click);

    cmdtasikame_ = new QPushButton(QStringLiteral("たしかめ"), form_);
    cmdtasikame_->setObjectName(QStringLiteral("cmdtasikame"));
    colour_button(cmdtasikame_, QColor(0, 255, 255));
    if (!look.tasikameTip.isEmpty())
        cmdtasikame_->setToolTip(look.tasikameTip);
    connect(cmdtasikame_, &QPushButton::clicked, this, &TypedFrame::cmdtasikame_Click);

    // It shares the check button's place and is shown instead of it after a check.
    lbltokuten_ = new BoxLabel(form_);
    lbltokuten_->setObjectName(QStringLiteral("lbltokuten"));
    bordered_label(lbltokuten_, QColor(255, 0, 255), QColor(255, 255, 255));
    lbltokuten_->hide();

    // Under the mark: a wrong answer that looks like a known mistake is told
    // what the mistake probably was, until the next problem.
    pansindan_ = new RemarkPanel(form_);

    for (int i = 0; i < 10; ++i) {
        auto* mark = new QLabel(form_);
        mark->setObjectName(QStringLiteral("imgten(%1)").arg(i));
        mark->setFrameStyle(QFrame::Box | QFrame::Plain);
        mark->setLineWidth(1);
        mark->setScaledContents(true);
        // Named by what it shows.
        mark->setAccessibleName(look.markNames.value(i));
        mark->hide();
        imgten_.append(mark);
    }

    Label1_ = new QLabel(form_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->hide();

    announcer_ = new Announcer(form_);

    // This covers the buttons that exist now; keys made later in set_form set it themselves.
    for (QPushButton* b : form_->findChildren<QPushButton*>())
        b->setAutoDefault(true);
}

TypedFrame::~TypedFrame() = default;

// Subclasses call this for their extra boxes, so every box shares the look's typing limit and red
// text.
AnswerBox* TypedFrame::newAnswerBox(const QString& name) {
    auto* box = new AnswerBox(form_);
    box->setObjectName(name);
    box->setTypingLimit(look_.typingLimit);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, QColor(255, 0, 0));
    box->setPalette(pal);
    return box;
}

// The menu bar's height is taken off the height. The smaller of the two ratios keeps the whole
// design in view, and 0.1 is the floor.
float TypedFrame::full_bairitu(int width, int height) const {
    const int drawable = height - bar_->sizeHint().height();
    const float byWidth = static_cast<float>(width) / static_cast<float>(kDesignWidth);
    const float byHeight = static_cast<float>(drawable) / static_cast<float>(kDesignHeight);
    return std::max(0.1f, std::min(byWidth, byHeight));
}

// The scale must be set before set_form, which places everything with it. The session must be
// reset before given() is asked.
void TypedFrame::load() {
    const QSize client = cover_screen(this, false);
    scale_ = Scale{full_bairitu(client.width(), client.height()), true};
    scale_.originX = centred_left(client.width(), kDesignWidth, scale_.bairitu);
    set_form();
    lblmon_->setText(QStringLiteral("第 １ 問"));
    session_.reset(current_topic());
    PASS::seikaisu = 0;
    waits_ = new QObject(this);
    // The min keeps a resumed count above ten from indexing past the marks.
    if (session_.given()) {
        // A given drill that came from another screen goes on where it was.
        lblmon_->setText(counter_text(mondai_bangou()));
        PASS::seikaisu = static_cast<qint16>(session_.right());
        for (int i = 0; i < std::min(session_.right(), static_cast<int>(imgten_.size())); ++i)
            show_mark(i);
    }
    next_problem();
    show_nokori();
    session_.begin();
    // The pupil can type the first answer at once.
    txtkotae_->setFocus();
    if (PASS::seiseki_siyou) {
        setWindowTitle(PASS::namae.isEmpty() ? look_.title + QStringLiteral("　　みんなで学習")
                                             : look_.title + QStringLiteral("　　") + PASS::namae +
                                                   QStringLiteral("さんが学習"));
    }
}

void TypedFrame::set_form() {
    // Keys are made from the current count up to index 10, so on the first call key 0 is kept and
    // keys 1..10 are added.
    for (int i = static_cast<int>(cmd1_.size()); i <= 10; ++i) {
        auto* key = new QPushButton(form_);
        key->setObjectName(QStringLiteral("cmd1(%1)").arg(i));
        key->setAutoDefault(true);
        cmd1_.append(key);
    }
    for (int i = 0; i <= 10; ++i) {
        QPushButton* key = cmd1_[i];
        colour_button(key, QColor(255, 255, 0));
        // TabFocus keeps a click on a key from taking the focus, so the answer box keeps the caret
        // while the pad is used.
        key->setFocusPolicy(Qt::TabFocus);
        key->show();
        connect(key, &QPushButton::clicked, this, [this, i] {
            // While a line waits, a pad key goes on.
            if (turns_.waiting())
                go_on();
            else
                pad_key(i);
        });
    }
    place_frame();
    set_font();
}

void TypedFrame::reset_form() {
    place_frame();
}

void TypedFrame::place_frame() {
    const Scale& s = scale_;
    // Three columns 75 apart from left 500, with rows from top 225: index 4 ("5") sits at 575,
    // 300.
    for (int i = 0; i <= 10; ++i)
        s.place(cmd1_[i], 75, 75, 500 + 75 * (i % 3), 225 + 75 * (i / 3));
    s.place(cmdkesu_, 75, 75, 650, 450);
    s.place(lblmon_, 200, 50, 50, 25);
    s.place(cmdtasikame_, 300, 100, 100, 400);
    s.place(lbltokuten_, 350, 100, 100, 400);
    const QRectF r = remark_place();
    s.place(pansindan_, r.width(), r.height(), r.left(), r.top());
    // The hint is placed here only after show_remark has moved it onto the form.
    if (pansindan_->hint()->parentWidget() == form_)
        s.place(pansindan_->hint(), 470, 34, 20, 503);
    // Under the counter, above the problem.
    if (lblnokori_ != nullptr)
        s.place(lblnokori_, 400, 25, 50, 75);
    for (int i = 0; i < 10; ++i)
        s.place(imgten_[i], 40, 40, 300 + 45 * i, 25);
    // The base places neither txtkotae_ nor lblmondai_, so each subclass must place them in
    // place_own.
    place_own(s);

    for (int i = 0; i < 10; ++i)
        cmd1_[i]->setText(QString::fromLatin1(kKeyCaptions[i]));
    QPushButton* key10 = cmd1_[10];
    key10->setText(look_.key10Caption);
    if (!look_.key10Picture.isEmpty()) {
        // The icon takes three fifths of the key's shorter side, at least 1 pixel: a key 75 pixels
        // square gets a 45-pixel icon.
        const int side = std::max(1, std::min(key10->width(), key10->height()) * 3 / 5);
        key10->setIcon(QIcon(render_picture(look_.key10Picture, QSize(side, side))));
        key10->setIconSize(QSize(side, side));
    }
    if (!look_.key10Tip.isEmpty())
        key10->setToolTip(look_.key10Tip);
    key10->setAccessibleName(look_.key10Name);
    cmdkesu_->setText(QStringLiteral("けす"));
    // This follows the placement because the marks' sizes may have changed.
    render_marks();
}

// Only the marks on show are drawn here; each other one is drawn the first
// time it is shown (show_mark), which keeps ten pictures off the opening.
void TypedFrame::render_marks() {
    for (int i = 0; i < imgten_.size(); ++i) {
        if (imgten_[i]->isHidden())
            imgten_[i]->clear();
        else
            render_mark(i);
    }
}

void TypedFrame::render_mark(int i) {
    QLabel* mark = imgten_[i];
    // The picture is rendered again only when the size changes. Mark 3 of the ratio drill uses
    // "pictures/typed/hata3.svg".
    if (mark->pixmap().size() != mark->contentsRect().size())
        mark->setPixmap(render_picture(look_.markPattern.arg(i), mark->contentsRect().size()));
}

void TypedFrame::show_mark(int i) {
    render_mark(i);
    imgten_[i]->show();
}

void TypedFrame::set_font() {
    const Scale& s = scale_;
    for (QPushButton* key : cmd1_)
        key->setFont(design_font(kPMincho, s.fontSize(30), true));
    cmdkesu_->setFont(design_font(kPMincho, s.fontSize(24), true));
    lblmon_->setFont(design_font(kPMincho, s.fontSize(28), true));
    lblmondai_->setFont(design_font(kPMincho, s.fontSize(look_.mondaiFont), true));
    txtkotae_->setFont(design_font(kPMincho, s.fontSize(48), true));
    cmdtasikame_->setFont(design_font(kPMincho, s.fontSize(48), true));
    lbltokuten_->setFont(design_font(kPMincho, s.fontSize(50), true));
    // The size of the screen's hints; the panel has room for four rows.
    pansindan_->setFont(design_font(kPGothic, s.fontSize(14), true));
    pansindan_->hint()->setFont(pansindan_->font());
    if (lblnokori_ != nullptr)
        lblnokori_->setFont(design_font(kPGothic, s.fontSize(14), true));
    font_own(s);
}

AnswerBox* TypedFrame::kakiba() const {
    return txtkotae_;
}

// An index outside 0..10 is ignored; otherwise the key's caption is appended to the writing place,
// whatever its typing limit.
void TypedFrame::pad_key(int index) {
    if (index < 0 || index > 10)
        return;
    kakiba()->append(cmd1_[index]->text());
}

QString TypedFrame::spoken_problem() const {
    return lblmondai_->text().trimmed();
}

// Holds one entry per answer box under the form.
QStringList TypedFrame::given_answer() const {
    QStringList given;
    for (const AnswerBox* box : form_->findChildren<AnswerBox*>())
        given << box->text();
    return given;
}

void TypedFrame::clear_answers() {
    txtkotae_->clear();
}

// Only the writing place's box is cleared, and it gets the focus back.
void TypedFrame::cmdkesu_Click() {
    AnswerBox* box = kakiba();
    box->clear();
    box->setFocus();
}

// While a line waits, the check button acts as go-on instead. It does nothing once the session is
// closed or the screen is leaving.
void TypedFrame::cmdtasikame_Click() {
    if (turns_.waiting()) {
        go_on();
        return;
    }
    if (!session_.open() || leaving_)
        return;
    // Menus, keys and typing stay live during the pause: leaving the screen
    // meanwhile cancels the rest.
    turns_.check(given_answer());
}

// A disabled mnutukau_ means the notebook is in use, so its page is cleared for the next problem.
bool TypedFrame::showVerdict(const drill::Verdict& verdict) {
    show_remark();
    if (!mnutukau_->isEnabled())
        notebook::clear();
    cmdtasikame_->hide();
    lbltokuten_->show();
    if (verdict.right)
        seikai();
    else
        matigai();
    announce_mark(verdict.right);
    return true;
}

void TypedFrame::show_nokori() {
    // Made only for a review drill: other drills show what they always did.
    if (!session_.given())
        return;
    if (lblnokori_ == nullptr) {
        lblnokori_ = new QLabel(form_);
        lblnokori_->setObjectName(QStringLiteral("lblnokori"));
        plain_label(lblnokori_, QColor(0, 0, 160));
        scale_.place(lblnokori_, 400, 25, 50, 75);
        lblnokori_->setFont(design_font(kPGothic, scale_.fontSize(14), true));
    }
    // With 10 problems at number 3, this reads "のこり 7 問".
    if (session_.given())
        lblnokori_->setText(
            QStringLiteral("ふくしゅう　のこり %1 問").arg(session_.length() - session_.number()));
    lblnokori_->setVisible(session_.given());
}

QRectF TypedFrame::remark_place() const {
    // Between the answer row and the mark.
    return QRectF(2, 325, 496, 74);
}

void TypedFrame::showWaiting(bool waiting) {
    pansindan_->setWaiting(waiting);
}

void TypedFrame::go_on() {
    // Nothing goes on after leave, since the waits are gone.
    if (leaving_)
        return;
    turns_.goOn();
}

void TypedFrame::mousePressEvent(QMouseEvent* e) {
    // A click anywhere on the screen goes on.
    if (turns_.waiting())
        go_on();
    QMainWindow::mousePressEvent(e);
}

void TypedFrame::clearVerdict() {
    pansindan_->hide();
}

// Answers are cleared before txtkotae_ takes the focus, which matches a subclass that resets its
// writing place to the first box.
void TypedFrame::showNext() {
    next_problem();
    lbltokuten_->hide();
    cmdtasikame_->show();
    lblmon_->setText(counter_text(mondai_bangou()));
    show_nokori();
    clear_answers();
    txtkotae_->setFocus();
    announce_problem();
}

void TypedFrame::next_problem() {
    // When the session gives no problem, the labels keep the last one, but the description is
    // still refreshed.
    if (const std::optional<Problem> p = session_.nextProblem()) {
        session_.present(*p);
        show_problem(*p);
    }
    // Said again whenever the box gets the focus.
    txtkotae_->setAccessibleDescription(spoken_problem());
}

void TypedFrame::announce_problem() {
    announcer_->say(lblmon_->text() + QStringLiteral("　") + spoken_problem());
}

void TypedFrame::announce_mark(bool right) {
    QString text = spoken_mark(right) + QStringLiteral("　") + lbltokuten_->text();
    if (const QString remark = pansindan_->spoken(this); !remark.isEmpty())
        text += QStringLiteral("　") + remark;
    announcer_->say(text);
}

void TypedFrame::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Announces once, and only on a show the program made, not one from the window system.
    if (!announced_ && !e->spontaneous()) {
        announced_ = true;
        announce_problem();
    }
}

void TypedFrame::show_remark() {
    // The hint stands under the mark, so the line and its step have the
    // panel's whole width; moved there when a line first shows.
    QLabel* hint = pansindan_->hint();
    if (!session_.remark().isEmpty() && hint->parentWidget() != form_) {
        hint->setParent(form_);
        hint->hide();
        scale_.place(hint, 470, 34, 20, 503);
        hint->setFont(pansindan_->font());
    }
    // The remark and its step come from the session after each check.
    pansindan_->showRemark(Remark(session_.remark(), session_.step()), false, pansindan_->font());
}

// The window closes after handing over, so closeEvent runs leave and puts the notebook away.
void TypedFrame::handOver(int topic) {
    hand_over_to_topic(topic);
    close();
}

void TypedFrame::seikai() {
    play_oto(QStringLiteral("seikai.wav"));
    seams().randomize();
    const int c = 8 + random_below(7);
    const int w = random_below(10);
    set_text_colour(lbltokuten_, classic_colour(c));
    lbltokuten_->setText(praise_word(w));
    // The mark of this answer: one more than were right before it.
    const int mark = session_.right() - 1;
    if (mark >= 0 && mark < imgten_.size())
        show_mark(mark);
    // The score screen reads the count from here once the drill is over.
    PASS::seikaisu = static_cast<qint16>(session_.right());
}

void TypedFrame::matigai() {
    play_oto(QStringLiteral("matigai.wav"));
    lbltokuten_->setText(kTigauyo);
}

void TypedFrame::showScore() {
    // The count is stored before the score screen is shown, since that screen reads it.
    PASS::seikaisu = static_cast<qint16>(session_.right());
    Navigator::instance().show(screens::frmtokuten);
    close();
}

void TypedFrame::mnumokuji_Click() {
    Navigator::instance().show(screens::frmhyosi);
    close();
}

void TypedFrame::mnuend_Click() {
    // leave runs before quit, so no pause or wait still pending fires.
    leave();
    seams().quit();
}

void TypedFrame::mnutukau_Click() {
    mnutukawanai_->setEnabled(true);
    mnutukau_->setEnabled(false);
    const int narrow = narrowed_width();
    resize(narrow, height());
    // Two thirds of the scale, worked in double and stored as float: 1.5 becomes 1.0.
    scale_.bairitu =
        static_cast<float>(static_cast<double>(static_cast<float>(scale_.bairitu)) * 2.0 / 3.0);
    scale_.originX = centred_left(narrow, kDesignWidth, scale_.bairitu);
    set_font();
    reset_form();
    // Its own close box puts the notebook away as "使わない" does.
    if (QWidget* note = notebook::show(this))
        note->installEventFilter(this);
}

void TypedFrame::mnutukawanai_Click() {
    // Closing the notebook widens the drill already (its close is watched);
    // only a notebook that was not there leaves that to here.
    notebook::close();
    if (!mnutukau_->isEnabled())
        widen();
}

bool TypedFrame::eventFilter(QObject* watched, QEvent* e) {
    // Widens only for the notebook's own close while it is in use and the screen is not leaving.
    if (e->type() == QEvent::Close && !leaving_ && !mnutukau_->isEnabled() &&
        watched == notebook::window())
        widen();
    return QMainWindow::eventFilter(watched, e);
}

void TypedFrame::widen() {
    mnutukawanai_->setEnabled(false);
    mnutukau_->setEnabled(true);
    const int width = available_rect().width();
    resize(width, height());
    // The scale is worked out afresh for the full width rather than by undoing the two-thirds
    // step.
    scale_.bairitu = full_bairitu(width, height());
    scale_.originX = centred_left(width, kDesignWidth, scale_.bairitu);
    set_font();
    reset_form();
}

void TypedFrame::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    // Cleanup runs only for a close that was accepted.
    if (e->isAccepted()) {
        leave();
        notebook::close();
    }
}

void TypedFrame::leave() {
    leaving_ = true;
    // waits_ is set to null after the delete, so a second leave deletes nothing.
    delete waits_;
    waits_ = nullptr;
}

void TypedFrame::keyPressEvent(QKeyEvent* e) {
    // When enter_rule does not take the key, QMainWindow handles it.
    if (!enter_rule(this, e->key(), EnterTakes::DefaultOnly, [this] { cmdtasikame_Click(); }))
        QMainWindow::keyPressEvent(e);
}

} // namespace m6
