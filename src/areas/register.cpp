#include "areas/register.h"

namespace m6 {

void register_areas() {}

} // namespace m6
