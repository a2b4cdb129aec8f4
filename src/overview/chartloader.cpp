#include "overview/progresschart.h"

#include <QCoreApplication>
#include <QLibrary>

namespace m6::overview {

ProgressChart* load_progress_chart(QWidget* parent) {
    // Beside the program (build tree, portable copy) or in its library folder
    // when installed; the build tree's own copy serves the tests.
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {exeDir + QStringLiteral("/m6charts"),
                                  exeDir + QStringLiteral("/../lib/mizumo6/m6charts"),
                                  QStringLiteral(M6_CHARTS_MODULE_BUILD_PATH)};
    for (const QString& c : candidates) {
        QLibrary lib(c);
        if (auto create =
                reinterpret_cast<M6CreateProgressChart>(lib.resolve("m6_create_progress_chart")))
            return create(parent);
    }
    return nullptr;
}

} // namespace m6::overview
