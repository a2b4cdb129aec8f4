#pragma once
// The area-unit explorer's row of the menu.

namespace m6::areas {

// The menu number of the explorer.
inline constexpr int kTopic = 16;

// Puts the explorer on the menu. It has no problems: nothing is drilled,
// printed or kept for it.
void register_topic();

} // namespace m6::areas
