#include "shell/remarkview.h"

#include "shell/textfit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace m6 {

namespace {

const QColor kLineColour(0, 0, 160);

// A label whose text (the line as said, for a screen reader and a test) is
// drawn in rows broken only between phrases.
class PhraseLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(kLineColour);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop,
                   fit_text(text(), font(), FitRoom(width()), Fit::WrapPhrases).text);
    }
};

} // namespace

StepView::StepView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stepview"));
}

void StepView::setStep(const Step& step, bool stacked) {
    step_ = step;
    stacked_ = stacked;
    setAccessibleName(step_text(step));
    update();
}

int StepView::pieceWidth(const StepPart& p) const {
    const QFontMetrics fm(font());
    if (!stacked_ || !p.isFraction())
        return fm.horizontalAdvance(stacked_ ? p.text : step_text({p}));
    const int fracWidth = std::max(fm.horizontalAdvance(p.num), fm.horizontalAdvance(p.den)) +
                          fm.horizontalAdvance(QLatin1Char(' '));
    return (p.whole.isEmpty() ? 0 : fm.horizontalAdvance(p.whole)) + fracWidth;
}

int StepView::rowHeight() const {
    const QFontMetrics fm(font());
    return stacked_ ? 2 * fm.height() + std::max(2, fm.height() / 6) : fm.height();
}

// Pieces left to right; a row full at "＝" goes on in the next row.
QList<QList<StepView::Placed>> StepView::rows(int width) const {
    const QFontMetrics fm(font());
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    QList<QList<Placed>> out;
    QList<Placed> row;
    int x = 0;
    // Groups that start at each "＝".
    QList<QList<const StepPart*>> groups;
    for (const StepPart& p : step_) {
        // Written as text, a row may break between any two words.
        if (groups.isEmpty() || p.text == QStringLiteral("＝") || !stacked_)
            groups.append(QList<const StepPart*>());
        groups.last().append(&p);
    }
    for (const auto& g : groups) {
        int w = 0;
        for (const StepPart* p : g)
            w += pieceWidth(*p) + gap;
        if (!row.isEmpty() && x + w > width) {
            out << row;
            row.clear();
            x = 0;
        }
        for (const StepPart* p : g) {
            const int pw = pieceWidth(*p);
            row << Placed{p, x, pw};
            x += pw + gap;
        }
    }
    if (!row.isEmpty())
        out << row;
    return out;
}

int StepView::heightFor(int width) const {
    return static_cast<int>(rows(width).size()) * rowHeight();
}

void StepView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(kLineColour);
    const QFontMetrics fm(font());
    const int h = rowHeight();
    int top = 0;
    for (const auto& row : rows(width())) {
        for (const Placed& pl : row) {
            const StepPart& part = *pl.part;
            if (!stacked_ || !part.isFraction()) {
                const QString t = stacked_ ? part.text : step_text({part});
                p.drawText(QRect(pl.x, top, pl.width + 1, h), Qt::AlignLeft | Qt::AlignVCenter, t);
                continue;
            }
            int x = pl.x;
            if (!part.whole.isEmpty()) {
                const int ww = fm.horizontalAdvance(part.whole);
                p.drawText(QRect(x, top, ww + 1, h), Qt::AlignLeft | Qt::AlignVCenter, part.whole);
                x += ww;
            }
            const int fw = pl.width - (x - pl.x);
            const int mid = top + h / 2;
            p.drawText(QRect(x, top, fw, mid - top), Qt::AlignHCenter | Qt::AlignBottom, part.num);
            p.drawText(QRect(x, mid, fw, h - (mid - top)), Qt::AlignHCenter | Qt::AlignTop,
                       part.den);
            QPen bar(kLineColour, std::max(1, fm.height() / 12));
            p.setPen(bar);
            const int pad = fm.horizontalAdvance(QLatin1Char(' ')) / 4;
            p.drawLine(x + pad, mid, x + fw - pad, mid);
            p.setPen(kLineColour);
        }
        top += h;
    }
}

RemarkPanel::RemarkPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pansindan"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 224));
    pal.setColor(QPalette::WindowText, kLineColour);
    setPalette(pal);
    setAutoFillBackground(true);
    line_ = new PhraseLabel(this);
    line_->setObjectName(QStringLiteral("lblsindan"));
    line_->setPalette(pal);
    line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    step_ = new StepView(this);
    hint_ = new QLabel(QStringLiteral("Enter でつぎへ"), this);
    hint_->setObjectName(QStringLiteral("lbltugi"));
    hint_->setPalette(pal);
    hint_->hide();
    hide();
}

void RemarkPanel::showRemark(const Remark& remark, bool stacked, const QFont& font) {
    text_ = remark.line;
    line_->setFont(font);
    step_->setFont(font);
    hint_->setFont(font);
    step_->setStep(remark.step, stacked);
    line_->setAccessibleName(remark.line);
    hint_->hide();
    arrange();
    // Hidden widgets keep their visible flag: the line label's own flag
    // tells whether a line is up.
    line_->setVisible(!remark.line.isEmpty());
    setVisible(!remark.line.isEmpty());
}

void RemarkPanel::setWaiting(bool waiting) {
    hint_->setVisible(waiting && isVisible());
}

void RemarkPanel::arrange() {
    const QRect r = contentsRect();
    const QFontMetrics fm(line_->font());
    const int m = std::max(2, fm.height() / 8);
    const int w = std::max(1, r.width() - 2 * m);
    const QString rows = fit_text(text_, line_->font(), FitRoom(w), Fit::WrapPhrases).text;
    line_->setText(text_);
    const int lineHeight = static_cast<int>(rows.count(QLatin1Char('\n')) + 1) * fm.lineSpacing();
    line_->setGeometry(r.left() + m, r.top() + m, w, lineHeight);
    // The hint at the bottom right, unless the screen keeps it elsewhere.
    const bool inside = hint_->parentWidget() == this;
    const QSize hs(fm.horizontalAdvance(hint_->text()) + 2, fm.height());
    if (inside)
        hint_->setGeometry(r.right() - m - hs.width(), r.bottom() - m - hs.height() + 1, hs.width(),
                           hs.height());
    const int stepTop = r.top() + m + lineHeight + m / 2;
    const int stepWidth = std::max(1, inside ? w - hs.width() - m : w);
    step_->setGeometry(r.left() + m, stepTop, stepWidth,
                       std::max(step_->heightFor(stepWidth), r.bottom() - m - stepTop + 1));
}

QString RemarkPanel::spoken(const QWidget* screen) const {
    // What the panel says now, however it came to say it.
    if (!isVisibleTo(screen) || line_->text().isEmpty())
        return QString();
    QString text = QString(line_->text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString step = step_text(step_->step());
    if (!step.isEmpty())
        text += QStringLiteral("　") + step;
    return text;
}

} // namespace m6
