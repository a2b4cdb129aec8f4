// The program's composition: every subsystem's topics, every screen under
// its name, and the console commands, around the drills' shared state. Kept out of main() so the
// tests that walk whole journeys through the program wire it the same way.

#include "app/wiring.h"

#include "drill/session.h"
#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/screens.h"

#include "areas/register.h"
#include "fractions/register.h"
#include "learners/register.h"
#include "metric/register.h"
#include "notebook/register.h"
#include "overview/register.h"
#include "results/register.h"
#include "review/register.h"
#include "typed/register.h"
#include "worksheets/register.h"
#include "xapi/register.h"

namespace m6 {

void wire_program(drill::Drills& drills) {
    Navigator& nav = Navigator::instance();
    // Back on the menu, no drill goes on: the screens draw their own
    // problems again until a review is started.
    nav.add(screens::frmhyosi, [&drills] {
        drills.plan.stop();
        return new Frmhyosi;
    });
    // Each subsystem puts its own topics on the menu.
    register_notebook();
    register_fractions(drills);
    register_typed(drills);
    register_metric(drills);
    register_areas();
    register_learners();
    register_results(drills);
    register_worksheets();
    register_overview();
    register_review(drills);
    register_xapi(drills);
}

} // namespace m6
