#pragma once
// Screens that see every key press before the focused control watch the
// whole application; this picks out the presses meant for one window.

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace m6 {

// The key press when `event`, seen by an application-wide filter on its way
// to `watched`, is one for `window`: offered to its focused control (or to
// the window itself when nothing has the focus). A key the focused control
// does not take is offered again to each parent; those later offers give
// nullptr, so each press is seen once.
QKeyEvent* previewed_key(const QWidget* window, QObject* watched, QEvent* event);

} // namespace m6
