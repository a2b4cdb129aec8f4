// A topic added from outside the program's own sources, as a new unit topic
// is added: one registration with a generator table of its own. Nothing else
// is told about it, yet the menu lists it, a drill judges it, the sampler
// prints it and the worksheets are made from it.

#include "drill/session.h"
#include "metric/engine.h"
#include "metric/sampler.h"
#include "metric/topics.h"
#include "problem/rules.h"
#include "shell/coreseams.h"
#include "shell/screens.h"
#include "shell/topics.h"
#include "support/testmain.h"
#include "support/testtopics.h"
#include "worksheets/sheet.h"

#include <QTest>

#include <cmath>

using m6::metric::Direction;
using m6::metric::Generator;
using m6::metric::SizeClass;
using m6::metric::UnitPair;

namespace {

constexpr int kNew = 17;

// Deciliters and milliliters, both ways, with the factor 100.
const Generator& deciliters() {
    static const Generator g{
        QStringLiteral("test-dl"),
        2,
        2,
        true,
        {
            UnitPair(Direction::Down, QStringLiteral(" dL"), QStringLiteral("mL"), 100, 2, 1,
                     QStringLiteral("1dLは100mL"), false,
                     {SizeClass({0}, 1, 9, 1, QStringLiteral("a")),
                      SizeClass({1}, 10, 99, 1, QStringLiteral("b"))}),
            UnitPair(Direction::Up, QStringLiteral(" mL"), QStringLiteral("dL"), 100, 0, 0,
                     QStringLiteral("1mLは0.01dL"), false,
                     {SizeClass({0}, 1, 9, 1, QStringLiteral("c")),
                      SizeClass({1}, 10, 99, 1, QStringLiteral("d"))}),
        },
    };
    return g;
}

// The right answer worked out from the question alone: a number of dL
// times 100 in mL, a number of mL over 100 in dL.
double expected(const m6::MetricProblem& p) {
    const double asked = p.question.trimmed().toDouble();
    return p.kotaeTani == QLatin1String("mL") ? asked * 100 : asked / 100;
}

QString written(double v) {
    return QString::number(v, 'g', 12);
}

} // namespace

class TstNewTopic : public QObject {
    Q_OBJECT
    m6::drill::Drills drills;

private slots:
    void initTestCase() {
        m6::test::register_every_topic();
        m6::metric::add_unit_topic(kNew, QStringLiteral("17.デシリットル"), QStringLiteral("dL"),
                                   deciliters);
        m6::core_seams().setSeed(17);
    }
    void cleanupTestCase() {
        m6::remove_topic(kNew);
        m6::remove_problem_rules(kNew);
    }

    // On the menu after the others, served by the metric screen.
    void onTheMenu() {
        QCOMPARE(m6::topics().back().number, kNew);
        QCOMPARE(m6::topic_numbered(kNew)->screen, m6::screens::frmmetoru);
        QCOMPARE(m6::topic_title(kNew), QStringLiteral("17.デシリットル"));
        QCOMPARE(m6::generated_topics().back(), kNew);
        QCOMPARE(m6::problem_rules(kNew)->family, m6::Family::Metric);
    }

    // A whole drill: drawn, judged by the table's own answer, counted and
    // scored; each problem read back from its line as the review keeps it.
    void drivenThroughTheSession() {
        m6::drill::Session s(drills, kNew);
        s.begin();
        const QString marks = QStringLiteral("RRWRWRRRWR");
        for (int k = 0; k < m6::drill::Session::kLength; ++k) {
            const auto p = s.nextProblem();
            QVERIFY(p.has_value());
            const m6::MetricProblem* m = p->as<m6::MetricProblem>();
            QVERIFY(m != nullptr);
            QVERIFY(m->kotaeTani == QLatin1String("mL") || m->kotaeTani == QLatin1String("dL"));
            QCOMPARE(m6::problem_from_code(kNew, m6::problem_code(*p)), p);
            s.present(*p);
            const bool right = marks.at(k) == QLatin1Char('R');
            const double value = expected(*m) + (right ? 0 : 1);
            const m6::drill::Verdict v = s.answer({written(value)});
            QVERIFY(v.taken);
            QCOMPARE(v.right, right);
            s.next();
        }
        QVERIFY(s.finished());
        QCOMPARE(s.points(), 70);
    }

    // The sampler prints the new topic's problems with their answers.
    void drivenThroughTheSampler() {
        QString printed, errors;
        QTextStream out(&printed), err(&errors);
        QCOMPARE(m6::metric::run_sample({QString::number(kNew), "--count", "12"}, out, err), 0);
        out.flush();
        const QStringList lines = printed.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 12);
        for (const QString& line : lines) {
            const QStringList f = line.split('\t');
            QCOMPARE(f.size(), 7);
            m6::MetricProblem p;
            p.question = f.at(2).section(QLatin1Char(' '), 0, 0);
            if (p.question.isEmpty()) // a sign place before a whole number
                p.question = f.at(2).trimmed().section(QLatin1Char(' '), 0, 0);
            p.kotaeTani = f.at(3);
            QCOMPARE(f.at(4).toDouble(), expected(p));
        }
        QVERIFY(m6::metric::sampled_topics().endsWith(QStringLiteral("-%1").arg(kNew)));
    }

    // Worksheets of the new topic: its title, the unit topics' instruction,
    // the requested number of problems, none twice on a sheet.
    void drivenThroughTheWorksheets() {
        QVERIFY(m6::worksheets::printable_topic(kNew));
        QVERIFY(m6::worksheets::printable_topics().endsWith(QStringLiteral("-%1").arg(kNew)));
        m6::worksheets::Request r;
        r.topic = kNew;
        r.count = 8;
        r.copies = 3;
        r.seed = 4;
        const m6::worksheets::BuildResult built = m6::worksheets::build(r);
        QVERIFY2(built.sheets.has_value(), qPrintable(built.error));
        QCOMPARE(built.sheets->title, QStringLiteral("17.デシリットル"));
        QCOMPARE(built.sheets->family, m6::Family::Metric);
        QCOMPARE(m6::worksheets::instruction(kNew), m6::worksheets::instruction(12));
        QCOMPARE(built.sheets->sheets.size(), 3);
        for (const m6::worksheets::Sheet& sheet : built.sheets->sheets) {
            QCOMPARE(sheet.items.size(), 8);
            QSet<QString> seen;
            for (const m6::worksheets::Item& it : sheet.items) {
                QCOMPARE(it.family, m6::Family::Metric);
                QCOMPARE(m6::worksheets::metric_answer(it.metric).toDouble(), expected(it.metric));
                seen.insert(m6::worksheets::problem_key(it));
            }
            QCOMPARE(seen.size(), sheet.items.size());
        }
    }
};

M6_TEST_GUILESS_MAIN(TstNewTopic)
#include "tst_new_topic.moc"
