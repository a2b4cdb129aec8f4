#include "overview/register.h"

#include "overview/frmyousu.h"
#include "overview/reportcommand.h"
#include "shell/cli.h"
#include "shell/navigator.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/seams.h"

namespace m6 {

void register_overview() {
    Navigator::instance().add(screens::frmyousu, [] { return new overview::Frmyousu; });
    cli::Command report{
        QStringLiteral("--report"),
        QStringLiteral("--report [--data-dir DIR]... [--from yyyy-mm-dd] [--to yyyy-mm-dd] "
                       "[--roster-order] [--csv FILE] [--pdf FILE] [--per-learner FILE]"),
        QStringLiteral("クラスの成績の表を表示する、または CSV・PDF・個人票（一人一ページ）に"
                       "書き出す / print the class table, or write it as CSV, PDF or one page "
                       "a learner"),
        [](const QStringList& args, QTextStream& out, QTextStream& err) {
            // Only reads: the data folder is found, not made.
            const QString data =
                paths::dataDir().isEmpty() ? paths::locate_data_dir(QString()) : paths::dataDir();
            return overview::run_report(args, data, seams().now(), out, err);
        }};
    // Text in the PDF needs the fonts of a GUI application.
    report.needsGui = true;
    report.takesDataDirs = true;
    cli::add_command(std::move(report));
}

} // namespace m6
