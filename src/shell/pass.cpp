#include "shell/pass.h"

#include "shell/navigator.h"
#include "shell/screens.h"
#include "shell/settingsfile.h"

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

QString read_setting(const QString& key) {
    return settingsStore()->value(key).toString();
}

bool save_settings(const QList<QPair<QString, QString>>& values) {
    auto s = settingsStore();
    for (const auto& [key, value] : values)
        s->setValue(key, value);
    s->sync();
    return s->status() == QSettings::NoError;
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
