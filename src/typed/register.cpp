#include "typed/register.h"

#include "shell/navigator.h"
#include "shell/screens.h"
#include "typed/frmhi.h"

namespace m6 {

void register_typed() {
    Navigator::instance().add(screens::frmhi, [] { return new Frmhi; });
}

} // namespace m6
