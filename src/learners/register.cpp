#include "learners/register.h"

namespace m6 {

void register_learners() {}

} // namespace m6
