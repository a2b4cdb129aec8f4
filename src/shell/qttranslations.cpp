#include "shell/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace m6 {

bool install_qt_translations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    // Named outright rather than looked up by the locale: the program speaks
    // Japanese on a machine set to any language.
    auto* qt = new QTranslator(app);
    if (!qt->load(QStringLiteral("qtbase_ja"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

} // namespace m6
