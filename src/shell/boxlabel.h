#pragma once
// A label that may have a single black border. A plain Qt frame is drawn in
// the text's colour, so a label whose text colour changes (the praise words,
// the hint captions, the answer boxes) would change its border with it.

#include <QLabel>

namespace m6 {

class BoxLabel : public QLabel {
    Q_OBJECT
public:
    explicit BoxLabel(QWidget* parent = nullptr, bool boxed = true);

    bool boxed() const { return boxed_; }
    void setBoxed(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;
    // Draws the border (when boxed) over what the label has painted.
    void paintBorder();

private:
    bool boxed_ = true;
};

} // namespace m6
