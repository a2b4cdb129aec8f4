#pragma once

namespace m6 {
// Registers every screen, the topic table and the console commands.
void wire_program();
} // namespace m6
