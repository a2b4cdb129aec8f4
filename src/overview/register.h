#pragma once

namespace m6 {
// The class overview window and the --report command.
void register_overview();
} // namespace m6
