// The data files under attack: a full disk, planted links, two programs on
// one data folder, damaged files that must work again, writes cut off by a
// kill, and the temporary files such kills leave.

#include "learners/roster.h"
#include "results/bookmodel.h"
#include "results/bookstore.h"
#include "results/kekkafile.h"
#include "shell/datalock.h"
#include "shell/paths.h"
#include "shell/wholefile.h"
#include "support/results_util.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace m6::results;
using m6::learners::RosterStatus;
Q_DECLARE_METATYPE(m6::learners::RosterStatus)

namespace {
const QDateTime kSafetyNow(QDate(2026, 12, 12), QTime(10, 0, 5));

// A file size limit stands in for a full disk, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    struct rlimit saved_ {};
    void (*oldHandler_)(int) = nullptr;
};

BookChange appendOf(const Record& r) {
    BookChange c;
    c.kind = BookChange::Kind::Append;
    c.record = r;
    return c;
}

Record drillRecord(int i) {
    return m6test::rec(QString(), QStringLiteral("26/12/12"), QStringLiteral("11.比を簡単にする。"),
                       QStringLiteral("%1点").arg(10 * (i % 11)));
}

// The stage at which a forked child ends itself, as a kill would, and how
// many writes reach it first.
m6::WholeFileStage killAt = m6::WholeFileStage::TempWritten;
int writesBeforeKill = 0;
void killHere(m6::WholeFileStage stage) {
    if (stage == killAt && writesBeforeKill-- == 0)
        ::raise(SIGKILL);
}
} // namespace

Q_DECLARE_METATYPE(m6::WholeFileStage)

class TstDataSafety : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return QDir(dir->path()).filePath(name); }
    QString shared() const { return path(QStringLiteral("s6seiseki.dat")); }
    QString roster() const { return path(QStringLiteral("s6siyou.dat")); }
    QStringList tempFiles() const {
        QStringList out;
        for (const QString& f : m6test::filesIn(dir->path()))
            if (m6::is_stale_temp_name(f))
                out << f;
        return out;
    }
    // As if the file had been left there long ago.
    static void age(const QString& file) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-m6::kStaleTempSecs - 60),
                              QFileDevice::FileModificationTime));
    }
    void writeRoster(const QStringList& names) {
        m6test::writeBytes(
            roster(), m6test::crlf(QStringList{QStringLiteral(" %1 ").arg(names.size())} + names));
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        m6::set_data_lock_timeout(100);
        m6::learners::guard_books_by_roster();
    }

    // Every kind of data file fails as a whole on a full disk: the function
    // says so, the previous file is unchanged and no part-file is left.
    void fullDiskFailsWhole_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("results book: a drill's record") << "append";
        QTest::newRow("results book: a name for the newest record") << "rename";
        QTest::newRow("roster: a new learner") << "add";
        QTest::newRow("roster: a learner removed") << "remove";
        QTest::newRow("a new learner's own book") << "personal";
        QTest::newRow("the first-run files") << "first";
        QTest::newRow("a damaged file's copy") << "copy";
    }
    void fullDiskFailsWhole() {
        QFETCH(QString, kind);
        const QList<Record> ninety = m6test::sampleRecords(90);
        m6test::writeBytes(shared(), m6test::bookBytes(ninety));
        QStringList names;
        for (int i = 0; i < 60; ++i)
            names << QStringLiteral("がくしゅうしゃ%1").arg(i);
        writeRoster(names);
        const QByteArray bookBefore = m6test::readBytes(shared());
        const QByteArray rosterBefore = m6test::readBytes(roster());
        QVERIFY(bookBefore.size() > 4000 && rosterBefore.size() > 1000);

        if (kind == "append" || kind == "rename") {
            BookChange change = appendOf(drillRecord(1));
            if (kind == "rename") {
                change.kind = BookChange::Kind::Rename;
                change.record = ninety.last();
                change.row = 89;
                change.name = QStringLiteral("はなこ");
            }
            SaveStatus status;
            {
                FileSizeLimit limit(2000);
                status = apply_book_change(shared(), change, kSafetyNow).status;
            }
            QCOMPARE(status, SaveStatus::CannotWrite);
        } else if (kind == "add") {
            RosterStatus status;
            {
                FileSizeLimit limit(500);
                status =
                    m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow)
                        .status;
            }
            QCOMPARE(status, RosterStatus::CannotWrite);
            QVERIFY(!QFileInfo::exists(path(QStringLiteral("s6じろう.dat"))));
        } else if (kind == "remove") {
            RosterStatus status;
            {
                FileSizeLimit limit(500);
                status =
                    m6::learners::remove_learners(dir->path(), {names.at(3)}, kSafetyNow).status;
            }
            QCOMPARE(status, RosterStatus::CannotWrite);
        } else if (kind == "personal") {
            m6::learners::Created made;
            {
                FileSizeLimit limit(3);
                made = m6::learners::create_personal_file(path(QStringLiteral("s6はなこ.dat")));
            }
            QCOMPARE(made, m6::learners::Created::Failed);
            QVERIFY(!QFileInfo::exists(path(QStringLiteral("s6はなこ.dat"))));
        } else if (kind == "first") {
            QFile::remove(shared());
            QFile::remove(roster());
            bool ok = true;
            {
                FileSizeLimit limit(2);
                ok = m6::paths::create_initial_files(dir->path());
            }
            QVERIFY(!ok);
            // Missing rather than empty: an empty book would read as damaged.
            QVERIFY(!QFileInfo::exists(shared()));
            QVERIFY(!QFileInfo::exists(roster()));
            QVERIFY(m6::paths::create_initial_files(dir->path()));
            QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));
            return;
        } else if (kind == "copy") {
            const QByteArray damaged = QByteArray("7\r\n") + QByteArray(5000, '\xff');
            m6test::writeBytes(shared(), damaged);
            QString copy;
            {
                FileSizeLimit limit(1000);
                copy = keep_damaged_copy(shared(), kSafetyNow);
            }
            QCOMPARE(copy, QString());
            QCOMPARE(m6test::filesIn(dir->path()).filter(QStringLiteral("damaged")), QStringList());
            QCOMPARE(m6test::readBytes(shared()), damaged);
            QCOMPARE(tempFiles(), QStringList());
            return;
        }
        QCOMPARE(m6test::readBytes(shared()), bookBefore);
        QCOMPARE(m6test::readBytes(roster()), rosterBefore);
        QCOMPARE(tempFiles(), QStringList());
    }

    // A data file that is a link (or a pipe) is read, written, copied and
    // removed by nobody: the place it points to stays as it was.
    void linksAreNeverFollowed_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("shared book") << "book";
        QTest::newRow("roster") << "roster";
        QTest::newRow("personal book") << "personal";
    }
    void linksAreNeverFollowed() {
        QFETCH(QString, kind);
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("target"));
        // Content that would read as damaged, so a copy would be tried too.
        const QByteArray secret("3\r\n\"secret\"\r\n");
        m6test::writeBytes(target, secret);
        const QString own = path(QStringLiteral("s6はなこ.dat"));
        const QString link = kind == "book" ? shared() : kind == "roster" ? roster() : own;
        if (kind == "personal")
            writeRoster({QStringLiteral("はなこ")});
        QVERIFY(QFile::link(target, link));

        if (kind == "book") {
            const Book book = load_book(shared(), kSafetyNow);
            QCOMPARE(book.state, FileState::Unreadable);
            QVERIFY(book.records.isEmpty());
            QCOMPARE(apply_book_change(shared(), appendOf(drillRecord(1)), kSafetyNow).status,
                     SaveStatus::Unreadable);
            BookChange erase;
            erase.kind = BookChange::Kind::Erase;
            QCOMPARE(apply_book_change(shared(), erase, kSafetyNow).status, SaveStatus::Unreadable);
        } else if (kind == "roster") {
            QCOMPARE(m6::learners::load_roster(dir->path(), kSafetyNow).state,
                     FileState::Unreadable);
            QCOMPARE(
                m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow).status,
                RosterStatus::Unreadable);
            QVERIFY(!QFileInfo::exists(path(QStringLiteral("s6じろう.dat"))));
        } else {
            QCOMPARE(read_kekka_file(own).state, FileState::Unreadable);
            QCOMPARE(apply_book_change(own, appendOf(drillRecord(1)), kSafetyNow).status,
                     SaveStatus::Unreadable);
            QCOMPARE(m6::learners::create_personal_file(own), m6::learners::Created::Failed);
            const auto removed =
                m6::learners::remove_learners(dir->path(), {QStringLiteral("はなこ")}, kSafetyNow);
            QCOMPARE(removed.notRemoved, QStringList{"はなこ"});
            QCOMPARE(removed.names, QStringList{"はなこ"});
        }
        QCOMPARE(keep_damaged_copy(link, kSafetyNow), QString());
        QCOMPARE(m6test::readBytes(target), secret);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(m6test::filesIn(dir->path()).filter(QStringLiteral("damaged")), QStringList());
    }

    void pipesAndDevicesAreNotRead() {
        QVERIFY(::mkfifo(QFile::encodeName(shared()).constData(), 0600) == 0);
        // Opening a pipe nobody writes to would wait for ever.
        QCOMPARE(read_kekka_file(shared()).state, FileState::Unreadable);
        QCOMPARE(m6::read_regular_file(QStringLiteral("/dev/zero"), 100).status,
                 m6::ReadStatus::NotRegular);
        QVERIFY(!m6::remove_data_file(shared()));
        QVERIFY(QFileInfo::exists(shared()));
    }

    // Two programs on one folder: each change is made to the file as it is,
    // so a record or a learner the other stored meanwhile stays.
    void twoProgramsKeepBothChanges() {
        const QList<Record> ten = m6test::sampleRecords(10);
        m6test::writeBytes(shared(), m6test::bookBytes(ten));
        const Book seenByA = load_book(shared(), kSafetyNow);
        const Book seenByB = load_book(shared(), kSafetyNow);
        QCOMPARE(seenByA.records, ten);
        const SaveResult a = apply_book_change(shared(), appendOf(drillRecord(1)), kSafetyNow);
        const SaveResult b = apply_book_change(shared(), appendOf(drillRecord(2)), kSafetyNow);
        QCOMPARE(a.status, SaveStatus::Saved);
        QCOMPARE(a.row, 10);
        QCOMPARE(b.row, 11);
        // A's pupil names A's record after B stored its own.
        BookChange rename;
        rename.kind = BookChange::Kind::Rename;
        rename.record = drillRecord(1);
        rename.row = a.row;
        rename.name = QStringLiteral("はなこ");
        const SaveResult named = apply_book_change(shared(), rename, kSafetyNow);
        QCOMPARE(named.status, SaveStatus::Saved);
        QList<Record> expected = ten;
        expected << drillRecord(1) << drillRecord(2);
        expected[10][0] = QStringLiteral("はなこ");
        QCOMPARE(read_kekka_file(shared()).records, expected);
        QCOMPARE(named.book.records, expected);
        QCOMPARE(seenByB.records, ten);

        // Erased by one, renamed by the other: the erasing stands.
        BookChange erase;
        erase.kind = BookChange::Kind::Erase;
        QCOMPARE(apply_book_change(shared(), erase, kSafetyNow).status, SaveStatus::Saved);
        QCOMPARE(apply_book_change(shared(), rename, kSafetyNow).status, SaveStatus::Gone);
        QCOMPARE(m6test::readBytes(shared()), QByteArray("0\r\n"));

        // The roster: both learners, and a learner removed by one program
        // while the other adds.
        writeRoster({QStringLiteral("はなこ")});
        QCOMPARE(
            m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow).status,
            RosterStatus::Saved);
        const auto third =
            m6::learners::add_learner(dir->path(), QStringLiteral("さぶろう"), kSafetyNow);
        QCOMPARE(third.names, QStringList({"はなこ", "じろう", "さぶろう"}));
        QCOMPARE(
            m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow).status,
            RosterStatus::Duplicate);
        const auto removed =
            m6::learners::remove_learners(dir->path(), {QStringLiteral("はなこ")}, kSafetyNow);
        QCOMPARE(removed.names, QStringList({"じろう", "さぶろう"}));
        QCOMPARE(m6::learners::read_roster_file(roster()).names,
                 QStringList({"じろう", "さぶろう"}));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("s6さぶろう.dat"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("s6はなこ.dat"))));
    }

    void lockHeldElsewhereKeepsTheChange() {
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(2)));
        const QByteArray before = m6test::readBytes(shared());
        {
            QLockFile other(path(QString::fromLatin1(m6::kDataLockName)));
            QVERIFY(other.tryLock(0));
            QCOMPARE(apply_book_change(shared(), appendOf(drillRecord(1)), kSafetyNow).status,
                     SaveStatus::Busy);
            QCOMPARE(
                m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow).status,
                RosterStatus::Busy);
            QCOMPARE(m6test::readBytes(shared()), before);
            QVERIFY(!QFileInfo::exists(roster()));
        }
        // Tried again once the other program is done.
        QCOMPARE(apply_book_change(shared(), appendOf(drillRecord(1)), kSafetyNow).status,
                 SaveStatus::Saved);
        QCOMPARE(read_kekka_file(shared()).records.size(), 3);
    }

    // A folder or a link where the lock file belongs is no other program's
    // lock: no save is "busy" for ever, and nothing is written.
    void lockPlaceTakenIsNotBusy_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder") << true;
        QTest::newRow("a link") << false;
    }
    void lockPlaceTakenIsNotBusy() {
        QFETCH(bool, folder);
        QTemporaryDir outside;
        const QString lock = path(QString::fromLatin1(m6::kDataLockName));
        if (folder)
            QVERIFY(QDir().mkpath(lock));
        else
            QVERIFY(QFile::link(outside.filePath("lock"), lock));
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(2)));
        const QByteArray before = m6test::readBytes(shared());
        QCOMPARE(apply_book_change(shared(), appendOf(drillRecord(1)), kSafetyNow).status,
                 SaveStatus::CannotWrite);
        QCOMPARE(
            m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow).status,
            RosterStatus::CannotWrite);
        QCOMPARE(m6test::readBytes(shared()), before);
        QVERIFY(!QFileInfo::exists(roster()));
        QVERIFY(!QFileInfo::exists(outside.filePath("lock")));
    }

    // A damaged book or roster is kept once in a dated copy, and the program
    // goes on with what could be read, so the next records are stored again.
    void damagedFilesWorkAgain_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("readable");
        const QByteArray one = m6test::bookBytes(m6test::sampleRecords(1)).mid(3);
        QTest::newRow("binary garbage") << QByteArray("1\r\n\"\xff\xfe\x80\"\r\n\"26/12/12\"\r\n"
                                                      "\"６年\"\r\n\"x\"\r\n\"\xa0\xfd\"\r\n")
                                        << 1;
        QTest::newRow("saved as UTF-8")
            << (QByteArray("1\r\n\"やまだ\xf0\x9f\x98\x80\"\r\n") + one.mid(one.indexOf('\n') + 1))
            << 1;
        QByteArray huge = m6test::bookBytes(m6test::sampleRecords(3));
        huge.append(QByteArray(10 * 1024 * 1024, '\xfd'));
        QTest::newRow("10 MB") << huge << 3;
    }
    void damagedFilesWorkAgain() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, readable);
        m6test::writeBytes(shared(), bytes);
        for (int opening = 0; opening < 3; ++opening) {
            const Book book = load_book(shared(), kSafetyNow.addSecs(opening));
            QCOMPARE(book.state, FileState::Damaged);
            QCOMPARE(book.records.size(), readable);
            QVERIFY(book.writable());
        }
        // One copy, however often it was opened, holding every byte.
        const QStringList copies = m6test::filesIn(dir->path()).filter(QStringLiteral(".damaged-"));
        QCOMPARE(copies, QStringList{"s6seiseki.dat.damaged-20261212-100005"});
        QCOMPARE(m6test::readBytes(path(copies.first())), bytes);

        for (int drill = 1; drill <= 2; ++drill) {
            const SaveResult r =
                apply_book_change(shared(), appendOf(drillRecord(drill)), kSafetyNow);
            QCOMPARE(r.status, SaveStatus::Saved);
            const LoadedKekka back = read_kekka_file(shared());
            QCOMPARE(back.state, FileState::Ok);
            QCOMPARE(back.records.size(), readable + drill);
            QCOMPARE(back.records.last(), drillRecord(drill));
        }
        // What code page 932 cannot write was written as "？".
        const LoadedKekka now = read_kekka_file(shared());
        QString text;
        for (const QString& field : now.records.first())
            text += field;
        QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
        if (QByteArray(QTest::currentDataTag()) != "10 MB")
            QVERIFY(text.contains(QStringLiteral("？")));
        QCOMPARE(m6test::filesIn(dir->path()).filter(QStringLiteral(".damaged-")), copies);
        // A different damage is kept as well.
        m6test::writeBytes(shared(), "x\r\n");
        QVERIFY(!load_book(shared(), kSafetyNow).damagedCopy.isEmpty());
        QCOMPARE(m6test::filesIn(dir->path()).filter(QStringLiteral(".damaged-")).size(), 2);
    }

    void damagedRosterWorksAgain() {
        QByteArray bytes = m6test::crlf({" 2 ", "はなこ"}) + QByteArray("\xff\xfe\r\n");
        bytes.append(QByteArray(10 * 1024 * 1024, 'a'));
        m6test::writeBytes(roster(), bytes);
        const auto roster1 = m6::learners::load_roster(dir->path(), kSafetyNow);
        QCOMPARE(roster1.state, FileState::Damaged);
        QVERIFY(roster1.names.size() <= m6::learners::kMaxNames);
        QCOMPARE(roster1.names.first(), QStringLiteral("はなこ"));
        QVERIFY(!roster1.damagedCopy.isEmpty());
        QCOMPARE(m6test::readBytes(roster1.damagedCopy), bytes);
        QCOMPARE(m6::learners::load_roster(dir->path(), kSafetyNow.addSecs(1)).damagedCopy,
                 roster1.damagedCopy);
        const auto added =
            m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow);
        QCOMPARE(added.status, RosterStatus::Saved);
        const auto back = m6::learners::read_roster_file(roster());
        QCOMPARE(back.state, FileState::Ok);
        QCOMPARE(back.names.first(), QStringLiteral("はなこ"));
        QCOMPARE(back.names.at(1), QStringLiteral("？？"));
        QCOMPARE(back.names.last(), QStringLiteral("じろう"));
    }

    // Start-up removes what its own cut-off writes left, and only that: a
    // teacher's copies keep their files whatever they are called, and a
    // temporary file younger than a save could take may still be written.
    void startUpRemovesOnlyItsOwnOldTemporaries() {
        const QStringList own = {".mizumo6-tmp-s6seiseki.dat.AbC123",
                                 ".mizumo6-tmp-s6siyou.dat.x1Y2z3",
                                 ".mizumo6-tmp-s6はなこ.dat.Q9w8E7",
                                 ".mizumo6-tmp-s6seiseki.dat.damaged-20261212-100005.zZ0aA1",
                                 ".mizumo6-tmp-s6seiseki.fukusyu.Mn4Op5"};
        const QStringList teachers = {"s6seiseki.dat.backup",
                                      "s6siyou.dat.orig01",
                                      "s6はなこ.dat.copy01",
                                      "s6seiseki.dat.AbC123",
                                      "s6siyou.dat.x1Y2z3",
                                      "s6はなこ.dat.Q9w8E7",
                                      "s6seiseki.fukusyu.Mn4Op5",
                                      "s6seiseki.dat.old001",
                                      "s6siyou.dat.2026ab",
                                      "s6seiseki.dat.damaged-20261212-100005",
                                      "s6seiseki.dat.damaged-20261212-100005.zZ0aA1",
                                      "notes.txt.AbC123"};
        const QString young = ".mizumo6-tmp-s6seiseki.dat.Young1";
        for (const QString& f : own + teachers + QStringList{young})
            m6test::writeBytes(path(f), "0\r\n");
        for (const QString& f : own + teachers)
            age(path(f));
        // Not while another program holds the lock: its write may be under way.
        {
            QLockFile other(path(QString::fromLatin1(m6::kDataLockName)));
            QVERIFY(other.tryLock(0));
            QVERIFY(m6::paths::init(dir->path()));
            m6::paths::tidy_data_dir();
            for (const QString& f : own)
                QVERIFY2(QFileInfo::exists(path(f)), qPrintable(f));
        }
        QVERIFY(m6::paths::init(dir->path()));
        m6::paths::tidy_data_dir();
        for (const QString& f : own)
            QVERIFY2(!QFileInfo::exists(path(f)), qPrintable(f));
        for (const QString& f : teachers + QStringList{young})
            QVERIFY2(QFileInfo::exists(path(f)), qPrintable(f));
    }

    // A program killed in the middle of saves, at each point of a write,
    // leaves every book and the roster readable with nothing stored lost.
    void killDuringSaves_data() {
        QTest::addColumn<m6::WholeFileStage>("stage");
        QTest::newRow("after writing") << m6::WholeFileStage::TempWritten;
        QTest::newRow("after the sync, before the rename") << m6::WholeFileStage::Synced;
        QTest::newRow("after the rename, holding the lock") << m6::WholeFileStage::Renamed;
    }
    void killDuringSaves() {
        QFETCH(m6::WholeFileStage, stage);
        QList<Record> stored = m6test::sampleRecords(3);
        m6test::writeBytes(shared(), m6test::bookBytes(stored));
        QStringList names = {QStringLiteral("はなこ")};
        writeRoster(names);
        m6::set_data_lock_timeout(2000);
        for (int round = 0; round < 8; ++round) {
            const Record record = drillRecord(round);
            const QString name = QStringLiteral("がくしゅうしゃ%1").arg(round);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                killAt = stage;
                // Adding a learner makes the learner's own book first; the
                // kill comes in the roster's write.
                writesBeforeKill = round % 2 == 0 ? 0 : 1;
                m6::set_whole_file_hook(killHere);
                if (round % 2 == 0)
                    apply_book_change(shared(), appendOf(record), kSafetyNow);
                else
                    m6::learners::add_learner(dir->path(), name, kSafetyNow);
                ::_exit(0);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFSIGNALED(status));
            QCOMPARE(WTERMSIG(status), SIGKILL);
            if (stage == m6::WholeFileStage::Renamed) {
                if (round % 2 == 0)
                    stored << record;
                else
                    names << name; // the learner's own book was made first
            }
            const LoadedKekka book = read_kekka_file(shared());
            QCOMPARE(book.state, FileState::Ok);
            QCOMPARE(book.records, stored);
            const auto list = m6::learners::read_roster_file(roster());
            QCOMPARE(list.state, FileState::Ok);
            QCOMPARE(list.names, names);
        }
        // The program that comes next takes over the dead one's lock...
        QCOMPARE(apply_book_change(shared(), appendOf(drillRecord(99)), kSafetyNow).status,
                 SaveStatus::Saved);
        // ...and its start-up clears what the kills left, once it is older
        // than a save could take.
        const QStringList left = tempFiles();
        if (stage != m6::WholeFileStage::Renamed)
            QVERIFY(!left.isEmpty());
        QVERIFY(m6::paths::init(dir->path()));
        m6::paths::tidy_data_dir();
        QCOMPARE(tempFiles(), left);
        for (const QString& f : left)
            age(path(f));
        QVERIFY(m6::paths::init(dir->path()));
        m6::paths::tidy_data_dir();
        QCOMPARE(tempFiles(), QStringList());
        QCOMPARE(read_kekka_file(shared()).records.size(), stored.size() + 1);
    }

    // One limit for reading and adding: a full roster takes nobody more and
    // says so; a roster holding more than the program keeps is never written
    // back with fewer names than it holds.
    void rosterLimit_data() {
        QTest::addColumn<int>("inFile");
        QTest::addColumn<bool>("countLine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<RosterStatus>("status");
        const int max = m6::learners::kMaxNames;
        QTest::newRow("the last place") << max - 1 << true << "add" << RosterStatus::Saved;
        QTest::newRow("full") << max << true << "add" << RosterStatus::Full;
        QTest::newRow("full, one removed") << max << true << "remove" << RosterStatus::Saved;
        QTest::newRow("over, added") << max + 5 << true << "add" << RosterStatus::TooMany;
        QTest::newRow("over, removed") << max + 5 << true << "remove" << RosterStatus::TooMany;
        QTest::newRow("over, no count line") << max + 3 << false << "add" << RosterStatus::TooMany;
    }
    void rosterLimit() {
        QFETCH(int, inFile);
        QFETCH(bool, countLine);
        QFETCH(QString, change);
        QFETCH(RosterStatus, status);
        QStringList names;
        for (int i = 0; i < inFile; ++i)
            names << QStringLiteral("learner%1").arg(i, 4, 10, QLatin1Char('0'));
        if (countLine)
            writeRoster(names);
        else
            m6test::writeBytes(roster(), m6test::crlf(names));
        const QByteArray before = m6test::readBytes(roster());
        const auto loaded = m6::learners::load_roster(dir->path(), kSafetyNow);
        QCOMPARE(loaded.names.size(), std::min<qsizetype>(inFile, m6::learners::kMaxNames));
        QCOMPARE(m6::learners::roster_room(loaded.names),
                 std::max(0, m6::learners::kMaxNames - inFile));

        const auto r =
            change == "add"
                ? m6::learners::add_learner(dir->path(), QStringLiteral("じろう"), kSafetyNow)
                : m6::learners::remove_learners(dir->path(), {names.at(7)}, kSafetyNow);
        QCOMPARE(r.status, status);
        const auto back = m6::learners::read_roster_file(roster());
        if (status != RosterStatus::Saved) {
            QCOMPARE(m6test::readBytes(roster()), before);
            QVERIFY(!QFileInfo::exists(path(QStringLiteral("s6じろう.dat"))));
            return;
        }
        QCOMPARE(back.state, FileState::Ok);
        QStringList expected = names;
        if (change == "add")
            expected << QStringLiteral("じろう");
        else
            expected.removeAt(7);
        QCOMPARE(back.names, expected);
    }

    // A learner removed, alone or with all the others, takes the kept
    // mistakes along: a new learner of the same name starts afresh.
    void removalTakesTheReviewFile_data() {
        QTest::addColumn<bool>("all");
        QTest::newRow("one learner") << false;
        QTest::newRow("every learner") << true;
    }
    void removalTakesTheReviewFile() {
        QFETCH(bool, all);
        writeRoster({QStringLiteral("はなこ"), QStringLiteral("じろう")});
        const QStringList hanako = {"s6はなこ.dat", "s6はなこ.fukusyu"};
        const QStringList jiro = {"s6じろう.dat", "s6じろう.fukusyu"};
        for (const QString& f : hanako + jiro + QStringList{"s6seiseki.fukusyu"})
            m6test::writeBytes(path(f), "mizumo6-fukusyu 1\r\n");
        const QStringList removed = all ? QStringList{"はなこ", "じろう"} : QStringList{"はなこ"};
        const auto r = m6::learners::remove_learners(dir->path(), removed, kSafetyNow);
        QCOMPARE(r.status, RosterStatus::Saved);
        QCOMPARE(r.notRemoved, QStringList());
        for (const QString& f : hanako)
            QVERIFY2(!QFileInfo::exists(path(f)), qPrintable(f));
        for (const QString& f : jiro)
            QVERIFY2(QFileInfo::exists(path(f)) != all, qPrintable(f));
        // Everyone's kept mistakes are nobody's to remove.
        QVERIFY(QFileInfo::exists(path("s6seiseki.fukusyu")));
        QCOMPARE(
            m6::learners::add_learner(dir->path(), QStringLiteral("はなこ"), kSafetyNow).status,
            RosterStatus::Saved);
        QVERIFY(!QFileInfo::exists(path("s6はなこ.fukusyu")));
    }

    // A review file that is a link is neither followed nor removed, and its
    // learner stays, book and all, as with a book that is a link.
    void reviewFileLinkKeepsTheLearner() {
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("kept"));
        m6test::writeBytes(target, "mine");
        writeRoster({QStringLiteral("はなこ")});
        m6test::writeBytes(path("s6はなこ.dat"), "0\r\n");
        QVERIFY(QFile::link(target, path("s6はなこ.fukusyu")));
        const auto r =
            m6::learners::remove_learners(dir->path(), {QStringLiteral("はなこ")}, kSafetyNow);
        QCOMPARE(r.notRemoved, QStringList{"はなこ"});
        QCOMPARE(m6::learners::read_roster_file(roster()).names, QStringList{"はなこ"});
        QCOMPARE(m6test::readBytes(path("s6はなこ.dat")), QByteArray("0\r\n"));
        QCOMPARE(m6test::readBytes(target), QByteArray("mine"));
        QVERIFY(QFileInfo(path("s6はなこ.fukusyu")).isSymLink());
    }

    // A drill's save for a learner another program has removed does not
    // bring the learner's book back.
    void saveAfterTheLearnerWasRemovedElsewhere() {
        const QString hanako = QStringLiteral("はなこ");
        const QString own = path(QStringLiteral("s6はなこ.dat"));
        writeRoster({hanako});
        QCOMPARE(m6::learners::create_personal_file(own), m6::learners::Created::New);
        // The pupil's book, loaded before the removal, waits for its record.
        BookModel book;
        book.load(own, kSafetyNow);
        book.setLearner(hanako);
        QVERIFY(book.addDrillRecord(m6test::rec(hanako, QStringLiteral("26/12/12"),
                                                QStringLiteral("11.比を簡単にする。"),
                                                QStringLiteral("80点"))));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const auto r = m6::learners::remove_learners(dir->path(), {hanako}, kSafetyNow);
            ::_exit(r.status == RosterStatus::Saved ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(!QFileInfo::exists(own));

        QCOMPARE(book.save(kSafetyNow), SaveStatus::NotOnRoster);
        QVERIFY(!QFileInfo::exists(own));
        QVERIFY(book.hasPending());
        book.lastTry(kSafetyNow);
        QVERIFY(!QFileInfo::exists(own));
        // The pupil keeps the score in the shared book instead, under the
        // pupil's name.
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(2)));
        QCOMPARE(book.moveToShared(shared(), kSafetyNow), SaveStatus::Saved);
        const auto records = read_kekka_file(shared()).records;
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.last().at(0), hanako);
        QCOMPARE(records.last().at(4), QStringLiteral("80点"));
        QVERIFY(!QFileInfo::exists(own));
    }

    // Saves and a removal at the same time, in two processes: whichever
    // comes first, no book is left for a learner who is not on the roster.
    void savesRacingARemoval() {
        const QString hanako = QStringLiteral("はなこ");
        const QString own = path(QStringLiteral("s6はなこ.dat"));
        m6::set_data_lock_timeout(2000);
        for (int round = 0; round < 6; ++round) {
            writeRoster({hanako});
            QFile::remove(own);
            QCOMPARE(m6::learners::create_personal_file(own), m6::learners::Created::New);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::usleep(static_cast<useconds_t>(7000 * round));
                // Tried again while the saves hold the lock, as a teacher would.
                while (m6::learners::remove_learners(dir->path(), {hanako}, kSafetyNow).status !=
                       RosterStatus::Saved)
                    ::usleep(1000);
                ::_exit(0);
            }
            BookChange change = appendOf(drillRecord(round));
            change.learner = hanako;
            for (;;) {
                apply_book_change(own, change, kSafetyNow);
                ::usleep(20 * 1000);
                int status = 0;
                if (::waitpid(child, &status, WNOHANG) == child)
                    break;
            }
            // One more, once the removal is surely done.
            QCOMPARE(apply_book_change(own, change, kSafetyNow).status, SaveStatus::NotOnRoster);
            QCOMPARE(m6::learners::read_roster_file(roster()).names, QStringList());
            QVERIFY2(!QFileInfo::exists(own), qPrintable(QString::number(round)));
        }
    }
};

M6_TEST_GUILESS_MAIN(TstDataSafety)
#include "tst_datasafety.moc"
