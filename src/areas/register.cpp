#include "areas/register.h"

#include "areas/frmhajime.h"
#include "areas/visualiser.h"
#include "shell/navigator.h"
#include "shell/screens.h"
#include "shell/topics.h"

namespace m6 {

void register_areas() {
    // The explorer has no problems: it is on the menu, and nothing more.
    add_topic(Topic{16, QStringLiteral("16.おまけ（いろいろな単位の面積）"),
                    QStringLiteral("面積（おまけ）"), screens::frmhajime});
    Navigator& nav = Navigator::instance();
    nav.add(screens::frmhajime, [] { return new areas::Frmhajime; });
    nav.add(screens::frmmm_cm, [] { return new areas::AreaVisualiser(areas::Grid::MmCm); });
    nav.add(screens::frmcm_m, [] { return new areas::AreaVisualiser(areas::Grid::CmM); });
    nav.add(screens::frmm_km, [] { return new areas::AreaVisualiser(areas::Grid::MKm); });
}

} // namespace m6
