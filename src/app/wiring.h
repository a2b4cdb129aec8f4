#pragma once

namespace m6 {
namespace drill {
class Drills;
}
// Puts every subsystem's topics on the menu and registers every screen and
// the console commands, handing the screens `drills` (which outlives them).
void wire_program(drill::Drills& drills);
} // namespace m6
