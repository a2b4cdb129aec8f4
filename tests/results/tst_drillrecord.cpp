// The drill's record as the results book keeps it, and its one storing per
// drill however often the score screen loads the book; without a window.

#include "results/drillrecord.h"
#include "support/testmain.h"

#include <QTest>

using namespace m6::results;

using Loads = QList<bool>;

class TstDrillRecord : public QObject {
    Q_OBJECT
private slots:
    // The fields as a line of the results file holds them.
    void record_data() {
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("a learner's drill")
            << QStringLiteral("はなこ") << QDate(2026, 4, 3) << QStringLiteral("分数×整数") << 90
            << QStringList{"はなこ", "26/04/03", "６年", "分数×整数", "90点"};
        QTest::newRow("everyone, full marks")
            << QString() << QDate(2030, 12, 31) << QStringLiteral("長さ") << 100
            << QStringList{"", "30/12/31", "６年", "長さ", "100点"};
        QTest::newRow("a review, nothing right")
            << "Taro" << QDate(2027, 1, 9) << QStringLiteral("ふくしゅう") << 0
            << QStringList{"Taro", "27/01/09", "６年", "ふくしゅう", "0点"};
        QTest::newRow("a review's share")
            << "Taro" << QDate(2027, 11, 20) << QStringLiteral("ふくしゅう") << 67
            << QStringList{"Taro", "27/11/20", "６年", "ふくしゅう", "67点"};
    }
    void record() {
        QFETCH(QString, learner);
        QFETCH(QDate, day);
        QFETCH(QString, topic);
        QFETCH(int, points);
        QFETCH(QStringList, fields);
        const Record r = drill_record(learner, day, topic, points);
        QCOMPARE(QStringList(r.begin(), r.end()), fields);
    }

    // Loads of the book, each with whether the drill is begun then: only
    // the first load of a begun drill stores its record.
    void storedOnce_data() {
        QTest::addColumn<Loads>("begun");
        QTest::addColumn<Loads>("stores");

        QTest::newRow("one load") << Loads{true} << Loads{true};
        QTest::newRow("loaded again after unloading")
            << Loads{true, true, true} << Loads{true, false, false};
        QTest::newRow("drill not begun") << Loads{false, false} << Loads{false, false};
        QTest::newRow("begun only at the second load")
            << Loads{false, true, true} << Loads{false, true, false};
        QTest::newRow("ended after storing")
            << Loads{true, false, true} << Loads{true, false, false};
    }
    void storedOnce() {
        QFETCH(Loads, begun);
        QFETCH(Loads, stores);
        DrillRecordOnce once;
        QVERIFY(!once.stored());
        Loads got;
        for (bool b : begun)
            got << once.storesOnLoad(b);
        QCOMPARE(got, stores);
        QCOMPARE(once.stored(), stores.contains(true));
    }
};

M6_TEST_GUILESS_MAIN(TstDrillRecord)
#include "tst_drillrecord.moc"
