#pragma once
// The screens' fonts: the design's faces (fontnames.h) at the screen's scale.

#include "shell/fontnames.h"

#include <QFont>
#include <QString>

namespace m6 {

// A font of a design face at `points` (fractions kept), bold or not.
QFont design_font(const QString& designFace, double points, bool bold = false);

// `f`, made smaller when `text` would not fit in `room` pixels at its size,
// so a long problem or answer is drawn whole rather than cut off.
QFont fit_font(QFont f, const QString& text, int room);

// Registers the substitutions, the program's default font and the tips'
// font.
void install_fonts();

// The program's default font grown with the screen (never smaller than it):
// for messages and tips, which would otherwise stay at the system's size
// beside text drawn at the screen's scale.
QFont screen_text_font();

} // namespace m6
