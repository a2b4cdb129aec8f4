#pragma once
// An answer box of the typed-answer drills. Typing may be limited to a
// number of characters while text written by the program is not; and the
// window's menu shortcuts (Ctrl+X, Ctrl+A ...) win over the box's own editing
// keys, so "終わる" and the hint menu work while the pupil is typing.

#include <QLineEdit>

namespace m6 {

class AnswerBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AnswerBox(QWidget* parent = nullptr);

    // At most `n` characters may be typed or pasted; 0 is no limit.
    void setTypingLimit(int n);
    int typingLimit() const { return limit_; }

    // Appends `s` whatever the limit, puts the caret at the end and takes
    // the focus, as a pad key does.
    void append(const QString& s);

protected:
    bool event(QEvent* e) override;

private:
    void holdToLimit(const QString& now);

    int limit_ = 0;
    QString before_; // the text before the last change
};

} // namespace m6
