#include "typed/answerbox.h"

#include <QAction>
#include <QKeyEvent>

#include <algorithm>

namespace m6 {

AnswerBox::AnswerBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    // The text as it stands, not as the signal tells it: the signal of an edit
    // cut back to the limit comes after the cut.
    connect(this, &QLineEdit::textChanged, this, [this] { before_ = text(); });
    connect(this, &QLineEdit::textEdited, this, &AnswerBox::holdToLimit);
}

void AnswerBox::setTypingLimit(int n) {
    limit_ = n;
}

void AnswerBox::holdToLimit(const QString& now) {
    // A validator would not do: once the pad has written past the limit the
    // text is invalid already, and an edit from an invalid text is let through.
    const QString was = before_;
    before_ = now;
    if (limit_ <= 0 || now.size() <= limit_ || now.size() <= was.size())
        return;
    // What the edit put in stands between the part before it and the part
    // after it, both unchanged; of it only what fits is kept.
    qsizetype head = 0;
    while (head < was.size() && head < now.size() && was.at(head) == now.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was.at(was.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    const qsizetype kept = head + tail;
    const qsizetype room = std::max<qsizetype>(0, limit_ - kept);
    const QString put = now.mid(head, now.size() - kept).left(room);
    setText(now.left(head) + put + now.right(tail));
    setCursorPosition(static_cast<int>(head + put.size()));
}

void AnswerBox::append(const QString& s) {
    setText(text() + s);
    setCursorPosition(static_cast<int>(text().size()));
    setFocus();
}

bool AnswerBox::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const QKeySequence pressed(ke->keyCombination());
        const QList<QAction*> actions = window()->findChildren<QAction*>();
        for (QAction* a : actions) {
            if (a->isEnabled() && a->shortcut() == pressed) {
                // Not overridden: the shortcut map gives the key to the menu.
                e->ignore();
                return true;
            }
        }
    }
    return QLineEdit::event(e);
}

} // namespace m6
