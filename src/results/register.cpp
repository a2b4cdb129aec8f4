#include "results/register.h"

namespace m6 {

void register_results() {}

} // namespace m6
