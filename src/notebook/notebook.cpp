#include "notebook/notebook.h"

#include "notebook/drawpad.h"
#include "shell/navigator.h"
#include "shell/screens.h"

#include <QPointer>
#include <QWidget>

namespace m6::notebook {

namespace {
QPointer<QWidget>& current() {
    static QPointer<QWidget> w;
    return w;
}
} // namespace

QWidget* show(QWidget* caller) {
    QPointer<QWidget>& w = current();
    // A window that was closed but not yet deleted counts as unloaded.
    if (w && !w->isVisible() && w->testAttribute(Qt::WA_DeleteOnClose))
        w = nullptr;
    if (!w) {
        w = Navigator::instance().create(screens::frmsitagaki);
        if (!w)
            return nullptr;
        // Owned by the drill beside which it stands, so it never outlives it.
        if (caller != nullptr)
            w->setParent(caller->window(), w->windowFlags());
    }
    w->show();
    w->raise();
    return w;
}

void close() {
    QPointer<QWidget>& w = current();
    if (w)
        w->close();
    w = nullptr;
}

void clear() {
    QWidget* w = current();
    if (w == nullptr)
        return;
    if (auto* pad = w->findChild<DrawPad*>())
        pad->clear();
}

QWidget* window() {
    QWidget* w = current();
    return w != nullptr && w->isVisible() ? w : nullptr;
}

} // namespace m6::notebook
