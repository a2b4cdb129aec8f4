#pragma once
// A label whose text is drawn smaller when it would not fit its width at its
// font's size, so a long problem is never cut off at the edges. The font
// itself keeps the size the layout gave it. Without a border unless asked.

#include "shell/boxlabel.h"

namespace m6 {

class FitLabel : public BoxLabel {
    Q_OBJECT
public:
    explicit FitLabel(QWidget* parent = nullptr);

    // The font the text is drawn with: the label's font, shrunk to fit.
    QFont drawnFont() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace m6
