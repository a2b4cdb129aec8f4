#include "notebook/frmsitagaki.h"

#include "notebook/drawpad.h"
#include "shell/enterkey.h"
#include "shell/layout.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace m6 {

Frmsitagaki::Frmsitagaki(QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmsitagaki"));
    setWindowTitle(QStringLiteral("けいさんノート"));

    pad_ = new DrawPad(this);
    pad_->setObjectName(QStringLiteral("sitagaki"));
    setCentralWidget(pad_);

    QMenu* mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    auto item = [this](QMenu* menu, const char* name, const QString& text, auto fn) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    item(mnufile, "mnukesu", QStringLiteral("けす"), [this] { pad_->clear(); });
    mnufile->addSeparator();
    QMenu* mnuiro = mnufile->addMenu(QStringLiteral("色"));
    mnuiro->setObjectName(QStringLiteral("mnuiro"));
    mnuiro->menuAction()->setObjectName(QStringLiteral("mnuiro"));
    item(mnuiro, "mnukuro", QStringLiteral("黒"), [this] { pad_->setPenColor(QColor(0, 0, 0)); });
    item(mnuiro, "mnuao", QStringLiteral("青"), [this] { pad_->setPenColor(QColor(0, 0, 255)); });
    item(mnuiro, "mnuaka", QStringLiteral("赤"), [this] { pad_->setPenColor(QColor(255, 0, 0)); });
    mnufile->addSeparator();
    QMenu* mnufutosa = mnufile->addMenu(QStringLiteral("太さ"));
    mnufutosa->setObjectName(QStringLiteral("mnufutosa"));
    mnufutosa->menuAction()->setObjectName(QStringLiteral("mnufutosa"));
    item(mnufutosa, "mnuhosoi", QStringLiteral("細い"), [this] { pad_->setPenWidth(1); });
    item(mnufutosa, "mnufutoi", QStringLiteral("太い"), [this] { pad_->setPenWidth(3); });

    // Load: as tall as the screen, flush with its right edge, and beginning
    // where the narrowed drill ends (about a third of the screen), so there
    // is no gap between the two. Its size is fixed.
    const QRect avail = available_rect();
    const int left = narrowed_width();
    setGeometry(avail.x() + left, avail.y(), avail.width() - left, avail.height());
    setFixedSize(size());
}

void Frmsitagaki::keyPressEvent(QKeyEvent* event) {
    // Escape puts the notebook away, as its close box does.
    if (!escape_closes(this, event->key()))
        QMainWindow::keyPressEvent(event);
}

} // namespace m6
