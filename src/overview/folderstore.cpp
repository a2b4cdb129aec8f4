#include "overview/folderstore.h"

#include <QSettings>

namespace m6::overview {

namespace {
const QString kKey = QStringLiteral("yousu/folders");

QSettings store() {
    // The program's one settings store, a section of its own.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("morinoapri"),
                     QStringLiteral("morinoapri"));
}
} // namespace

QStringList remembered_folders() {
    QStringList out;
    for (const QString& f : store().value(kKey).toStringList())
        if (!f.isEmpty() && !out.contains(f))
            out << f;
    return out;
}

bool remember_folders(const QStringList& folders) {
    QSettings s = store();
    if (folders.isEmpty())
        s.remove(kKey);
    else
        s.setValue(kKey, folders);
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace m6::overview
