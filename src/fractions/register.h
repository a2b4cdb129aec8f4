#pragma once

namespace m6 {
namespace drill {
class Drills;
}
// Puts the fraction topics on the menu, registers this subsystem's screens
// with the navigator and its console commands with the command line.
void register_fractions(drill::Drills& drills);
} // namespace m6
