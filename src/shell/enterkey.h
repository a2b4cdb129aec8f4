#pragma once
// The one Enter-key rule of the windows. Enter does what the window's
// default button does; in a window whose push buttons take Enter, the push
// button that has the focus is pressed instead, except an option button
// drawn as a button: Enter never changes the option.

#include <functional>

class QWidget;

namespace m6 {

bool is_enter_key(int key);

enum class EnterTakes {
    DefaultOnly,   // every control passes Enter on to the default
    FocusedButton, // a focused push button (not an option button) takes it
};

// Applies the rule to `key` arriving in `window`; true when it was Enter
// (then handled, the default being `pressDefault`).
bool enter_rule(QWidget* window, int key, EnterTakes takes,
                const std::function<void()>& pressDefault);

// Escape in a small window that has a close box closes it, as the box
// does; true when `key` was Escape (then handled).
bool escape_closes(QWidget* window, int key);

} // namespace m6
