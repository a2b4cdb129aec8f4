#include "fractions/register.h"

#include "fractions/checker.h"
#include "fractions/frmbunsu.h"
#include "fractions/frmbunsu2.h"
#include "shell/cli.h"
#include "shell/navigator.h"
#include "shell/screens.h"
#include "shell/topics.h"

namespace m6 {

void register_fractions() {
    Navigator& nav = Navigator::instance();
    nav.add(screens::frmbunsu, [] { return new Frmbunsu; });
    nav.add(screens::frmbunsu2, [] { return new Frmbunsu2; });
    cli::add_command(cli::Command{
        QStringLiteral("--check-problems"), QStringLiteral("--check-problems [--kind N] FILE..."),
        QStringLiteral("分数の問題ファイルを調べる（種類はファイル名から、または --kind %1-%2） / "
                       "check fraction problem-set files (kind from the file name, or --kind "
                       "%1-%2)")
            .arg(first_kind())
            .arg(last_kind()),
        [](const QStringList& args, QTextStream& out, QTextStream& err) {
            return fractions::run_check_problems(args, out, err);
        }});
}

} // namespace m6
