// Shows the score screen, the results book or the learner chooser with
// made-up state, to look at them on a real screen (not run by CTest):
//   results_harness tokuten [SEIKAISU [NAME]]
//   results_harness kekka [RECORDS]
//   results_harness siyousya [NAMES...]
// The data folder is a fresh temporary one each time.

#include "drill/session.h"
#include "learners/register.h"
#include "results/register.h"
#include "shell/fonts.h"
#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/results_util.h"
#include "support/testtopics.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    m6::install_fonts();
    QTemporaryDir data;
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    m6::paths::setDataDir(data.path());
    m6::Navigator::instance().add(m6::screens::frmhyosi, [] { return new m6::Frmhyosi; });
    // The menu's topics, for the drill's title; what the drills share.
    m6::test::register_every_topic();
    m6::drill::Drills drills;
    m6::register_results(drills);
    m6::register_learners();

    const QStringList args = app.arguments().mid(1);
    const QString what = args.value(0, QStringLiteral("tokuten"));
    const QString shared = m6::paths::data(QStringLiteral("s6seiseki.dat"));
    PASS::seiseki_siyou = true;
    PASS::naiyou = m6::topic_titles().at(7);
    if (what == QLatin1String("tokuten")) {
        m6test::writeBytes(shared, m6test::bookBytes(m6test::sampleRecords(6)));
        PASS::kaisi = true;
        PASS::seikaisu = static_cast<qint16>(args.value(1, QStringLiteral("10")).toInt());
        PASS::namae = args.value(2);
        m6::Navigator::instance().show(m6::screens::frmtokuten);
    } else if (what == QLatin1String("kekka")) {
        m6test::writeBytes(shared, m6test::bookBytes(m6test::sampleRecords(
                                       args.value(1, QStringLiteral("12")).toInt())));
        PASS::kaisi = true;
        PASS::seikaisu = 8;
        m6::Navigator::instance().create(m6::screens::frmkekka)->show();
    } else {
        const QStringList names = args.mid(1);
        m6test::writeBytes(
            m6::paths::data(QStringLiteral("s6siyou.dat")),
            m6test::crlf(QStringList{QStringLiteral(" %1 ").arg(names.size())} + names));
        m6::Navigator::instance().show(m6::screens::frmsiyousya);
    }
    return app.exec();
}
