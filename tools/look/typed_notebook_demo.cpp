// Opens a typed-answer drill with the calculation notebook beside it, to be
// looked at by eye (screenshots):
//   typed_notebook_demo TOPIC [PROBLEM [UNIT]]   (TOPIC 11..15)
//   typed_notebook_demo TOPIC --praise SEED
// PROBLEM and UNIT replace the captions of the problem and unit labels, to
// look at the longest ones; with them the notebook stays closed. --praise
// answers the first problem right after 2.4 seconds, so a picture taken at 3
// seconds shows the praise (SEED picks the word and colour).

#include "drill/session.h"
#include "metric/frmmetoru.h"
#include "metric/register.h"
#include "notebook/register.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/topics.h"
#include "typed/frmhi.h"
#include "typed/register.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    m6::install_fonts();
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    m6::drill::Drills drills;
    m6::register_notebook();
    m6::register_typed(drills);
    m6::register_metric(drills);
    const int topic = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11;
    PASS::oto = false;
    PASS::bangou = static_cast<qint16>(m6::row_of_topic(topic));
    QWidget* w =
        m6::Navigator::instance().show(topic == 11 ? m6::screens::frmhi : m6::screens::frmmetoru);
    if (w == nullptr)
        return 1;
    if (argc > 3 && QByteArray(argv[2]) == "--praise") {
        m6::seams().setSeed(QString::fromLocal8Bit(argv[3]).toULongLong());
        QTimer::singleShot(2400, w, [w] {
            if (auto* hi = qobject_cast<m6::Frmhi*>(w)) {
                w->findChild<QLineEdit*>(QStringLiteral("txtkotae"))
                    ->setText(QString::number(hi->kotae1()));
                w->findChild<QLineEdit*>(QStringLiteral("txtkotae2"))
                    ->setText(QString::number(hi->kotae2()));
            } else if (auto* me = qobject_cast<m6::Frmmetoru*>(w)) {
                w->findChild<QLineEdit*>(QStringLiteral("txtkotae"))
                    ->setText(m6::metric::answer_text(me->problem()));
            }
            w->findChild<QPushButton*>(QStringLiteral("cmdtasikame"))->click();
        });
        return app.exec();
    }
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
