// The program's composition: every screen under its name, the topic table,
// and the console commands. Kept out of main() so the tests that walk whole
// journeys through the program wire it the same way.

#include "app/wiring.h"

#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/screens.h"
#include "shell/topics.h"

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

void wire_program() {
    Navigator& nav = Navigator::instance();
    nav.add(screens::frmhyosi, [] { return new Frmhyosi; });
    // Topic index -> the screen that serves it, from the topic table.
    for (const Topic& t : topics())
        nav.setTopicScreen(t.index(), t.screen);
    register_notebook();
    register_fractions();
    register_typed();
    register_metric();
    register_areas();
    register_learners();
    register_results();
    register_worksheets();
    register_overview();
    register_review();
    register_xapi();
}

} // namespace m6
