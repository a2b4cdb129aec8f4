#pragma once
// The design names four faces; each is drawn with a Japanese face of the same
// kind (the Mincho ones with the IPA faces, the Gothic ones with the UD
// Gothic faces, whose zero has no slash), so Japanese text always gets
// Japanese glyph shapes.

#include <QFont>
#include <QString>

namespace m6 {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");

// The family that stands for a design face (the face itself when it is not
// one of the four).
QString font_family(const QString& designFace);
// The family used for a character the first one lacks ("" for none).
QString fallback_family(const QString& designFace);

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
