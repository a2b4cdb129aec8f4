#pragma once
// Proportional layout: each full-screen screen places every control itself
// from design values on a fixed grid times a scale factor `bairitu`; small
// dialogs keep a fixed size and are centred.

#include "shell/rounding.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace m6 {

// Sets, in this order, the control's width, height, left and top, in the
// pixels of its container.
void set_cont(QWidget* cont, int co_width, int co_height, int co_left, int co_top);

// The scale of one screen. `single` says whether the factor and its products
// are single-precision numbers (menu, typed-answer screens) or double.
struct Scale {
    double bairitu = 1.0;
    bool single = true;
    // Pixels added to every left edge: the designed area's place when it is
    // centred on a screen wider than the design.
    int originX = 0;

    double product(double design) const;
    qint16 operator()(double design) const { return cint16(product(design)); }
    // set_cont with the four design values scaled.
    void place(QWidget* cont, double w, double h, double l, double t) const;
    // A design font size times the factor, kept as a single-precision number
    // of points (not rounded to whole points).
    double fontSize(double design) const;
};

// Puts a full-screen window over the whole screen at 0, 0 and returns its
// drawable rectangle size. `frameless` windows take the whole screen; the
// others take the available area (the window manager adds its title bar).
QSize cover_screen(QWidget* window, bool frameless);

// Where the designed area, `designWidth` design units wide at `bairitu`,
// starts across a client `clientWidth` pixels wide: centred when the client
// is wider, at 0 otherwise.
int centred_left(int clientWidth, double designWidth, double bairitu);

// Places `area`, a see-through child holding a screen's controls, over the
// designed part of `client` (as high as it, centred across it), so the
// controls keep their design places inside it while the screen's background
// fills the whole client.
void place_design_area(QWidget* area, QSize client, double designWidth, double bairitu);

// Moves every child widget of `from` into `area` (a new child of `from`),
// keeping their order, visibility and places.
void adopt_children(QWidget* from, QWidget* area);

// How much larger than the system's the text of messages and tips is drawn:
// the screen's size over the design screen's 800 x 600, never below 1.
double text_factor();

// Fixed-size dialog: size first, then centred on the screen.
void centre_fixed(QWidget* window, int width, int height);

// The width of a typed-answer drill narrowed to two thirds beside the
// notebook; the notebook's left edge stands there.
int narrowed_width();

// The screen the program's windows go on.
QRect screen_rect();
QRect available_rect();

} // namespace m6
