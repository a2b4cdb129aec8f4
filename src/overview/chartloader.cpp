#include "overview/progresschart.h"

#include "shell/modules.h"

namespace m6::overview {

ProgressChart* load_progress_chart(QWidget* parent) {
    auto create = reinterpret_cast<M6CreateProgressChart>(
        resolve_module(QStringLiteral("m6charts"), "m6_create_progress_chart",
                       QStringLiteral(M6_CHARTS_MODULE_BUILD_PATH)));
    return create != nullptr ? create(parent) : nullptr;
}

} // namespace m6::overview
