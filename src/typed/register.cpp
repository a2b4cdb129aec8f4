/*
 * Registers the ratio topic, then a screen factory that holds `drills` by reference, so the drills
 * must outlive that factory.
 */
#include "typed/register.h"

#include "shell/navigator.h"
#include "shell/screens.h"
#include "typed/frmhi.h"
#include "typed/hi.h"

namespace m6 {

void register_typed(drill::Drills& drills) {
    hi::register_topic();
    Navigator::instance().add(screens::frmhi, [&drills] { return new Frmhi(drills); });
}

} // namespace m6
