#include "metric/register.h"

#include "metric/frmmetoru.h"
#include "metric/sampler.h"
#include "shell/cli.h"
#include "shell/navigator.h"
#include "shell/screens.h"

namespace m6 {

void register_metric() {
    Navigator::instance().add(screens::frmmetoru, [] { return new Frmmetoru; });
    // One sampler serves the ratio topic too: the metric drills are built on
    // the typed-answer drills and see their generator.
    cli::add_command(cli::Command{
        QStringLiteral("--sample"), QStringLiteral("--sample TOPIC [--count N] [--seed S]"),
        QStringLiteral("%1 番の問題を N 個 (10) 表示する / print N (10) problems of menu "
                       "topic %1, tab-separated")
            .arg(metric::sampled_topics()),
        metric::run_sample});
}

} // namespace m6
