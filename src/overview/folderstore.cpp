#include "overview/folderstore.h"

#include "shell/settingsfile.h"

#include <QUrl>

namespace m6::overview {

namespace {
const QString kSection = QStringLiteral("yousu");
const QString kKey = QStringLiteral("folders");
} // namespace

// Folders are kept on one line of the settings file, each percent-encoded,
// so a comma, a space or any script in a path survives the round trip.
QStringList remembered_folders() {
    QStringList out;
    const QString line = settings::read_value(kSection, kKey).value_or(QString());
    for (const QString& part : line.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString f = QUrl::fromPercentEncoding(part.toUtf8());
        if (!f.isEmpty() && !out.contains(f))
            out << f;
    }
    return out;
}

bool remember_folders(const QStringList& folders) {
    QStringList parts;
    for (const QString& f : folders)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(f));
    return settings::write_values(kSection, {{kKey, parts.join(QLatin1Char(','))}});
}

} // namespace m6::overview
