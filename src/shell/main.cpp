// The program's composition root: the only place that knows every screen.

#include "shell/cli.h"
#include "shell/fonts.h"
#include "shell/frmhyosi.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/seams.h"
#include "shell/wiring.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

#include <QElapsedTimer>
#include <cstdio>
#include <memory>
static QElapsedTimer T;
#define MARK(x) std::fprintf(stderr, "%s %lld\n", x, (long long)T.nsecsElapsed() / 1000)

namespace {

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
    err.flush();
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    T.start();
    m6::wire_program();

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
        return 0;
    }
    if (o.version) {
        std::fputs(m6::cli::version_text().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (o.command != nullptr)
        return runCommand(o, argc, argv);
    if (o.where) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("morinoapri"));
        QCoreApplication::setApplicationName(QStringLiteral("mizumo6"));
        const bool writable = m6::paths::init(o.dataDir);
        QTextStream out(stdout);
        out << "resources: " << m6::paths::resourceDir() << "\n"
            << "data: " << m6::paths::dataDir() << (writable ? "" : " (not writable)") << "\n";
        return 0;
    }

    MARK("pre-app");
    QApplication app(argc, argv);
    MARK("app");
    QCoreApplication::setOrganizationName(QStringLiteral("morinoapri"));
    QCoreApplication::setApplicationName(QStringLiteral("mizumo6"));
    m6::install_fonts();
    MARK("fonts");
    m6::seams().setSeed(o.seed);
    const bool writable = m6::paths::init(o.dataDir);
    MARK("paths");

    if (o.topic) {
        PASS::read_settei();
        m6::start_numbered_topic(*o.topic);
    } else {
        PASS::start_main();
    }

    if (!writable) // told once, after the first window is up; the drills still work
        QTimer::singleShot(0, [] { m6::paths::report_unwritable_data_dir(); });
    return app.exec();
}
