#pragma once
// A label that may have a single black border. A plain Qt frame is drawn in
// the text's colour, so a label whose text colour changes (the praise words,
// the hint captions, the answer boxes) would change its border with it.

#include <QLabel>

namespace m6 {

//
// Its text keeps its colour but gets a dark outline whenever that colour is
// too faint against the colour behind the label (the lime, cyan and yellow
// of the design on white or light grey), so every caption reads.
class BoxLabel : public QLabel {
    Q_OBJECT
public:
    explicit BoxLabel(QWidget* parent = nullptr, bool boxed = true);

    bool boxed() const { return boxed_; }
    void setBoxed(bool on);

    // The colour the text is drawn in, and the colour behind it: the
    // label's own when it fills its background, else that of the nearest
    // container that fills its own.
    QColor textColour() const;
    QColor colourBehind() const;
    // The outline round the text; invalid when the text needs none. Worked
    // out from the colours as they are now: a label that fills its own
    // background only after its colours were set still has the ground it
    // stands on, not its container's.
    QColor outline() const;
    // The outline's width in pixels for text in `f`.
    static int outlineWidth(const QFont& f);

protected:
    void paintEvent(QPaintEvent* e) override;
    // Draws the border (when boxed) over what the label has painted.
    void paintBorder();
    // Draws the text in `f`, outlined when it needs it.
    void drawLabelText(QPainter& p, const QFont& f);

private:
    bool boxed_ = true;
};

} // namespace m6
