// The problem sampler of the command line: its fields, its repeatability
// under the program's seed, and its refusals.

#include "metric/engine.h"
#include "metric/sampler.h"
#include "metric/topics.h"
#include "shell/coreseams.h"
#include "shell/numtext.h"
#include "support/testmain.h"
#include "support/testtopics.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextStream>

using namespace m6::metric;

namespace {
struct Run {
    int rc;
    QString out;
    QString err;
};
Run sample(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = run_sample(args, o, e);
    o.flush();
    e.flush();
    return {rc, out, err};
}
// A sample drawn under the program's fixed seed, as `mizumo6 --seed S
// --sample ...` runs it: the program reads --seed and seeds before the
// command.
Run seeded(quint64 seed, const QStringList& args) {
    m6::core_seams().setSeed(seed);
    return sample(args);
}
} // namespace

class TstSampler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m6::test::register_every_topic(); }
    void cleanup() { m6::core_seams().setSeed(std::nullopt); }

    // Each line of a metric topic: kumi, keta, the problem caption, the unit
    // label, the answer, hint 1 and hint 2, all from the topic's tables.
    void metricLines_data() {
        QTest::addColumn<int>("topic");
        QTest::newRow("12") << 12;
        QTest::newRow("13") << 13;
        QTest::newRow("14") << 14;
        QTest::newRow("15") << 15;
    }
    void metricLines() {
        QFETCH(int, topic);
        const Generator* g = generator_of_topic(topic);
        QVERIFY(g != nullptr);
        const Run r = seeded(1, {QString::number(topic), "--count", "400"});
        QCOMPARE(r.rc, 0);
        QVERIFY(r.err.isEmpty());
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 400);
        QSet<int> pairsSeen;
        for (const QString& line : lines) {
            const QStringList f = line.split('\t');
            QCOMPARE(f.size(), 7);
            const int kumi = f[0].toInt();
            const int keta = f[1].toInt();
            QVERIFY(kumi >= 0 && kumi < g->kumiCount);
            QVERIFY(keta >= 0 && keta < g->ketaCount);
            pairsSeen << kumi;
            const UnitPair& pair = g->pairs.at(static_cast<std::size_t>(kumi));
            QVERIFY2(f[2].endsWith(pair.mondaiTani + QStringLiteral("は")), qPrintable(line));
            QCOMPARE(f[3], pair.kotaeTani);
            QCOMPARE(f[5], pair.hint1);
            const SizeClass* c = size_class(pair, keta);
            QCOMPARE(f[6], pair.dir == Direction::Same ? pair.sameHint2 : c->hint2);
            // The caption and the answer stand in the pair's factor.
            const double shown = m6::numtext::leading_number(f[2]);
            const double answer = m6::numtext::leading_number(f[4]);
            QVERIFY2(qAbs(shown * (pair.dir == Direction::Up ? 1 / pair.factor : pair.factor) -
                          answer) < 1e-9 * qMax(1.0, answer),
                     qPrintable(line));
        }
        QCOMPARE(pairsSeen.size(), g->kumiCount);
    }

    void ratioLines() {
        const Run r = seeded(7, {"11", "--count", "200"});
        QCOMPARE(r.rc, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 200);
        for (const QString& line : lines) {
            const QStringList f = line.split('\t');
            QCOMPARE(f.size(), 3);
            QVERIFY(f[0].contains(QStringLiteral(" : ")));
            const int k1 = f[1].toInt(), k2 = f[2].toInt();
            QVERIFY(k1 >= 1 && k1 <= 10 && k2 >= 1 && k2 <= 10);
            const QStringList terms = f[0].split(QStringLiteral(" : "));
            const double a = terms[0].toDouble(), b = terms[1].toDouble();
            QVERIFY2(qAbs(a * k2 - b * k1) < 1e-9, qPrintable(line));
        }
    }

    void sameSeedSameProblems() {
        const Run a = seeded(3, {"14", "--count", "50"});
        const Run b = seeded(3, {"--count", "50", "14"});
        const Run c = seeded(4, {"14", "--count", "50"});
        QCOMPARE(a.out, b.out);
        QVERIFY(a.out != c.out);
        QCOMPARE(seeded(9, {"11"}).out, seeded(9, {"11"}).out);
    }

    void seedBeforeTheCommand() {
        // As `mizumo6 --seed 3 --sample 14`: the program seeds before the
        // command runs, and the command keeps that seed rather than seeding
        // from the clock.
        m6::core_seams().setSeed(3);
        const Run before = sample({"14", "--count", "50"});
        QCOMPARE(m6::core_seams().fixedSeed(), std::optional<quint64>(3));
        QCOMPARE(before.out, seeded(3, {"14", "--count", "50"}).out);
    }

    // Without a seed the problems still differ from one another.
    void unseededDrawsVary() {
        const Run r = sample({"15", "--count", "100"});
        QCOMPARE(r.rc, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 100);
        QVERIFY(QSet<QString>(lines.begin(), lines.end()).size() > 30);
    }

    void defaultCountIsTen() { QCOMPARE(seeded(1, {"13"}).out.count('\n'), 10); }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no topic") << QStringList{};
        QTest::newRow("topic 16") << QStringList{"16"};
        QTest::newRow("topic 1") << QStringList{"1"};
        QTest::newRow("not a number") << QStringList{"twelve"};
        QTest::newRow("count 0") << QStringList{"12", "--count", "0"};
        QTest::newRow("count missing") << QStringList{"12", "--count"};
        QTest::newRow("count too big") << QStringList{"12", "--count", "99999999"};
        // The seed is the program's option, read once before the command.
        QTest::newRow("seed of its own") << QStringList{"12", "--seed", "3"};
        QTest::newRow("two topics") << QStringList{"12", "13"};
        QTest::newRow("unknown option") << QStringList{"12", "--colour"};
    }
    void refusals() {
        QFETCH(QStringList, args);
        const Run r = sample(args);
        QVERIFY(r.rc != 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }
};

M6_TEST_GUILESS_MAIN(TstSampler)
#include "tst_sampler.moc"
