#pragma once

namespace m6 {
namespace drill {
class Drills;
}
// Puts the ratio topic on the menu and registers its screen.
void register_typed(drill::Drills& drills);
} // namespace m6
