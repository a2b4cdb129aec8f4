#include "shell/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace m6 {

QKeyEvent* previewed_key(const QWidget* window, QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return nullptr;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w->window() != window)
        return nullptr;
    const QWidget* focus = QApplication::focusWidget();
    if (w == focus)
        return static_cast<QKeyEvent*>(event);
    // The window itself only when nothing in it has the focus: otherwise the
    // press reaching it is one its focused control passed up, seen already.
    if (w == window && (focus == nullptr || focus->window() != window))
        return static_cast<QKeyEvent*>(event);
    return nullptr;
}

} // namespace m6
