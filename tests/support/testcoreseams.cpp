#include "support/testcoreseams.h"

namespace m6test {

double take_draw(QQueue<double>& draws, quint64& state) {
    if (!draws.isEmpty())
        return draws.dequeue();
    // xorshift64*: a fixed, repeatable sequence.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<double>((state * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
}

} // namespace m6test
