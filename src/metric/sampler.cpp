#include "metric/sampler.h"

#include "metric/engine.h"
#include "shell/coreseams.h"
#include "shell/topics.h"
#include "typed/hi.h"

#include <QDateTime>
#include <QTextStream>

namespace m6::metric {

QString sampled_topics() {
    return QStringLiteral("%1-%2")
        .arg(first_topic_of(TopicFamily::Ratio))
        .arg(last_topic_of(TopicFamily::Metric));
}

namespace {
constexpr int kDefaultCount = 10;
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
    std::optional<quint64> seed;
    bool haveTopic = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = false;
        if (a == QLatin1String("--count") || a == QLatin1String("--seed")) {
            if (i + 1 >= args.size()) {
                err << a << QStringLiteral(" には数が必要です。 / ") << a << " needs a number.\n"
                    << usage();
                return 2;
            }
            const QString v = args.at(++i);
            if (a == QLatin1String("--count")) {
                count = v.toInt(&ok);
                if (!ok || count < 1 || count > kMaxCount) {
                    err << QStringLiteral("--count は 1 から %1 です: %2 / --count must be 1 to "
                                          "%1: %2\n")
                               .arg(kMaxCount)
                               .arg(v);
                    return 2;
                }
            } else {
                const quint64 s = v.toULongLong(&ok);
                if (!ok) {
                    err << QStringLiteral("--seed は 0 以上の整数です: %1 / --seed must be a whole "
                                          "number of 0 or more: %1\n")
                               .arg(v);
                    return 2;
                }
                seed = s;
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
    const Topic* row = topic_numbered(topic);
    const Generator* g = generator_for(topic - 1);
    if (row == nullptr || (row->family != TopicFamily::Ratio && g == nullptr)) {
        err << QStringLiteral("%1 番の問題は作れません (%2 から %3 まで)。 / Topic %1 has no "
                              "problem generator (%2 to %3 have).\n")
                   .arg(topic)
                   .arg(first_topic_of(TopicFamily::Ratio))
                   .arg(last_topic_of(TopicFamily::Metric));
        return 2;
    }

    // Each problem reseeds from the clock, which would repeat one problem for
    // as long as the clock stands still; a sample is drawn from one seed.
    if (seed)
        core_seams().setSeed(seed);
    else if (!core_seams().hasFixedSeed()) // the program took --seed and seeded the run
        core_seams().setSeed(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));

    const QChar tab(u'\t');
    for (int i = 0; i < count; ++i) {
        if (g == nullptr) {
            const hi::Problem p = hi::mondai();
            out << p.mondai << tab << p.kotae1 << tab << p.kotae2 << '\n';
        } else {
            const Problem p = generate(*g);
            out << p.kumi << tab << p.keta << tab << p.mondai << tab << p.kotaeTani << tab
                << answer_text(p) << tab << p.hint1 << tab << p.hint2 << '\n';
        }
    }
    return 0;
}

} // namespace m6::metric
