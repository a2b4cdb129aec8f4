/*
 * Runs the --sample command. It parses a topic number and an optional count, looks up that topic's
 * problem rules, and seeds the random source once. It then prints count drawn problems, one per
 * line with tab-separated fields. Usage errors return 2 and success returns 0.
 */
#include "metric/sampler.h"

#include "metric/engine.h"
#include "problem/rules.h"
#include "shell/coreseams.h"

#include <QDateTime>
#include <QTextStream>

namespace m6::metric {

QString sampled_topics() {
    const std::vector<int> drawn = generated_topics();
    // An empty topic list gives an empty string. Otherwise the first and last topic numbers are
    // joined by a dash.
    return drawn.empty() ? QString() : QStringLiteral("%1-%2").arg(drawn.front()).arg(drawn.back());
}

namespace {
constexpr int kDefaultCount = 10;
// Upper bound on --count, so a typo cannot make the command print without end.
constexpr int kMaxCount = 1000000;

QString usage() {
    return QStringLiteral("使い方 / usage: mizumo6 --sample TOPIC [--count N] [--seed S]\n"
                          "  TOPIC: %1 (メニューの番号 / as numbered in the menu)\n")
        .arg(sampled_topics());
}

} // namespace

int run_sample(const QStringList& args, QTextStream& out, QTextStream& err) {
    int topic = 0;
    int count = kDefaultCount;
    bool haveTopic = false;
    // The first argument other than --count is the topic. Any further argument is rejected as an
    // unknown option.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = false;
        if (a == QLatin1String("--count")) {
            if (i + 1 >= args.size()) {
                err << a << QStringLiteral(" には数が必要です。 / ") << a << " needs a number.\n"
                    << usage();
                return 2;
            }
            const QString v = args.at(++i);
            count = v.toInt(&ok);
            // Non-numbers, 0, negatives and anything above kMaxCount are all rejected. For
            // example, "--count abc" and "--count 0" both return 2.
            if (!ok || count < 1 || count > kMaxCount) {
                err << QStringLiteral("--count は 1 から %1 です: %2 / --count must be 1 to "
                                      "%1: %2\n")
                           .arg(kMaxCount)
                           .arg(v);
                return 2;
            }
        } else if (!haveTopic) {
            topic = a.toInt(&ok);
            if (!ok) {
                err << QStringLiteral("問題の番号がわかりません: %1 / not a topic number: %1\n")
                           .arg(a)
                    << usage();
                return 2;
            }
            haveTopic = true;
        } else {
            err << QStringLiteral("知らないオプションです: %1 / unknown option: %1\n").arg(a)
                << usage();
            return 2;
        }
    }
    if (!haveTopic) {
        err << usage();
        return 2;
    }
    const ProblemRules* rules = problem_rules(topic);
    // The topic must have rules and a draw function. Topics that only judge or read problems
    // cannot be sampled.
    if (rules == nullptr || !rules->draw) {
        err << QStringLiteral("%1 番の問題は作れません (%2)。 / Topic %1 has no "
                              "problem generator (%2 have).\n")
                   .arg(topic)
                   .arg(sampled_topics());
        return 2;
    }

    // Each problem reseeds from the clock, which would repeat one problem for
    // as long as the clock stands still; a sample is drawn from one seed.
    // The program's --seed (read once, with the other options) has seeded
    // the whole run already.
    if (!core_seams().hasFixedSeed())
        core_seams().setSeed(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));

    const QChar tab(u'\t');
    for (int i = 0; i < count; ++i) {
        // Ratio problems print question and two answers. Metric problems print kumi, keta,
        // question, unit, answer and both hints. Other kinds print their problem code.
        const m6::Problem drawn = rules->draw();
        if (const RatioProblem* r = drawn.as<RatioProblem>()) {
            out << r->mondai << tab << r->kotae1 << tab << r->kotae2 << '\n';
        } else if (const MetricProblem* p = drawn.as<MetricProblem>()) {
            out << p->kumi << tab << p->keta << tab << p->mondai << tab << p->kotaeTani << tab
                << answer_text(*p) << tab << p->hint1 << tab << p->hint2 << '\n';
        } else {
            out << problem_code(drawn) << '\n';
        }
    }
    return 0;
}

} // namespace m6::metric
