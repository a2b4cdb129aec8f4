#include "notebook/register.h"

#include "notebook/frmsitagaki.h"
#include "shell/navigator.h"
#include "shell/screens.h"

namespace m6 {

void register_notebook() {
    Navigator::instance().add(screens::frmsitagaki, [] { return new Frmsitagaki; });
}

} // namespace m6
