#include "shell/enterkey.h"

#include <QPushButton>
#include <QWidget>

namespace m6 {

bool is_enter_key(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool enter_rule(QWidget* window, int key, EnterTakes takes,
                const std::function<void()>& pressDefault) {
    if (!is_enter_key(key))
        return false;
    if (takes == EnterTakes::FocusedButton) {
        // The window's own focus: a key comes to the window that has it.
        auto* button = qobject_cast<QPushButton*>(window->window()->focusWidget());
        if (button != nullptr && button->window() == window->window() && !button->isCheckable()) {
            button->click(); // a disabled button does nothing
            return true;
        }
    }
    pressDefault();
    return true;
}

bool escape_closes(QWidget* window, int key) {
    if (key != Qt::Key_Escape)
        return false;
    window->window()->close();
    return true;
}

} // namespace m6
