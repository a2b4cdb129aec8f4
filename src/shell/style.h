#pragma once
// The one look of the program's coloured buttons, command buttons and option
// buttons drawn as buttons alike, and the one way a label's text gets its
// colour.

#include <QColor>

class QPushButton;
class QWidget;

namespace m6 {

// Gives `b` the coloured buttons' look: the face `face`, a raised grey edge
// that turns blue with the focus and sinks in while the button is pressed
// or chosen, the caption black (white on a face too dark for black), grey
// when disabled. The face and caption colours are the palette's, which
// pictures of the screen read.
void colour_button(QPushButton* b, const QColor& face);

// Gives the text of `w` (a label) the colour `text`, through its palette,
// where outlines and pictures of the screen read it.
void set_text_colour(QWidget* w, const QColor& text);

// Makes the platform's style, with one change, the program's: the arrow a
// menu bar keeps for menus that do not fit is drawn, not read from an image
// file. Qt's own reading of that file loads every picture plug-in (and the
// JPEG library) while the first window is being made.
void install_program_style();

} // namespace m6
