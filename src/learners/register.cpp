#include "learners/register.h"

#include "learners/frmsiyousya.h"
#include "learners/importcommand.h"
#include "learners/roster.h"
#include "shell/cli.h"
#include "shell/navigator.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/seams.h"

namespace m6 {

void register_learners() {
    learners::guard_books_by_roster();
    Navigator::instance().add(screens::frmsiyousya, [] { return new Frmsiyousya; });
    cli::add_command(cli::Command{
        QStringLiteral("--import-roster"),
        QStringLiteral("--import-roster PATH [--class CLASS] [--data-dir DIR]"),
        QStringLiteral("学校の名簿 (OneRoster 1.2 CSV の zip かフォルダ) のクラスを一覧し、--class "
                       "のクラスの児童を学習者に加える / list the classes of a school's class list "
                       "(OneRoster 1.2 CSV zip or folder), or add the pupils of the --class to the "
                       "learners"),
        [](const QStringList& args, QTextStream& out, QTextStream& err) {
            const QString data =
                paths::dataDir().isEmpty() ? paths::locate_data_dir(QString()) : paths::dataDir();
            return learners::run_import_roster(args, data, seams().now(), out, err);
        }});
}

} // namespace m6
