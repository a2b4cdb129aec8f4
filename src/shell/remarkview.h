#pragma once
// What a drill shows under its mark after a wrong answer that looks like a
// known mistake: the line, wrapped only between phrases (never shrunk), the
// worked step, and the hint that the drill waits for the pupil. The fraction
// screens draw the step's fractions stacked, as their problems are written;
// the typed screens write it as one line of text.

#include "shell/step.h"

#include <QFrame>
#include <QString>

class QLabel;

namespace m6 {

// The worked step, drawn in the widget's font.
class StepView : public QWidget {
    Q_OBJECT
public:
    explicit StepView(QWidget* parent = nullptr);
    void setStep(const Step& step, bool stacked);
    const Step& step() const { return step_; }
    // The height the step needs at `width` in the present font.
    int heightFor(int width) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Placed {
        const StepPart* part;
        int x;
        int width;
    };
    QList<QList<Placed>> rows(int width) const;
    int pieceWidth(const StepPart& p) const;
    int rowHeight() const;

    Step step_;
    bool stacked_ = true;
};

// The panel: `lblsindan` (the line), `stepview` (the step) and `lbltugi`
// ("Enter でつぎへ"), on a pale field with a border.
class RemarkPanel : public QFrame {
    Q_OBJECT
public:
    explicit RemarkPanel(QWidget* parent = nullptr);
    QLabel* line() const { return line_; }
    StepView* stepView() const { return step_; }
    QLabel* hint() const { return hint_; }
    // Shows the remark at `font` inside the panel's present geometry (the
    // step below the line, the hint at the bottom right); hidden when the
    // line is empty. The hint appears only while the drill waits.
    void showRemark(const Remark& remark, bool stacked, const QFont& font);
    void setWaiting(bool waiting);
    // What a screen reader is told of the panel after a mark: the line, on
    // one line, then its step; "" while nothing is on view in `screen`.
    QString spoken(const QWidget* screen) const;

private:
    void arrange();
    QLabel* line_ = nullptr;
    StepView* step_ = nullptr;
    QLabel* hint_ = nullptr;
    QString text_;
};

} // namespace m6
