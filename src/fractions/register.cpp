#include "fractions/register.h"

#include "fractions/checker.h"
#include "fractions/frmbunsu.h"
#include "fractions/frmbunsu2.h"
#include "fractions/topics.h"
#include "shell/cli.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"

namespace m6 {

void register_fractions(drill::Drills& drills) {
    fractions::register_topics();
    Navigator& nav = Navigator::instance();
    nav.add(screens::frmbunsu, [&drills] { return new Frmbunsu(drills); });
    nav.add(screens::frmbunsu2, [&drills] { return new Frmbunsu2(drills); });
    // The drill reads its problem set's kind when its opening wait is over.
    const auto setKind = [](int topic) {
        if (const int kind = fractions::kind_of_topic(topic); kind != 0)
            PASS::syurui = static_cast<qint16>(kind);
    };
    nav.whenTopicStarts(screens::frmbunsu, setKind);
    nav.whenTopicStarts(screens::frmbunsu2, setKind);
    cli::add_command(cli::Command{
        QStringLiteral("--check-problems"), QStringLiteral("--check-problems [--kind N] FILE..."),
        QStringLiteral("分数の問題ファイルを調べる（種類はファイル名から、または --kind %1-%2） / "
                       "check fraction problem-set files (kind from the file name, or --kind "
                       "%1-%2)")
            .arg(fractions::first_kind())
            .arg(fractions::last_kind()),
        [](const QStringList& args, QTextStream& out, QTextStream& err) {
            return fractions::run_check_problems(args, out, err);
        }});
}

} // namespace m6
