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
    if (w != QApplication::focusWidget() && w != window)
        return nullptr;
    return static_cast<QKeyEvent*>(event);
}

} // namespace m6
