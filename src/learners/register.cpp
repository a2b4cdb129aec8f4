#include "learners/register.h"

#include "learners/frmsiyousya.h"
#include "learners/roster.h"
#include "shell/navigator.h"
#include "shell/screens.h"

namespace m6 {

void register_learners() {
    learners::guard_books_by_roster();
    Navigator::instance().add(screens::frmsiyousya, [] { return new Frmsiyousya; });
}

} // namespace m6
