#include "metric/register.h"

namespace m6 {

void register_metric() {}

} // namespace m6
