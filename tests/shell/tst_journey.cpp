// Whole journeys through the wired program, as a pupil makes them: from the
// menu through a drill to the score screen, and into the results book.

#include "app/wiring.h"
#include "drill/session.h"
#include "problem/rules.h"
#include "results/kekkafile.h"
#include "shell/cli.h"
#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/topics.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"
#include "typed/frmhi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>
#include <memory>
#include <vector>

using m6test::control;
using m6test::settle;
using m6test::shown_window;

namespace {
// Test seams whose random draws are the program's own, so a seed means what
// it means to a teacher.
class SeededSeams : public m6test::TestSeams {
public:
    double rnd() override { return m6::Seams::rnd(); }
    void randomize() override { m6::Seams::randomize(); }
    double problemRnd() override { return m6::Seams::problemRnd(); }
    void randomizeProblems() override { m6::Seams::randomizeProblems(); }
};
} // namespace

class TstJourney : public QObject {
    Q_OBJECT
    std::vector<std::unique_ptr<m6::drill::Drills>> drillRuns;
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;

    // Starts menu entry `index` with the menu's own list and start button.
    static void startFromMenu(int index) {
        QWidget* menu = shown_window(m6::screens::frmhyosi);
        QVERIFY(menu != nullptr);
        control<QListWidget>(menu, "List1")->setCurrentRow(index);
        QTest::mouseClick(control<QPushButton>(menu, "cmdok"), Qt::LeftButton);
        settle();
    }
    // Answers the ten ratio problems, `right` of them first right.
    static void playRatio(int right) {
        for (int i = 0; i < 10; ++i) {
            auto* drill = qobject_cast<m6::Frmhi*>(shown_window(m6::screens::frmhi));
            QVERIFY(drill != nullptr);
            control<QLineEdit>(drill, "txtkotae")->setText(QString::number(drill->kotae1()));
            control<QLineEdit>(drill, "txtkotae2")
                ->setText(QString::number(drill->kotae2() + (i < right ? 0 : 1)));
            control<QPushButton>(drill, "cmdtasikame")->click();
            settle();
        }
    }
    QList<m6::results::Record> book(const QString& file) {
        const auto loaded = m6::results::read_kekka_file(m6::paths::data(file));
        return loaded.records;
    }

private slots:
    // The menu's rows are there before the first run is wired (a table of
    // cases reads them).
    void initTestCase() { m6::test::register_every_topic(); }
    void init() {
        env.reset();
        m6::paths::create_initial_files(env.dataDir());
        seams = std::make_unique<m6test::ScopedSeams>();
        // A fresh run's drills; those of earlier runs outlive their screens.
        drillRuns.push_back(std::make_unique<m6::drill::Drills>());
        m6::wire_program(*drillRuns.back());
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    void drillToTheBookAndRepeat() {
        PASS::seiseki_siyou = true;
        m6::Navigator::instance().show(m6::screens::frmhyosi);
        startFromMenu(10); // 11.比を簡単にする。
        QVERIFY(shown_window(m6::screens::frmhyosi) == nullptr);
        playRatio(7);

        QWidget* score = shown_window(m6::screens::frmtokuten);
        QVERIFY(score != nullptr);
        QCOMPARE(control<QLabel>(score, "Label2")->text(), QStringLiteral("70"));
        QVERIFY(shown_window(m6::screens::frmhi) == nullptr);
        auto records = book("s6seiseki.dat");
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0][3], QStringLiteral("11.比を簡単にする。"));
        QCOMPARE(records[0][4], QStringLiteral("70点"));
        QCOMPARE(records[0][1], QStringLiteral("26/12/12"));

        // The same topic again: the repeated drill is stored too.
        QTest::mouseClick(control<QPushButton>(score, "Command1"), Qt::LeftButton);
        settle();
        playRatio(10);
        score = shown_window(m6::screens::frmtokuten);
        QVERIFY(score != nullptr);
        QCOMPARE(control<QLabel>(score, "Label2")->text(), QStringLiteral("100"));
        records = book("s6seiseki.dat");
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1][4], QStringLiteral("100点"));

        // Back to a fresh menu; viewing the book from there stores nothing.
        QTest::mouseClick(control<QPushButton>(score, "Command2"), Qt::LeftButton);
        settle();
        QWidget* menu = shown_window(m6::screens::frmhyosi);
        QVERIFY(menu != nullptr);
        QCOMPARE(PASS::kaisi, false);
        QTest::mouseClick(control<QPushButton>(menu, "cmdseiseki"), Qt::LeftButton);
        settle();
        QVERIFY(shown_window(m6::screens::frmkekka) != nullptr);
        QCOMPARE(book("s6seiseki.dat").size(), 2);
    }

    void bookOffStoresNothing() {
        m6::Navigator::instance().show(m6::screens::frmhyosi);
        startFromMenu(10);
        playRatio(3);
        QWidget* score = shown_window(m6::screens::frmtokuten);
        QVERIFY(score != nullptr);
        QCOMPARE(control<QLabel>(score, "Label2")->text(), QStringLiteral("30"));
        QVERIFY(!control<QPushButton>(score, "cmdkekka")->isVisible());
        QCOMPARE(book("s6seiseki.dat").size(), 0);
    }

    // A teacher prints the sample of a seed; the pupils' drill with that seed
    // asks the same ten problems in the same order, whatever they answer.
    void seededDrillAsksTheSample_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<bool>("firstWrong");
        for (int topic = 11; topic <= 15; ++topic)
            for (bool firstWrong : {false, true})
                QTest::addRow("%d%s", topic, firstWrong ? " first wrong" : "")
                    << topic << firstWrong;
    }
    void seededDrillAsksTheSample() {
        QFETCH(int, topic);
        QFETCH(bool, firstWrong);
        const quint64 seed = 5;
        SeededSeams seeded;
        m6::setSeams(&seeded);
        auto restore = qScopeGuard([] { m6::setSeams(nullptr); });

        const m6::cli::Command* sample = m6::cli::find_command(QStringLiteral("--sample"));
        QVERIFY(sample != nullptr);
        QString printed;
        QString errors;
        {
            // As `mizumo6 --sample N --seed S` runs it: the program reads the
            // seed and seeds the run before the command.
            seeded.setSeed(seed);
            QTextStream out(&printed);
            QTextStream err(&errors);
            QCOMPARE(sample->run({QString::number(topic), "--count", "10"}, out, err), 0);
        }
        const QStringList lines = printed.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10);

        // As `mizumo6 --topic N --seed S` starts it.
        seeded.setSeed(seed);
        m6::start_numbered_topic(topic);
        const QString screen = topic == 11 ? m6::screens::frmhi : m6::screens::frmmetoru;
        for (int i = 0; i < 10; ++i) {
            QWidget* drill = shown_window(screen);
            QVERIFY(drill != nullptr);
            const QStringList f = lines.at(i).split('\t');
            const bool wrong = firstWrong && i == 0;
            if (topic == 11) {
                QCOMPARE(control<QLabel>(drill, "lblmondai")->text(), f.at(0));
                control<QLineEdit>(drill, "txtkotae")->setText(f.at(1));
                control<QLineEdit>(drill, "txtkotae2")->setText(wrong ? "0" : f.at(2));
            } else {
                QCOMPARE(control<QLabel>(drill, "lblmondai")->text(), f.at(2));
                control<QLineEdit>(drill, "txtkotae")->setText(wrong ? "0" : f.at(4));
            }
            control<QPushButton>(drill, "cmdtasikame")->click();
            settle();
        }
        QWidget* score = shown_window(m6::screens::frmtokuten);
        QVERIFY(score != nullptr);
        QCOMPARE(control<QLabel>(score, "Label2")->text(),
                 firstWrong ? QStringLiteral("90") : QStringLiteral("100"));
    }

    // Every row of the menu opens the screen of its problems' family.
    void everyTopicOpensItsScreen_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("screen");
        const auto screenOf = [](int topic) {
            const m6::ProblemRules* rules = m6::problem_rules(topic);
            if (rules == nullptr)
                return m6::screens::frmhajime; // the one topic without problems
            switch (rules->family) {
            case m6::Family::Fraction:
                return m6::screens::frmbunsu;
            case m6::Family::ThreeTerm:
                return m6::screens::frmbunsu2;
            case m6::Family::Ratio:
                return m6::screens::frmhi;
            case m6::Family::Metric:
                break;
            }
            return m6::screens::frmmetoru;
        };
        QVERIFY(m6::topic_count() > 0);
        for (int row = 0; row < m6::topic_count(); ++row)
            QTest::addRow("%d", m6::topic_in_row(row)) << row << screenOf(m6::topic_in_row(row));
    }
    void everyTopicOpensItsScreen() {
        QFETCH(int, index);
        QFETCH(QString, screen);
        m6::Navigator::instance().show(m6::screens::frmhyosi);
        startFromMenu(index);
        QVERIFY2(shown_window(screen) != nullptr, qPrintable(screen));
        QVERIFY(shown_window(m6::screens::frmhyosi) == nullptr);
        // The fraction drills load their problems when the opening wait ends.
        (*seams)->fireTimers();
        QVERIFY(shown_window(screen) != nullptr);
        QVERIFY((*seams)->messages.isEmpty());
    }
};

M6_TEST_MAIN(TstJourney)
#include "tst_journey.moc"
