#include "typed/answerbox.h"

#include <QAction>
#include <QKeyEvent>
#include <QValidator>

namespace m6 {

namespace {
// Refuses an edit that would make the text longer than the limit; text set by
// the program is never validated, so the pad may write past it.
class LengthLimit : public QValidator {
public:
    LengthLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int&) const override {
        return input.size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};
} // namespace

AnswerBox::AnswerBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
}

void AnswerBox::setTypingLimit(int n) {
    limit_ = n;
    delete validator();
    setValidator(n > 0 ? new LengthLimit(n, this) : nullptr);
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
