#include "results/register.h"

#include "results/frmkekka.h"
#include "results/frmtokuten.h"
#include "shell/navigator.h"
#include "shell/screens.h"

namespace m6 {

void register_results(const drill::Drills& drills) {
    Navigator& nav = Navigator::instance();
    nav.add(screens::frmtokuten, [&drills] { return new Frmtokuten(drills); });
    nav.add(screens::frmkekka, [&drills] { return new Frmkekka(drills); });
}

} // namespace m6
