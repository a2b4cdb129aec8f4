#include "shell/rounding.h"

#include <cmath>
#include <limits>

namespace m6 {

qint16 cint16(double value) {
    if (std::isnan(value))
        return 0;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double r = std::nearbyint(value);
    if (r >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (r <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(r);
}

} // namespace m6
