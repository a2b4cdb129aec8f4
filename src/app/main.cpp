// The program's composition root: the only place that knows every screen.

#include "app/wiring.h"
#include "drill/session.h"
#include "shell/cli.h"
#include "shell/fonts.h"
#include "shell/frmhyosi.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/qttranslations.h"
#include "shell/seams.h"
#include "shell/style.h"
#include "xapi/register.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <thread>

#include <fontconfig/fontconfig.h>

namespace {

// A teacher's command whose output went nowhere (a full disk, a closed
// pipe, /dev/full) has failed, whatever it printed on the way.
int checkedStdout(int rc, bool failedBefore = false) {
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || failedBefore;
    if (!failed)
        return rc;
    std::fputs(
        QStringLiteral("標準出力に書きこめませんでした。 / Cannot write to standard output.\n")
            .toLocal8Bit()
            .constData(),
        stderr);
    return rc != 0 ? rc : 1;
}

int runCommand(const m6::cli::Options& o, int argc, char** argv) {
    if (o.command->needsGui) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The window system's notes on the surroundings (no runtime folder,
        // say) are not for the teacher; the command tells what matters.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
        });
    }
    const std::unique_ptr<QCoreApplication> app(
        o.command->needsGui ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    QCoreApplication::setOrganizationName(QStringLiteral("morinoapri"));
    QCoreApplication::setApplicationName(QStringLiteral("mizumo6"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (o.seed)
        m6::seams().setSeed(o.seed);
    // A --data-dir before the command names the folder the command reads
    // when it is given none of its own; nothing is made or written here.
    if (!o.dataDir.isEmpty())
        m6::paths::setDataDir(m6::paths::locate_data_dir(o.dataDir));
    const int rc = o.command->run(o.commandArgs, out, err);
    out.flush();
    const bool outFailed = out.status() != QTextStream::Ok;
    err.flush();
    return checkedStdout(rc, outFailed);
}

} // namespace

int main(int argc, char** argv) {
    // What every drill of the run shares; the screens are handed it.
    m6::drill::Drills drills;
    m6::wire_program(drills);

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const m6::cli::ParseResult parsed = m6::cli::parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%s", parsed.error.toLocal8Bit().constData(),
                     "mizumo6 --help で使い方が出ます。 / See mizumo6 --help.\n");
        return 2;
    }
    const m6::cli::Options& o = *parsed.options;
    if (o.help) {
        std::fputs(m6::cli::help_text().toLocal8Bit().constData(), stdout);
        return checkedStdout(0);
    }
    if (o.version) {
        std::fputs(m6::cli::version_text().toLocal8Bit().constData(), stdout);
        return checkedStdout(0);
    }
    if (o.command != nullptr)
        return runCommand(o, argc, argv);
    if (o.where) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("morinoapri"));
        QCoreApplication::setApplicationName(QStringLiteral("mizumo6"));
        std::fputs(m6::paths::where_text(o.dataDir).toLocal8Bit().constData(), stdout);
        return checkedStdout(0);
    }

    // Fontconfig reads its settings and its lists of fonts (≈ 5 ms) when Qt
    // first needs a font, late in QApplication's construction. Read on the
    // other core meanwhile, they are ready by then: fontconfig keeps one
    // configuration for the process and takes whichever is read first.
    std::thread fontconfig([] { FcInit(); });
    QApplication app(argc, argv);
    fontconfig.join();
    QCoreApplication::setOrganizationName(QStringLiteral("morinoapri"));
    QCoreApplication::setApplicationName(QStringLiteral("mizumo6"));
    m6::install_qt_translations();
    m6::install_program_style();
    m6::install_fonts();
    m6::seams().setSeed(o.seed);
    const bool writable = m6::paths::init(o.dataDir);

    if (o.topic) {
        PASS::read_settei();
        m6::start_numbered_topic(*o.topic);
    } else {
        PASS::start_main();
    }

    // Learning records an earlier run could not send go a moment after the
    // first window is up, so start-up never waits for them.
    QTimer::singleShot(3000, &app, [] { m6::xapi::send_leftovers(); });
    if (!writable) // told once, after the first window is up; the drills still work
        QTimer::singleShot(0, [] { m6::paths::report_unwritable_data_dir(); });
    else // the lock's file is synced to the disk: not before the first window
        QTimer::singleShot(1000, &app, [] { m6::paths::tidy_data_dir(); });
    // For the program's own tests: up to the first window and out again.
    if (qEnvironmentVariableIsSet("M6_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
