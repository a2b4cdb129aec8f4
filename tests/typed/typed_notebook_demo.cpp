// Opens a typed-answer drill with the calculation notebook beside it, to be
// looked at by eye (screenshots):
//   typed_notebook_demo TOPIC [PROBLEM [UNIT]]   (TOPIC 11..15)
// PROBLEM and UNIT replace the captions of the problem and unit labels, to
// look at the longest ones; with them the notebook stays closed.

#include "metric/register.h"
#include "notebook/register.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "typed/register.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    m6::install_fonts();
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    m6::register_notebook();
    m6::register_typed();
    m6::register_metric();
    const int topic = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11;
    PASS::oto = false;
    PASS::bangou = static_cast<qint16>(topic - 1);
    QWidget* w =
        m6::Navigator::instance().show(topic == 11 ? m6::screens::frmhi : m6::screens::frmmetoru);
    if (w == nullptr)
        return 1;
    if (argc > 2) {
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblmondai")))
            l->setText(QString::fromLocal8Bit(argv[2]));
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lbltani")); l != nullptr && argc > 3)
            l->setText(QString::fromLocal8Bit(argv[3]));
        return app.exec();
    }
    QTimer::singleShot(300, w, [w] {
        if (auto* a = w->findChild<QAction*>(QStringLiteral("mnutukau")))
            a->trigger();
    });
    return app.exec();
}
