#include "areas/register.h"

#include "areas/frmhajime.h"
#include "areas/topic.h"
#include "areas/visualiser.h"
#include "shell/navigator.h"
#include "shell/screens.h"

namespace m6 {

void register_areas() {
    areas::register_topic();
    Navigator& nav = Navigator::instance();
    nav.add(screens::frmhajime, [] { return new areas::Frmhajime; });
    nav.add(screens::frmmm_cm, [] { return new areas::AreaVisualiser(areas::Grid::MmCm); });
    nav.add(screens::frmcm_m, [] { return new areas::AreaVisualiser(areas::Grid::CmM); });
    nav.add(screens::frmm_km, [] { return new areas::AreaVisualiser(areas::Grid::MKm); });
}

} // namespace m6
