#include "notebook/register.h"

namespace m6 {

void register_notebook() {}

} // namespace m6
