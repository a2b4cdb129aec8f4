// The roster as data, without a window: each change is made to the roster
// file as it is at that moment, and the model then holds that roster.

#include "learners/roster.h"
#include "learners/rostermodel.h"
#include "shell/datalock.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace m6::learners;

namespace {
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30));
}

class TstRosterModel : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString roster() const { return path(kRosterFile); }
    QStringList onDisk() const { return read_roster_file(roster()).names; }
    bool hasOwnFile(const QString& name) const {
        return QFileInfo::exists(path(QStringLiteral("s6") + name + QStringLiteral(".dat")));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        m6::set_data_lock_timeout(100);
    }
    void init() {
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(path(f));
    }

    void addAndRemove() {
        RosterModel m;
        QCOMPARE(m.load(dir.path(), kNow).state, m6::results::FileState::Missing);
        QCOMPARE(m.count(), 0);
        QCOMPARE(m.add(QStringLiteral("はなこ"), kNow).status, RosterStatus::Saved);
        QCOMPARE(m.add(QStringLiteral("たろう"), kNow).status, RosterStatus::Saved);
        QCOMPARE(m.names(), QStringList({"はなこ", "たろう"}));
        QCOMPARE(onDisk(), m.names());
        QVERIFY(hasOwnFile(QStringLiteral("たろう")));
        QCOMPARE(m.removeAt(0, kNow).status, RosterStatus::Saved);
        QCOMPARE(m.names(), QStringList({"たろう"}));
        QCOMPARE(onDisk(), m.names());
        QVERIFY(!hasOwnFile(QStringLiteral("はなこ")));
        QCOMPARE(m.at(0), QStringLiteral("たろう"));
        QCOMPARE(m.at(1), QString());
    }

    // Another program changes the roster while it is shown: every change
    // here keeps what it did, and the model then shows that too.
    void changesMeanwhileStay() {
        QVERIFY(write_roster_file(roster(), {"はなこ", "たろう"}));
        RosterModel m;
        m.load(dir.path(), kNow);
        QVERIFY(write_roster_file(roster(), {"はなこ", "たろう", "じろう"}));
        // Removed by row: the row names the learner shown there.
        QCOMPARE(m.removeAt(1, kNow).status, RosterStatus::Saved);
        QCOMPARE(onDisk(), QStringList({"はなこ", "じろう"}));
        QCOMPARE(m.names(), onDisk());
        QVERIFY(write_roster_file(roster(), {"はなこ", "じろう", "しろう"}));
        // Everyone shown goes; the one added meanwhile stays.
        m.load(dir.path(), kNow);
        QVERIFY(write_roster_file(roster(), {"はなこ", "じろう", "しろう", "ごろう"}));
        QCOMPARE(m.removeAll(kNow).status, RosterStatus::Saved);
        QCOMPARE(onDisk(), QStringList({"ごろう"}));
        QCOMPARE(m.names(), onDisk());
    }

    // The same name added meanwhile by another program: nothing written,
    // and the model shows the roster with it.
    void duplicateAddedMeanwhile() {
        RosterModel m;
        m.load(dir.path(), kNow);
        QVERIFY(!m.contains(QStringLiteral("はなこ")));
        QVERIFY(write_roster_file(roster(), {"はなこ"}));
        const QByteArray before = [&] {
            QFile f(roster());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QCOMPARE(m.add(QStringLiteral("はなこ"), kNow).status, RosterStatus::Duplicate);
        QVERIFY(m.contains(QStringLiteral("はなこ")));
        QFile f(roster());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void busyChangesNothing() {
        QVERIFY(write_roster_file(roster(), {"はなこ"}));
        RosterModel m;
        m.load(dir.path(), kNow);
        {
            QLockFile other(path(QString::fromLatin1(m6::kDataLockName)));
            QVERIFY(other.tryLock(0));
            QCOMPARE(m.add(QStringLiteral("たろう"), kNow).status, RosterStatus::Busy);
            QCOMPARE(m.removeAll(kNow).status, RosterStatus::Busy);
            QCOMPARE(m.names(), QStringList({"はなこ"}));
            QCOMPARE(onDisk(), QStringList({"はなこ"}));
        }
        QCOMPARE(m.add(QStringLiteral("たろう"), kNow).status, RosterStatus::Saved);
        QCOMPARE(onDisk(), QStringList({"はなこ", "たろう"}));
    }
};

M6_TEST_GUILESS_MAIN(TstRosterModel)
#include "tst_rostermodel.moc"
