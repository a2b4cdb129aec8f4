#pragma once

namespace m6 {

// The worksheet window and the --worksheet command.
void register_worksheets();

} // namespace m6
