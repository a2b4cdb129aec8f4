#pragma once
// The command line. The options that open no window (--help, --version and
// the teachers' console commands) are handled before any window system is
// touched, so they work without a display.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

namespace m6::cli {

// A console command of a subsystem, such as --check-problems: it takes the
// arguments after its option, less the program's own options (which may stand
// before or after it), and returns the exit code.
struct Command {
    QString option;   // "--check-problems"
    QString synopsis; // "--check-problems FILE..."
    QString help;     // one line, Japanese and English
    std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)> run;
    // Fonts and painting need a GUI application; it runs on the offscreen
    // platform, so the command still needs no display.
    bool needsGui = false;
    // When set, every "--data-dir DIR" is the command's own (a command that
    // reads several folders) and is in its arguments, those before the
    // command's option first.
    bool takesDataDirs = false;
};
void add_command(Command command);
const Command* find_command(const QString& option);

struct Options {
    bool help = false;
    bool version = false;
    bool where = false;       // print the resource and data folders
    std::optional<int> topic; // as numbered in the menu (topics.h)
    std::optional<quint64> seed;
    QString dataDir;
    const Command* command = nullptr;
    QStringList commandArgs;
    QStringList qtArgs; // window-system options handed on to Qt (-platform X)
};

struct ParseResult {
    std::optional<Options> options;
    QString error; // set when options is empty
};

ParseResult parse(const QStringList& args); // args without the program name
QString help_text();
QString version_text();

} // namespace m6::cli
