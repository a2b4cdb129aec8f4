#include "shell/pass.h"

#include "shell/navigator.h"
#include "shell/screens.h"
#include "shell/settingsfile.h"

#include <QHash>
#include <QStringList>

namespace PASS {

void start_main() {
    read_settei();
    m6::Navigator::instance().show(m6::screens::frmhyosi);
}

void read_settei() {
    const QString text = m6::settings::read_seiseki_siyou().value_or(QStringLiteral("False"));
    // Only the two texts this program writes count; a hand-edited or damaged
    // value means the book is off rather than on by accident.
    seiseki_siyou = text.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

bool save_settei() {
    return m6::settings::write_seiseki_siyou(seiseki_siyou ? QStringLiteral("True")
                                                           : QStringLiteral("False"));
}

namespace {
// "group/key" as the settings file's section and key.
QPair<QString, QString> sectionAndKey(const QString& key) {
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QStringLiteral("General"), key};
    return {key.left(slash), key.mid(slash + 1)};
}
} // namespace

QString read_setting(const QString& key) {
    const auto [section, name] = sectionAndKey(key);
    return m6::settings::read_value(section, name).value_or(QString());
}

bool save_settings(const QList<QPair<QString, QString>>& values) {
    // One whole write a section, each under the settings file's lock.
    QHash<QString, QList<QPair<QString, QString>>> bySection;
    QStringList order;
    for (const auto& [key, value] : values) {
        const auto [section, name] = sectionAndKey(key);
        if (!bySection.contains(section))
            order << section;
        bySection[section].append({name, value});
    }
    for (const QString& section : order)
        if (!m6::settings::write_values(section, bySection.value(section)))
            return false;
    return true;
}

void reset() {
    syurui = 0;
    kaisi = false;
    seikaisu = 0;
    seiseki_siyou = false;
    naiyou.clear();
    kaisu = 0;
    namae.clear();
    oto = false;
    tani = 0;
    bangou = 0;
    kojin = false;
}

} // namespace PASS
