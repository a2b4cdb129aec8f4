#include "fractions/register.h"

namespace m6 {

void register_fractions() {}

} // namespace m6
