#include "shell/frmhyosi.h"

#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/keypreview.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

namespace m6 {

QWidget* start_numbered_topic(int number) {
    // What loading the menu and pressing its start button would leave behind.
    PASS::oto = true;
    PASS::bangou = static_cast<qint16>(row_of_topic(number));
    PASS::naiyou = topic_titles().value(PASS::bangou);
    PASS::kaisi = true;
    if (QWidget* w = start_topic())
        return w;
    return Navigator::instance().show(screens::frmhyosi);
}

namespace {
void paint(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}
} // namespace

Frmhyosi::Frmhyosi(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmhyosi"));
    setWindowTitle(QStringLiteral("ミズモ　６年  " M6_VERSION_TEXT));
    set_program_icon_soon(this);

    auto* mnufile = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    // Greyed while nothing is kept for the learner in use; looked at each
    // time the menu opens (the learner can change meanwhile), not before the
    // first window is up.
    mnufukusyu_ = mnufile->addAction(QStringLiteral("まちがえた問題のふくしゅう"));
    mnufukusyu_->setObjectName(QStringLiteral("mnufukusyu"));
    connect(mnufile, &QMenu::aboutToShow, this,
            [this] { mnufukusyu_->setEnabled(Navigator::instance().available(screens::fukusyu)); });
    connect(mnufukusyu_, &QAction::triggered, this, [this] {
        if (Navigator::instance().run(screens::fukusyu, this))
            close();
    });
    // What is kept, to be read: open whenever a review can be kept.
    QAction* mnumiru = mnufile->addAction(QStringLiteral("まちがえた問題を見る"));
    mnumiru->setObjectName(QStringLiteral("mnumiru"));
    connect(mnufile, &QMenu::aboutToShow, this,
            [mnumiru] { mnumiru->setEnabled(Navigator::instance().has(screens::frmmiru)); });
    connect(mnumiru, &QAction::triggered, this,
            [] { Navigator::instance().exec(screens::frmmiru); });
    mnufile->addSeparator();
    QAction* mnupurinto = mnufile->addAction(QStringLiteral("プリントを作る…"));
    mnupurinto->setObjectName(QStringLiteral("mnupurinto"));
    connect(mnupurinto, &QAction::triggered, this,
            [] { Navigator::instance().exec(screens::frmpurinto); });
    // The teacher's view over every book, while the results book is in use.
    mnuyousu_ = mnufile->addAction(QStringLiteral("クラスのようす(&C)"));
    mnuyousu_->setObjectName(QStringLiteral("mnuyousu"));
    connect(mnuyousu_, &QAction::triggered, this,
            [] { Navigator::instance().exec(screens::frmyousu); });
    QAction* mnuend = mnufile->addAction(QStringLiteral("おわる(&X)"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(mnuend, &QAction::triggered, this, [] { seams().quit(); });
    auto* mnuseiseki = menuBar()->addMenu(QStringLiteral("成績表の使用について"));
    mnuseiseki->setObjectName(QStringLiteral("mnuseiseki"));
    mnuonsiyou_ = mnuseiseki->addAction(QStringLiteral("使用する"));
    mnuonsiyou_->setObjectName(QStringLiteral("mnuonsiyou"));
    mnunosiyou_ = mnuseiseki->addAction(QStringLiteral("使用しない"));
    mnunosiyou_->setObjectName(QStringLiteral("mnunosiyou"));
    connect(mnuonsiyou_, &QAction::triggered, this, &Frmhyosi::mnuonsiyou_Click);
    connect(mnunosiyou_, &QAction::triggered, this, &Frmhyosi::mnunosiyou_Click);

    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("frmhyosi_client"));
    form->setAutoFillBackground(true);
    paint(form, QPalette::Window, QColor(255, 192, 128));
    setCentralWidget(form);
    // The designed area, centred on a wide screen; the background colour
    // fills the whole window around it.
    area_ = new QWidget(form);
    area_->setObjectName(QStringLiteral("frmhyosi_area"));

    lbl1_ = new QLabel(QStringLiteral("がくしゅうすることをえらんでね"), area_);
    lbl1_->setObjectName(QStringLiteral("lbl1"));
    lbl1_->setAlignment(Qt::AlignCenter);
    set_text_colour(lbl1_, QColor(0, 0, 255));

    List1_ = new QListWidget(area_);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setAccessibleName(lbl1_->text());
    // A long entry is cut at the box's edge rather than scrolled sideways.
    List1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every entry is one line in one font, so the list measures the first
    // only, not all sixteen, before the window appears (≈ 1 ms).
    List1_->setUniformItemSizes(true);

    cmdok_ = new QPushButton(QStringLiteral("がくしゅうをはじめる"), area_);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    colour_button(cmdok_, QColor(0, 255, 0));
    cmdok_->setDefault(true);

    cmdgakusyusya_ = new QPushButton(QStringLiteral("学習する人"), area_);
    cmdgakusyusya_->setObjectName(QStringLiteral("cmdgakusyusya"));
    colour_button(cmdgakusyusya_, QColor(255, 255, 255));
    cmdgakusyusya_->setToolTip(QStringLiteral("学習する人をえらびます。"));

    cmdseiseki_ = new QPushButton(QStringLiteral("成績を見る"), area_);
    cmdseiseki_->setObjectName(QStringLiteral("cmdseiseki"));
    colour_button(cmdseiseki_, QColor(255, 255, 0));
    cmdseiseki_->setToolTip(QStringLiteral("今までの学習の成績が見られるよ"));

    imghyosi_ = new Picture(QStringLiteral("pictures/hyosi.svg"), area_);
    imghyosi_->setObjectName(QStringLiteral("imghyosi"));

    picerabu_ = new QWidget(area_);
    picerabu_->setObjectName(QStringLiteral("picerabu"));
    op1_ = new QPushButton(QStringLiteral("おとがなる"), picerabu_);
    op1_->setObjectName(QStringLiteral("op1"));
    op2_ = new QPushButton(QStringLiteral("おとがならない"), picerabu_);
    op2_->setObjectName(QStringLiteral("op2"));
    for (QPushButton* op : {op1_, op2_}) {
        op->setCheckable(true);
        op->setAutoExclusive(true);
        colour_button(op, QColor(0, 255, 255));
    }

    // Load: the window over the whole screen, then every control placed.
    const QSize client = cover_screen(this, false);
    const int drawable = client.height() - menuBar()->sizeHint().height();
    scale_ = Scale{static_cast<double>(static_cast<float>(drawable) / 569.0f), true};
    place_design_area(area_, QSize(client.width(), drawable), kDesignWidth, scale_.bairitu);
    set_form();
    set_font();

    connect(List1_, &QListWidget::currentRowChanged, this, [](int row) {
        if (row >= 0)
            PASS::bangou = static_cast<qint16>(row);
    });
    connect(List1_, &QListWidget::itemDoubleClicked, this, [this] { cmdok_Click(); });
    connect(cmdok_, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(op1_, &QPushButton::toggled, this, [](bool on) {
        if (on)
            PASS::oto = true;
    });
    connect(op2_, &QPushButton::toggled, this, [](bool on) {
        if (on)
            PASS::oto = false;
    });
    // Back from the chooser or the book, Enter starts the chosen topic again
    // rather than opening the window just closed.
    connect(cmdgakusyusya_, &QPushButton::clicked, this, [this] {
        Navigator::instance().exec(screens::frmsiyousya);
        List1_->setFocus();
    });
    connect(cmdseiseki_, &QPushButton::clicked, this, [this] {
        PASS::kaisi = false;
        Navigator::instance().exec(screens::frmkekka);
        List1_->setFocus();
    });

    List1_->addItems(topic_titles());
    List1_->setCurrentRow(0);
    PASS::bangou = 0;
    op1_->setChecked(true);
    PASS::oto = true;
    show_seiseki_controls();
    PASS::kaisi = false;

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
    List1_->setFocus();
}

Frmhyosi::~Frmhyosi() {
    qApp->removeEventFilter(this);
}

void Frmhyosi::set_form() {
    scale_.place(lbl1_, 600, 40, 100, 40);
    scale_.place(List1_, 400, 350, 50, 100);
    scale_.place(cmdok_, 300, 50, 250, 450);
    scale_.place(cmdgakusyusya_, 150, 50, 600, 390);
    scale_.place(cmdseiseki_, 150, 50, 600, 450);
    scale_.place(imghyosi_, 250, 250, 500, 100);
    scale_.place(picerabu_, 180, 100, 50, 460);
    scale_.place(op1_, 160, 30, 10, 10);
    scale_.place(op2_, 160, 30, 10, 45);
}

void Frmhyosi::set_font() {
    lbl1_->setFont(design_font(kGothic, scale_.fontSize(24), true));
    // Every entry shows whole: where the widest would not fit beside the
    // scroll bar (a high scale factor makes the bar and margins wider than
    // the design thought), the list's face is made smaller for all of them.
    QString widest;
    const QFontMetrics fm(design_font(kGothic, scale_.fontSize(18)));
    for (const QString& t : topic_titles())
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest))
            widest = t;
    List1_->ensurePolished();
    const QStyle* st = List1_->style();
    const int room = List1_->width() - 2 * List1_->frameWidth() -
                     st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List1_) -
                     2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1_) + 1) - 2;
    List1_->setFont(
        fit_text(widest, design_font(kGothic, scale_.fontSize(18)), FitRoom(room), Fit::Shrink)
            .font);
    cmdok_->setFont(design_font(kGothic, scale_.fontSize(20), true));
    cmdgakusyusya_->setFont(design_font(kGothic, scale_.fontSize(20)));
    cmdseiseki_->setFont(design_font(kGothic, scale_.fontSize(20)));
    op1_->setFont(design_font(kGothic, scale_.fontSize(13), true));
    op2_->setFont(design_font(kGothic, scale_.fontSize(13), true));
}

void Frmhyosi::show_seiseki_controls() {
    mnuonsiyou_->setEnabled(!PASS::seiseki_siyou);
    mnunosiyou_->setEnabled(PASS::seiseki_siyou);
    cmdseiseki_->setVisible(PASS::seiseki_siyou);
    cmdgakusyusya_->setVisible(PASS::seiseki_siyou);
    mnuyousu_->setVisible(PASS::seiseki_siyou);
}

void Frmhyosi::cmdok_Click() {
    PASS::kaisi = true;
    QListWidgetItem* item = List1_->currentItem();
    PASS::naiyou = item != nullptr ? item->text() : topic_titles().value(PASS::bangou);
    // A topic whose screen is not there leaves the pupil on the menu.
    if (start_topic() != nullptr)
        close();
}

void Frmhyosi::mnuonsiyou_Click() {
    const QString text = QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                        "ファイルがシステムに必要です。\r"
                                        "成績表を使用しますか。");
    if (seams().message(this, text, QStringLiteral("成績表について"), MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    PASS::seiseki_siyou = true;
    show_seiseki_controls();
    keep_settei();
}

void Frmhyosi::mnunosiyou_Click() {
    PASS::seiseki_siyou = false;
    show_seiseki_controls();
    keep_settei();
}

void Frmhyosi::keep_settei() {
    // Said once a run: the choice still holds until the program ends.
    static bool told = false;
    if (PASS::save_settei() || told)
        return;
    told = true;
    seams().message(this,
                    QStringLiteral("このえらびかたは、設定のファイルに書きこめませんでした。\r"
                                   "プログラムを終わるまでは、このままです。\r"
                                   "次に始めたときは、前のえらびかたにもどります。"),
                    QStringLiteral("成績表について"), MsgButtons::Ok, MsgIcon::Warning);
}

void Frmhyosi::key_down(int key) {
    static const QString letters = QStringLiteral("tanuki");
    const bool letter =
        key >= Qt::Key_A && key <= Qt::Key_Z && letters.contains(QChar(u'a' + (key - Qt::Key_A)));
    if (letter)
        keybuf_ += QChar(u'a' + (key - Qt::Key_A));
    else
        keybuf_.clear();
    if (keybuf_.size() > 6)
        keybuf_ = keybuf_.right(6);
    if (keybuf_ == letters)
        seams().message(this, QStringLiteral("森野　空"), QStringLiteral("制作"));
}

bool Frmhyosi::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* ke = previewed_key(this, watched, event);
    if (ke == nullptr)
        return false;
    key_down(ke->key());
    return enter_rule(this, ke->key(), EnterTakes::FocusedButton, [this] { cmdok_->click(); });
}

} // namespace m6
