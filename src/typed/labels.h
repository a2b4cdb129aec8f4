#pragma once
// The two looks of the drills' labels: transparent with coloured text, or a
// coloured box with a thin black border (the border keeps its colour whatever
// colour the text takes).

#include <QColor>

class QLabel;

namespace m6 {

class BoxLabel;

void plain_label(QLabel* l, const QColor& text);
void bordered_label(BoxLabel* l, const QColor& text, const QColor& back);

} // namespace m6
