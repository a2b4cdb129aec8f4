#pragma once
// The one look of the program's coloured buttons, command buttons and option
// buttons drawn as buttons alike.

#include <QColor>
#include <QString>

class QPushButton;

namespace m6 {

// A style sheet for a button with the face `face`: a raised grey edge that
// sinks in while the button is pressed or chosen, a black caption (white on a
// face too dark to read black on), grey when disabled.
QString button_style(const QColor& face);

// Gives `b` that look (and the face as its palette's button colour, which
// pictures of the screen and the style read).
void colour_button(QPushButton* b, const QColor& face);

} // namespace m6
