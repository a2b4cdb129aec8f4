// The results book as data, without a window: what it shows, and every
// change saved from it to the file as it is at that moment.

#include "results/bookmodel.h"
#include "results/kekkafile.h"
#include "results/loadreport.h"
#include "shell/datalock.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace m6::results;

namespace {
const QDateTime kBookNow(QDate(2026, 12, 13), QTime(9, 30));

Record rec(const QString& name, int i) {
    return Record{name, QStringLiteral("2026/12/%1").arg(i, 2, 10, QLatin1Char('0')),
                  QStringLiteral("６年"), QStringLiteral("内容%1").arg(i),
                  QStringLiteral("%1点").arg(i)};
}

QList<Record> some(int n, const QString& name = QStringLiteral("はなこ")) {
    QList<Record> records;
    for (int i = 0; i < n; ++i)
        records << rec(name, i);
    return records;
}
} // namespace

class TstBookModel : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString book() const { return QDir(dir.path()).filePath(QStringLiteral("s6kekka.dat")); }
    QList<Record> onDisk() const { return read_kekka_file(book()).records; }
    void put(const QList<Record>& records) { QVERIFY(write_kekka_file(book(), records)); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        m6::set_data_lock_timeout(100);
    }
    void init() { QFile::remove(book()); }

    // The drill's record is shown after the others, named by the name box,
    // and stored under the name the box gave it.
    void drillRecordIsStoredUnderItsName() {
        put(some(2));
        BookModel m;
        QCOMPARE(m.load(book(), kBookNow).state, FileState::Ok);
        QCOMPARE(m.count(), 2);
        QCOMPARE(m.ownRow(), 1);
        const Record drill = rec(QString(), 7);
        QVERIFY(m.addDrillRecord(drill));
        QCOMPARE(m.count(), 3);
        QCOMPARE(m.ownRow(), 2);
        QVERIFY(m.hasPending());
        QCOMPARE(onDisk().size(), 2); // nothing written yet
        m.setOwnName(QStringLiteral("たろう"));
        QCOMPARE(m.save(kBookNow), SaveStatus::Saved);
        QVERIFY(!m.hasPending());
        Record named = drill;
        named[0] = QStringLiteral("たろう");
        QCOMPARE(onDisk(), some(2) << named);
        QCOMPARE(m.records(), onDisk());
        QCOMPARE(m.ownName(), QStringLiteral("たろう"));
    }

    // Another program stores a record while this book is open: a new name
    // renames this book's own record, and the other one stays as it is.
    void renameTouchesOnlyTheOwnRecord() {
        put(some(3));
        BookModel m;
        m.load(book(), kBookNow);
        const Record other = rec(QStringLiteral("じろう"), 9);
        put(some(3) << other);
        m.setOwnName(QStringLiteral("さぶろう"));
        QCOMPARE(m.save(kBookNow), SaveStatus::Saved);
        QList<Record> expected = some(3) << other;
        expected[2][0] = QStringLiteral("さぶろう");
        QCOMPARE(onDisk(), expected);
        QCOMPARE(m.records(), expected);
        // The box still names the renamed record, not the other program's.
        QCOMPARE(m.ownRow(), 2);
        m.setOwnName(QStringLiteral("しろう"));
        QCOMPARE(m.save(kBookNow), SaveStatus::Saved);
        expected[2][0] = QStringLiteral("しろう");
        QCOMPARE(onDisk(), expected);
    }

    // Erased by another program meanwhile: nothing is written back, and the
    // book shows the file as it is.
    void renameOfAnErasedRecordWritesNothing() {
        put(some(2));
        BookModel m;
        m.load(book(), kBookNow);
        put({});
        m.setOwnName(QStringLiteral("さぶろう"));
        QCOMPARE(m.save(kBookNow), SaveStatus::Gone);
        QCOMPARE(onDisk(), QList<Record>());
        QCOMPARE(m.count(), 0);
        QCOMPARE(m.ownRow(), -1);
    }

    void fullBook_data() {
        QTest::addColumn<int>("atLoad");
        QTest::addColumn<int>("storedMeanwhile");
        QTest::newRow("full when read") << kMaxRecords << 0;
        QTest::newRow("filled by another program") << kMaxRecords - 1 << 1;
    }
    // A full book keeps no more: the drill's record is shown as the 101st
    // and the file stays as it is.
    void fullBook() {
        QFETCH(int, atLoad);
        QFETCH(int, storedMeanwhile);
        put(some(atLoad));
        BookModel m;
        m.load(book(), kBookNow);
        const Record drill = rec(QStringLiteral("たろう"), 50);
        QVERIFY(m.addDrillRecord(drill));
        const QList<Record> file = some(atLoad) + some(storedMeanwhile, QStringLiteral("じろう"));
        put(file);
        QCOMPARE(m.save(kBookNow), SaveStatus::Full);
        QCOMPARE(onDisk(), file);
        QCOMPARE(m.count(), kMaxRecords + 1);
        QCOMPARE(m.records().last(), drill);
        QCOMPARE(m.ownRow(), kMaxRecords);
        QVERIFY(!m.hasPending());
        // Past the 101st row there is no place to show another.
        QVERIFY(!m.addDrillRecord(drill));
        QCOMPARE(m.count(), kMaxRecords + 1);
    }

    // While another program holds the folder's lock nothing changes, here
    // or in the file, and the same change goes through once it is free.
    void busyKeepsTheChangeForAnotherTry() {
        put(some(1));
        BookModel m;
        m.load(book(), kBookNow);
        QVERIFY(m.addDrillRecord(rec(QStringLiteral("たろう"), 4)));
        const QList<Record> shown = m.records();
        {
            QLockFile other(QDir(dir.path()).filePath(QString::fromLatin1(m6::kDataLockName)));
            QVERIFY(other.tryLock(0));
            QCOMPARE(m.save(kBookNow), SaveStatus::Busy);
            QCOMPARE(m.erase(kBookNow), SaveStatus::Busy);
            QCOMPARE(m.records(), shown);
            QVERIFY(m.hasPending());
            QCOMPARE(onDisk(), some(1));
        }
        QCOMPARE(m.save(kBookNow), SaveStatus::Saved);
        QCOMPARE(onDisk(), shown);
    }

    // The last try when the book goes stores a record that waited.
    void lastTryStoresTheWaitingRecord() {
        put(some(1));
        BookModel m;
        m.load(book(), kBookNow);
        m.addDrillRecord(rec(QString(), 4));
        m.setOwnName(QStringLiteral("たろう"));
        m.lastTry(kBookNow);
        QCOMPARE(onDisk(), some(1) << rec(QStringLiteral("たろう"), 4));
        // Once stored, nothing waits: no second copy.
        BookModel saved;
        saved.load(book(), kBookNow);
        saved.lastTry(kBookNow);
        QCOMPARE(onDisk().size(), 2);
    }

    void eraseForgetsOnlyOnceTheFileIsEmpty() {
        put(some(3));
        BookModel m;
        m.load(book(), kBookNow);
        QCOMPARE(m.erase(kBookNow), SaveStatus::Saved);
        QCOMPARE(onDisk(), QList<Record>());
        QCOMPARE(m.count(), 0);
        QCOMPARE(m.ownRow(), -1);
        QCOMPARE(m.ownName(), QString());
    }

    // A name that may not be a file name: no file is read or written.
    void blockedBookWritesNothing() {
        BookModel m;
        m.block();
        QVERIFY(m.blocked());
        QVERIFY(m.addDrillRecord(rec(QStringLiteral("たろう"), 1)));
        QCOMPARE(m.save(kBookNow), SaveStatus::Unreadable);
        QCOMPARE(m.erase(kBookNow), SaveStatus::Unreadable);
        m.lastTry(kBookNow);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void reports_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("report");
        const QString none = QStringLiteral("-");
        QTest::newRow("sound") << int(FileState::Ok) << QString() << none;
        QTest::newRow("missing") << int(FileState::Missing) << QString() << none;
        QTest::newRow("damaged, kept")
            << int(FileState::Damaged)
            << QStringLiteral("/data/s6kekka.dat.damaged-20261213-093000")
            << QStringLiteral(
                   "成績のファイルがこわれていました。\r読めたところだけを見せます。\r"
                   "先生に知らせてください。\r"
                   "（もとのファイルは「s6kekka.dat.damaged-20261213-093000」にのこしました）");
        QTest::newRow("damaged, not kept")
            << int(FileState::Damaged) << QString()
            << QStringLiteral("成績のファイルがこわれています。\r読めたところだけを見せます。\r"
                              "ファイルを守るため、成績は書きこみません。\r"
                              "先生に知らせてください。");
        QTest::newRow("unreadable") << int(FileState::Unreadable) << QString()
                                    << QStringLiteral("成績のファイルを読むことができません。\r"
                                                      "ファイルを守るため、成績は書きこみません。\r"
                                                      "先生に知らせてください。");
    }
    void reports() {
        QFETCH(int, state);
        QFETCH(QString, copy);
        QFETCH(QString, report);
        const auto said = load_report(
            static_cast<FileState>(state), copy,
            {QStringLiteral("成績のファイル"), QStringLiteral("読めたところだけを見せます。"),
             QStringLiteral("ファイルを守るため、成績は書きこみません。")});
        QCOMPARE(said.value_or(QStringLiteral("-")), report);
    }
};

M6_TEST_GUILESS_MAIN(TstBookModel)
#include "tst_bookmodel.moc"
