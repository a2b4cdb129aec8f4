#pragma once
// The design names four faces; each is drawn with a Japanese face of the same
// kind (the Mincho ones with the IPA faces, the Gothic ones with the UD
// Gothic faces, whose zero has no slash), so Japanese text always gets
// Japanese glyph shapes. Widget-free: printed pages use the same faces.

#include <QString>
#include <QStringList>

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
// Both, in the order they are tried (for QFont::setFamilies).
QStringList font_families(const QString& designFace);

} // namespace m6
