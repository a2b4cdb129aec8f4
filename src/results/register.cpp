#include "results/register.h"

#include "results/frmkekka.h"
#include "results/frmtokuten.h"
#include "shell/navigator.h"
#include "shell/screens.h"

namespace m6 {

void register_results() {
    Navigator& nav = Navigator::instance();
    nav.add(screens::frmtokuten, [] { return new Frmtokuten; });
    nav.add(screens::frmkekka, [] { return new Frmkekka; });
}

} // namespace m6
