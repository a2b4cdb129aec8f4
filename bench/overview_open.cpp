// The class overview opened from the menu: the time from choosing
// "クラスのようす" on the menu until the window has been painted whole, each
// time in a fresh program (the first opening is the one a teacher waits
// for), over an empty folder and over a class of 40 learners with 100
// records each. Needs a display (bench/startup.sh gives it a virtual one).
// Usage: m6bench_overview_open [ROUNDS]
//        m6bench_overview_open --once FOLDER   (one opening; prints ms)

#include "app/wiring.h"
#include "bench/classfolder.h"
#include "drill/session.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Stops the clock once the overview's first paint has been handled.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QElapsedTimer* clock) : clock_(clock) {}
    double ms = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && ms < 0 && o->isWidgetType()) {
            QWidget* w = static_cast<QWidget*>(o)->window();
            if (w->objectName() == QLatin1String("frmyousu")) {
                ms = 0;
                // The rest of this repaint runs before the next event.
                QTimer::singleShot(0, w, [this, w] {
                    ms = clock_->nsecsElapsed() / 1e6;
                    w->close();
                });
            }
        }
        return false;
    }

private:
    QElapsedTimer* clock_;
};

int once(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("morinoapri"));
    QCoreApplication::setApplicationName(QStringLiteral("mizumo6-bench"));
    m6::drill::Drills drills;
    m6::wire_program(drills);
    m6::install_fonts();
    m6::paths::init(folder);
    PASS::seiseki_siyou = true;
    QWidget* menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
    auto* item = menu ? menu->findChild<QAction*>(QStringLiteral("mnuyousu")) : nullptr;
    if (item == nullptr)
        return 1;
    QElapsedTimer clock;
    PaintWatch watch(&clock);
    app.installEventFilter(&watch);
    // Chosen once the menu is up and idle, as a teacher would.
    QTimer::singleShot(500, menu, [&] {
        clock.start();
        item->trigger(); // modal: returns once the overview is closed
        app.quit();
    });
    app.exec();
    if (watch.ms <= 0)
        return 1;
    std::printf("%.1f\n", watch.ms);
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--once") == 0)
        return once(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    m6bench::put_topics_on_menu();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir empty, full;
    if (!m6bench::make_class(full.path(), 40, m6::results::kMaxRecords))
        return 1;
    const QStringList folders{empty.path(), full.path()};
    const char* labels[] = {"empty folder", "40 learners x 100 records"};
    int rc = 0;
    for (int f = 0; f < folders.size(); ++f) {
        std::vector<double> ms;
        for (int i = 0; i < rounds; ++i) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--once"), folders[f]});
            if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                std::fprintf(stderr, "overview did not open\n");
                return 1;
            }
            ms.push_back(p.readAllStandardOutput().trimmed().toDouble());
        }
        const double m = median(ms);
        if (m > 300)
            rc = 1;
        std::printf("class overview from the menu, %s: %.1f ms (median of %d; goal 300 ms) %s\n",
                    labels[f], m, rounds, m <= 300 ? "ok" : "OVER");
    }
    return rc;
}
