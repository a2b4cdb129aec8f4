#pragma once
// The screens' fonts: the design's faces (fontnames.h) at the screen's scale.

#include "shell/fontnames.h"
// A text that would not fit its room at a screen's font is fitted there.
#include "shell/textfit.h"

#include <QFont>
#include <QString>

namespace m6 {

// A font of a design face at `points` (fractions kept), bold or not.
QFont design_font(const QString& designFace, double points, bool bold = false);

// Registers the substitutions, the program's default font and the tips'
// font.
void install_fonts();

// The program's default font grown with the screen (never smaller than it):
// for messages and tips, which would otherwise stay at the system's size
// beside text drawn at the screen's scale.
QFont screen_text_font();

} // namespace m6
