#include "areas/frmhajime.h"

#include "areas/areapairs.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/picture.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace m6::areas {

namespace {

// The client area: white, with the background picture drawn over it.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("frmhajime_client"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.size() != size())
            picture_ = render_picture(QStringLiteral("pictures/areas/hajime.svg"), size());
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

} // namespace

QString op1_caption(int index) {
    static const QString captions[9] = {
        QStringLiteral("平方mmと平方cm"),
        QStringLiteral("平方mmと平方m"),
        QStringLiteral("平方cmと平方m"),
        QStringLiteral("平方mと平方km"),
        QStringLiteral("平方mとa(アール）"),
        QStringLiteral("平方mとha(ヘクタール)"),
        QStringLiteral("a(アール)とha(ヘクタール)"),
        QStringLiteral("a(アール)と平方km"),
        QStringLiteral("ha(ヘクタール)と平方km"),
    };
    return index >= 0 && index < 9 ? captions[index] : QString();
}

QColor op1_colour(int index) {
    // Entries 6..14 of the classic 16-colour palette.
    static const QColor palette[9] = {
        QColor(128, 128, 0), QColor(192, 192, 192), QColor(128, 128, 128),
        QColor(0, 0, 255),   QColor(0, 255, 0),     QColor(0, 255, 255),
        QColor(255, 0, 0),   QColor(255, 0, 255),   QColor(255, 255, 0),
    };
    return index >= 0 && index < 9 ? palette[index] : QColor();
}

Frmhajime::Frmhajime(QWidget* parent) : QMainWindow(parent) {
    setObjectName(screens::frmhajime);
    setWindowTitle(QStringLiteral("いろいろな単位の面積"));

    auto* mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    QAction* mnumodoru = mnufile->addAction(QStringLiteral("もどる"));
    mnumodoru->setObjectName(QStringLiteral("mnumodoru"));
    QAction* mnuend = mnufile->addAction(QStringLiteral("おわる"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    connect(mnumodoru, &QAction::triggered, this, [this] {
        if (Navigator::instance().show(screens::frmhyosi) != nullptr)
            close();
    });
    connect(mnuend, &QAction::triggered, this, [] { seams().quit(); });

    auto* form = new Backdrop(this);
    setCentralWidget(form);

    Label1_ = new QLabel(form);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    set_text_colour(Label1_, QColor(255, 0, 0));

    cmdok_ = new QPushButton(form);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    colour_button(cmdok_, QColor(0, 255, 0));
    cmdok_->setDefault(true);
    connect(cmdok_, &QPushButton::clicked, this, [this] { cmdok_Click(); });

    for (int i = 0; i < 9; ++i) {
        op1_[i] = new QPushButton(form);
        op1_[i]->setObjectName(QStringLiteral("op1(%1)").arg(i));
        op1_[i]->setCheckable(true);
        op1_[i]->setAutoExclusive(true);
        colour_button(op1_[i], op1_colour(i));
        connect(op1_[i], &QPushButton::toggled, this, [i](bool on) {
            if (on)
                PASS::tani = static_cast<qint16>(i + 1);
        });
    }

    set_layout();
    set_captions();
    for (int i = 0; i < 8; ++i)
        setTabOrder(op1_[i], op1_[i + 1]);
    setTabOrder(op1_[8], cmdok_);
    op1_[2]->setFocus();
}

void Frmhajime::set_layout() {
    centre_fixed(this, 640, 450);
    set_cont(cmdok_, 200, 50, 200, 270);
    set_cont(op1_[0], 200, 30, 100, 80);
    set_cont(Label1_, 600, 20, 60, 20);
    for (int i = 1; i <= 4; ++i)
        set_cont(op1_[i], 200, 30, 100, 80 + 30 * i);
    for (int i = 5; i <= 8; ++i)
        set_cont(op1_[i], 250, 30, 300, 80 + 30 * (i - 5));
}

void Frmhajime::set_captions() {
    cmdok_->setFont(design_font(kGothic, 20));
    Label1_->setFont(design_font(kGothic, 16, true));
    for (int i = 0; i < 9; ++i) {
        op1_[i]->setFont(design_font(kGothic, 12, true));
        op1_[i]->setText(op1_caption(i));
    }
    // Choosing from here counts as a click: `tani` becomes 3.
    op1_[2]->setChecked(true);
    Label1_->setText(QStringLiteral("学習するところを選んで「学習を始める」をおしてね"));
    cmdok_->setText(QStringLiteral("学習を始める"));
}

void Frmhajime::cmdok_Click() {
    if (Navigator::instance().show(traits(grid_for(PASS::tani)).screen) != nullptr)
        close();
}

void Frmhajime::keyPressEvent(QKeyEvent* event) {
    // "学習を始める" is the default button: Enter on an option presses it.
    if (!enter_rule(this, event->key(), EnterTakes::DefaultOnly, [this] { cmdok_->click(); }))
        QMainWindow::keyPressEvent(event);
}

} // namespace m6::areas
