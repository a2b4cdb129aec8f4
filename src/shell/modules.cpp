#include "shell/modules.h"

#include <QCoreApplication>
#include <QLibrary>

namespace m6 {

QFunctionPointer resolve_module(const QString& name, const char* symbol, const QString& buildPath) {
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {exeDir + QLatin1Char('/') + name,
                                  exeDir + QStringLiteral("/../lib/mizumo6/") + name, buildPath};
    for (const QString& c : candidates) {
        // Never unloaded: what it made lives as long as the program.
        QLibrary lib(c);
        if (QFunctionPointer f = lib.resolve(symbol))
            return f;
    }
    return nullptr;
}

} // namespace m6
