// Shows one screen of the area explorer for looking at it by eye: the
// chooser, or a visualiser for a pair with both sides typed and "面積をだす"
// pressed.

#include "areas/register.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    m6::install_fonts();
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    m6::register_areas();
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("chooser")) {
        m6::Navigator::instance().show(m6::screens::frmhajime);
        return app.exec();
    }
    if (args.size() != 3) {
        std::fputs("usage: areas_look chooser | areas_look TANI TATE YOKO\n", stderr);
        return 2;
    }
    PASS::tani = static_cast<qint16>(args.at(0).toInt());
    // The chooser decides the screen; it is left out here.
    const QString screens[10] = {QString(),
                                 m6::screens::frmmm_cm,
                                 m6::screens::frmm_km,
                                 m6::screens::frmcm_m,
                                 m6::screens::frmm_km,
                                 m6::screens::frmmm_cm,
                                 m6::screens::frmcm_m,
                                 m6::screens::frmmm_cm,
                                 m6::screens::frmcm_m,
                                 m6::screens::frmmm_cm};
    if (PASS::tani < 1 || PASS::tani > 9)
        return 2;
    QWidget* w = m6::Navigator::instance().show(screens[PASS::tani]);
    w->findChild<QLineEdit*>(QStringLiteral("txttate"))->setText(args.at(1));
    w->findChild<QLineEdit*>(QStringLiteral("txtyoko"))->setText(args.at(2));
    QTimer::singleShot(200, w,
                       [w] { w->findChild<QPushButton*>(QStringLiteral("cmdmenseki"))->click(); });
    return app.exec();
}
