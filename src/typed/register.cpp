#include "typed/register.h"

namespace m6 {

void register_typed() {}

} // namespace m6
