#pragma once

namespace m6 {
// Registers this subsystem's screens with the navigator and its console
// commands with the command line.
void register_typed();
} // namespace m6
