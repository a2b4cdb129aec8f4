#pragma once

namespace m6 {
namespace drill {
class Drills;
}
// Registers this subsystem's screens with the navigator and its console
// commands with the command line.
void register_results(const drill::Drills& drills);
} // namespace m6
