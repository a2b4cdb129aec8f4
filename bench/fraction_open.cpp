// Benchmark: from the menu's start button to the fraction drill's opening
// picture on screen. The budget is 50 ms. Each round starts the drill from a
// freshly loaded menu, as a pupil does, and stops the clock once the opening
// picture has been painted.
//
//   fraction_open [ROUNDS]      (default 20 rounds per topic)
//
// Run it with bench/fraction_open.sh, or directly on any Qt platform.

#include "drill/session.h"
#include "fractions/register.h"
#include "shell/fonts.h"
#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double openOnce(int topic) {
    m6::Navigator& nav = m6::Navigator::instance();
    QPointer<QWidget> menu = nav.show(m6::screens::frmhyosi);
    while (menu && !menu->isVisible())
        QApplication::processEvents();
    QApplication::processEvents();
    menu->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(topic);
    auto* cmdok = menu->findChild<QPushButton*>(QStringLiteral("cmdok"));

    QElapsedTimer clock;
    clock.start();
    cmdok->click();
    QWidget* drill = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            (w->objectName() == m6::screens::frmbunsu || w->objectName() == m6::screens::frmbunsu2))
            drill = w;
    if (drill == nullptr)
        qFatal("the drill did not open");
    QWidget* opening = drill->findChild<QWidget*>(QStringLiteral("pichajime"));
    PaintWatch watch;
    opening->installEventFilter(&watch);
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;

    opening->removeEventFilter(&watch);

    drill->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    QTemporaryDir dataDir;
    m6::install_fonts();
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    m6::paths::setDataDir(dataDir.path());

    m6::Navigator& nav = m6::Navigator::instance();
    nav.add(m6::screens::frmhyosi, [] { return new m6::Frmhyosi; });
    m6::drill::Drills drills;
    m6::register_fractions(drills);

    QTextStream out(stdout);
    out << "platform " << QGuiApplication::platformName() << ", " << rounds
        << " rounds per topic; budget 50 ms\n";
    bool within = true;
    const double first = openOnce(0);
    out << QStringLiteral("first opening (cold): %1 ms\n").arg(first, 0, 'f', 1);
    for (int topic : {0, 3, 8, 9}) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r)
            times.push_back(openOnce(topic));
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const double worst = times.back();
        out << QStringLiteral("topic %1: min %2 ms, median %3 ms, max %4 ms\n")
                   .arg(topic + 1)
                   .arg(times.front(), 0, 'f', 1)
                   .arg(median, 0, 'f', 1)
                   .arg(worst, 0, 'f', 1);
        within = within && median <= 50.0;
    }
    out << (within ? "within the budget\n" : "OVER the budget\n");
    out.flush();
    return within ? 0 : 1;
}
