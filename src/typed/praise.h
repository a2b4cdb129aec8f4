#pragma once
// The praise of a right answer on the typed-answer drills: one of ten words in
// one of seven colours of the classic 16-colour palette.

#include <QColor>
#include <QString>

namespace m6 {

// Colour `index` (0..15) of the classic 16-colour palette; black outside it.
QColor classic_colour(int index);

// Praise word `w` (0..9).
QString praise_word(int w);

inline const QString kTigauyo = QStringLiteral("ちがうよ");

} // namespace m6
