#pragma once
// The menu's topics for a test that does not put the whole program
// together: every subsystem's own registration, as the program calls it.

namespace m6::test {

// Puts all sixteen topics on the menu with their problems' rules (no
// screens); calling it again changes nothing.
void register_every_topic();

} // namespace m6::test
