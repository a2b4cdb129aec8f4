#include "fractions/register.h"

#include "fractions/checker.h"
#include "shell/cli.h"

namespace m6 {

void register_fractions() {
    cli::add_command(cli::Command{
        QStringLiteral("--check-problems"), QStringLiteral("--check-problems [--kind N] FILE..."),
        QStringLiteral("分数の問題ファイルを調べる（種類はファイル名から、または --kind 12-21） / "
                       "check fraction problem-set files (kind from the file name, or --kind "
                       "12-21)"),
        [](const QStringList& args, QTextStream& out, QTextStream& err) {
            return fractions::run_check_problems(args, out, err);
        }});
}

} // namespace m6
