// The shell's file rules that every subsystem leans on, tried with real
// links, pipes and folders in the way: the settings file, the files a teacher
// names for output, the lock's place and the temporary files of writes.

#include "shell/datalock.h"
#include "shell/outputfile.h"
#include "shell/paths.h"
#include "shell/settingsfile.h"
#include "shell/wholefile.h"
#include "support/results_util.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `body` in a second process and gives its exit code, or -1 when it
// had not ended within `ms` (it is then killed): a call that waits on a pipe
// fails the test instead of hanging it.
int inChild(const std::function<int()>& body, int ms = 10000) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    for (int waited = 0; waited < ms; waited += 20) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
        ::usleep(20 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class TstShellFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> root;
    QString at(const QString& name) const { return QDir(root->path()).filePath(name); }
    QString config() const { return at(QStringLiteral("config")); }
    QString settingsFile() const { return config() + QStringLiteral("/morinoapri/morinoapri.ini"); }

private slots:
    void init() {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(at("data")));
        QVERIFY(QDir().mkpath(at("resources/problems")));
        QVERIFY(QDir().mkpath(at("outside")));
        QVERIFY(QDir().mkpath(config() + "/morinoapri"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config());
        m6::paths::setDataDir(at("data"));
        m6::paths::setResourceDir(at("resources"));
        m6::set_data_lock_timeout(100);
    }

    // The settings file sits where Qt's settings keep it, and a file either
    // writes is read alike by the other, the rest of the file kept.
    void settingsSharedWithQtSettings() {
        QCOMPARE(m6::settings::file_path(), settingsFile());
        m6test::writeBytes(settingsFile(),
                           "[General]\nfoo=1\n\n[password]\nother=x\nseiseki_siyou=False\n");
        QVERIFY(m6::settings::write_seiseki_siyou(QStringLiteral("True")));
        QCOMPARE(m6::settings::read_seiseki_siyou(), std::optional<QString>(u"True"_qs));
        {
            QSettings raw(QSettings::IniFormat, QSettings::UserScope, "morinoapri", "morinoapri");
            QCOMPARE(raw.value("password/seiseki_siyou").toString(), u"True"_qs);
            QCOMPARE(raw.value("password/other").toString(), u"x"_qs);
            QCOMPARE(raw.value("foo").toString(), u"1"_qs);
        }
        QFile::remove(settingsFile());
        QVERIFY(m6::settings::write_seiseki_siyou(QStringLiteral("False")));
        QSettings raw(QSettings::IniFormat, QSettings::UserScope, "morinoapri", "morinoapri");
        QCOMPARE(raw.value("password/seiseki_siyou").toString(), u"False"_qs);
        // Nothing but the file itself is left in its folder: no lock, no
        // temporary file.
        QCOMPARE(m6test::filesIn(config() + "/morinoapri"), QStringList{"morinoapri.ini"});
    }

    void iniEdits_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty") << QByteArray() << QByteArray("[password]\nseiseki_siyou=True\n");
        QTest::newRow("key replaced") << QByteArray("[password]\r\nseiseki_siyou=False\r\nz=1\r\n")
                                      << QByteArray("[password]\r\nseiseki_siyou=True\r\nz=1\r\n");
        QTest::newRow("other section only") << QByteArray("[General]\na=b\n")
                                            << QByteArray("[General]\na=b\n\n[password]\n"
                                                          "seiseki_siyou=True\n");
        QTest::newRow("added to its section, not the next")
            << QByteArray("[password]\nx=1\n\n[other]\nseiseki_siyou=no\n")
            << QByteArray("[password]\nx=1\nseiseki_siyou=True\n\n[other]\nseiseki_siyou=no\n");
    }
    void iniEdits() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(m6::settings::with_ini_value(before, "password", "seiseki_siyou", "True"), after);
        QCOMPARE(m6::settings::ini_value(after, "password", "seiseki_siyou"),
                 std::optional<QString>(u"True"_qs));
    }

    // Something other than a plain file at the settings file's place: a
    // link is neither written through nor made to point at a new file, and
    // a pipe holds neither the start nor a save.
    void settingsFileNotAPlainFile_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("link to a file elsewhere") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("folder") << "dir";
    }
    void settingsFileNotAPlainFile() {
        QFETCH(QString, what);
        const QString target = at("outside/target.ini");
        const QByteArray kept("[password]\nseiseki_siyou=True\n");
        if (what == "link") {
            m6test::writeBytes(target, kept);
            QVERIFY(QFile::link(target, settingsFile()));
        } else if (what == "dangling") {
            QVERIFY(QFile::link(target, settingsFile()));
        } else if (what == "fifo") {
            QVERIFY(makeFifo(settingsFile()));
        } else {
            QVERIFY(QDir().mkpath(settingsFile()));
        }
        // 1: read nothing, 2: stored nothing; each in time.
        QCOMPARE(inChild([] { return m6::settings::read_seiseki_siyou() ? 0 : 1; }), 1);
        QCOMPARE(inChild([] { return m6::settings::write_seiseki_siyou("False") ? 0 : 2; }), 2);
        QVERIFY(!m6::settings::write_seiseki_siyou("False"));
        if (what == "link")
            QCOMPARE(m6test::readBytes(target), kept);
        else
            QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QFileInfo(settingsFile()).isSymLink(), what == "link" || what == "dangling");
    }

    // One rule for every file a teacher names for output.
    void outputRefusals_data() {
        QTest::addColumn<QString>("place");      // relative to the test's root
        QTest::addColumn<QByteArray>("content"); // null: not there
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("refused");
        const QByteArray book("1\r\n\"a\"\r\n\"26/12/01\"\r\n\"x\"\r\n\"y\"\r\n\"10\"\r\n");
        const QByteArray problems(" 0  5  2  0  0  3  1  5  1  0  0\r\n");
        QTest::newRow("the shared book") << "data/s6seiseki.dat" << book << true << true;
        QTest::newRow("the roster") << "data/s6siyou.dat" << QByteArray(" 0 \r\n") << true << true;
        QTest::newRow("a learner's book") << "data/s6はなこ.dat" << book << false << true;
        QTest::newRow("a damaged book's only copy")
            << "data/s6seiseki.dat.damaged-20261212-100005" << book << false << true;
        QTest::newRow("the lock") << "data/mizumo6.lock" << QByteArray("123\n") << true << true;
        QTest::newRow("a new name in the data folder")
            << "data/report.pdf" << QByteArray() << true << true;
        QTest::newRow("a folder inside the data folder")
            << "data/sub/report.csv" << QByteArray() << false << true;
        QTest::newRow("the data folder through a link")
            << "datalink/report.pdf" << QByteArray() << true << true;
        QTest::newRow("a folder given with --data-dir")
            << "given/report.csv" << QByteArray() << false << true;
        QTest::newRow("a shipped problem set")
            << "resources/problems/mon13" << problems << true << true;
        QTest::newRow("a problem set elsewhere, as PDF")
            << "outside/mon13" << problems << true << true;
        QTest::newRow("a problem set elsewhere, as CSV")
            << "outside/mon13" << problems << false << true;
        QTest::newRow("a book copied elsewhere")
            << "outside/s6seiseki.dat" << book << false << true;
        QTest::newRow("an earlier PDF")
            << "outside/old.pdf" << QByteArray("%PDF-1.4\n") << true << false;
        QTest::newRow("an earlier CSV")
            << "outside/old.csv" << QByteArray("\xEF\xBB\xBFname\r\n") << false << false;
        QTest::newRow("a CSV as PDF")
            << "outside/old.csv" << QByteArray("\xEF\xBB\xBFname\r\n") << true << true;
        QTest::newRow("an empty file") << "outside/empty.pdf" << QByteArray("") << true << false;
        QTest::newRow("a new file") << "outside/new.pdf" << QByteArray() << true << false;
        QTest::newRow("a pipe") << "outside/pipe.pdf" << QByteArray("fifo") << true << true;
    }
    void outputRefusals() {
        QFETCH(QString, place);
        QFETCH(QByteArray, content);
        QFETCH(bool, pdf);
        QFETCH(bool, refused);
        QVERIFY(QDir().mkpath(at("data/sub")));
        QVERIFY(QDir().mkpath(at("given")));
        QVERIFY(QFile::link(at("data"), at("datalink")));
        const QString path = at(place);
        if (content == "fifo")
            QVERIFY(makeFifo(path));
        else if (!content.isNull())
            m6test::writeBytes(path, content);
        const auto r = m6::output_refusal(path, pdf ? m6::OutputKind::Pdf : m6::OutputKind::Csv,
                                          {at("given")});
        QCOMPARE(r.has_value(), refused);
        if (r) {
            QVERIFY2(r->japanese.contains(QDir::toNativeSeparators(path)), qPrintable(r->japanese));
            QVERIFY(r->both().contains(r->english) && !r->english.isEmpty());
        }
        // The rule only answers: what is there stays.
        if (!content.isNull() && content != "fifo")
            QCOMPARE(m6test::readBytes(path), content);
    }

    // Only the program's own temporary names count as temporary files.
    void temporaryNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("temporary");
        QTest::newRow("a book's") << ".mizumo6-tmp-s6seiseki.dat.AbC123" << true;
        QTest::newRow("a review file's") << ".mizumo6-tmp-s6はなこ.fukusyu.x1Y2z3" << true;
        QTest::newRow("a damaged copy's")
            << ".mizumo6-tmp-s6seiseki.dat.damaged-20261212-100005.zZ0aA1" << true;
        for (const char* kept :
             {"s6seiseki.dat.backup", "s6siyou.dat.orig01", "s6はなこ.dat.copy01",
              "s6seiseki.dat.AbC123", "s6siyou.dat.x1Y2z3", "s6seiseki.fukusyu.Mn4Op5",
              "s6seiseki.dat.damaged-20261212-100005", ".mizumo6-tmp-s6seiseki.dat",
              ".mizumo6-tmp-.AbC12", "mizumo6-tmp-s6seiseki.dat.AbC123"})
            QTest::newRow(kept) << kept << false;
    }
    void temporaryNames() {
        QFETCH(QString, name);
        QFETCH(bool, temporary);
        QCOMPARE(m6::is_stale_temp_name(name), temporary);
    }

    // A write's temporary file has the program's own form.
    void writesUseTheTemporaryForm() {
        const QString path = at("data/s6seiseki.dat");
        static QStringList seen;
        seen.clear();
        m6::set_whole_file_hook([](m6::WholeFileStage stage) {
            if (stage == m6::WholeFileStage::Synced)
                seen = m6test::filesIn(m6::paths::dataDir());
        });
        QCOMPARE(m6::write_whole_file(path, "0\r\n"), m6::WholeFileError::None);
        m6::set_whole_file_hook(nullptr);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(m6::is_stale_temp_name(seen.first()), qPrintable(seen.first()));
        QCOMPARE(m6test::filesIn(at("data")), QStringList{"s6seiseki.dat"});
    }

    // Anything but a lock file in the lock's place: nobody waits on it, no
    // save calls it "busy", and the teacher is told what and where.
    void lockPlaceTaken_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("word");
        QTest::newRow("pipe") << "fifo"
                              << "FIFO";
        QTest::newRow("folder") << "dir"
                                << "フォルダ";
        QTest::newRow("link") << "link"
                              << "リンク";
        QTest::newRow("dangling link") << "dangling"
                                       << "リンク";
    }
    void lockPlaceTaken() {
        QFETCH(QString, what);
        QFETCH(QString, word);
        const QString lock = at("data/mizumo6.lock");
        if (what == "fifo")
            QVERIFY(makeFifo(lock));
        else if (what == "dir")
            QVERIFY(QDir().mkpath(lock));
        else if (what == "link") {
            // Even to a file that reads as another program's lock.
            m6test::writeBytes(at("outside/lock"), "1\nmizumo6\nelsewhere\n");
            QVERIFY(QFile::link(at("outside/lock"), lock));
        } else
            QVERIFY(QFile::link(at("outside/none"), lock));
        const QString dir = at("data");
        const int state =
            inChild([dir] { return static_cast<int>(m6::DataLock(dir, 500).state()); });
        QCOMPARE(state, static_cast<int>(m6::DataLock::State::InTheWay));
        const auto told = m6::lock_place_problem(dir);
        QVERIFY(told.has_value());
        QVERIFY2(told->contains(word) && told->contains(QDir::toNativeSeparators(lock)),
                 qPrintable(*told));
        // Start-up neither hangs nor takes the folder for writable.
        QCOMPARE(inChild([dir] { return m6::paths::init(dir) ? 1 : 2; }), 2);
        // Once it is gone, the lock works again.
        if (what == "dir")
            QVERIFY(QDir().rmdir(lock));
        else
            QVERIFY(QFile::remove(lock));
        QVERIFY(!m6::lock_place_problem(dir));
        QVERIFY(m6::DataLock(dir, 0).held());
    }
};

M6_TEST_GUILESS_MAIN(TstShellFiles)
#include "tst_shellfiles.moc"
