/*
 * Registers the four unit topics, a factory for the metric screen, and the --sample command-line
 * command.
 */
#include "metric/register.h"

#include "metric/frmmetoru.h"
#include "metric/sampler.h"
#include "metric/topics.h"
#include "shell/cli.h"
#include "shell/navigator.h"
#include "shell/screens.h"

namespace m6 {

void register_metric(drill::Drills& drills) {
    metric::register_topics();
    // The factory captures drills by reference, so the Drills object must outlive every use of the
    // factory.
    Navigator::instance().add(screens::frmmetoru, [&drills] { return new Frmmetoru(drills); });
    // One sampler serves every topic whose problems are drawn.
    cli::add_command(cli::Command{
        QStringLiteral("--sample"), QStringLiteral("--sample TOPIC [--count N] [--seed S]"),
        QStringLiteral("%1 番の問題を N 個 (10) 表示する / print N (10) problems of menu "
                       "topic %1, tab-separated")
            .arg(metric::sampled_topics()),
        metric::run_sample});
}

} // namespace m6
