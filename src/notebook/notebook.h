#pragma once
// The notebook window's operations for the drills that open it beside
// themselves: show, close and clear. There is at most one notebook window.

class QWidget;

namespace m6::notebook {

// Loads the notebook window when it is not open (which sizes and places it at
// the right third of the screen) and shows it, non-modal, beside `caller`.
// Returns the window, or nullptr when no notebook is registered.
QWidget* show(QWidget* caller);

// Unloads the window: the drawing, colour and width are lost. Closing a
// notebook that is not open does nothing.
void close();

// Erases the drawing; the pen keeps its colour and width. Does nothing when
// the notebook is not open.
void clear();

// The open notebook window, or nullptr.
QWidget* window();

} // namespace m6::notebook
