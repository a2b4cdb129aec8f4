#pragma once
// Finding and handling screens in widget tests: controls by objectName,
// stand-in screens for hand-offs, the window on view, and the deferred
// deletion of closed screens.

#include "shell/navigator.h"

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace m6test {

// The control `name` of `w`; the test fails hard when it is missing.
template <typename T = QWidget> T* control(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (c == nullptr)
        qFatal("no control %s", qPrintable(name));
    return c;
}

inline QAction* action(QWidget* w, const QString& name) {
    return control<QAction>(w, name);
}

// Registers a plain window under `name` that records each showing in `log`.
inline void fake_screen(const QString& name, QStringList* log) {
    m6::Navigator::instance().add(name, [name, log] {
        if (log != nullptr)
            log->append(name);
        auto* w = new QWidget;
        w->setObjectName(name);
        return w;
    });
}

// The visible top-level window named `name`, or nullptr.
inline QWidget* shown_window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Deletes the screens that closed themselves, as the event loop would.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Presses a key as the keyboard would: at the window's focused control,
// which passes on what it does not take.
inline void key_at_focus(QWidget* window, Qt::Key k) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != window)
        target = window;
    QTest::keyClick(target, k);
}

} // namespace m6test
