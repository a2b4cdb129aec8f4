#pragma once

namespace m6 {
namespace drill {
class Drills;
}
// Puts the unit topics on the menu, registers their screen and the problem
// sampler.
void register_metric(drill::Drills& drills);
} // namespace m6
