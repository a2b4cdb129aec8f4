// Runs the built program as a teacher or an installer would.
#include "support/results_util.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TstProgram : public QObject {
    Q_OBJECT

    static QProcessEnvironment headless() {
        // No display at all: the options that open no window must not need one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        return env;
    }
    // A private home, no display, and out again once the first window is up.
    static QProcessEnvironment firstWindowOnly(const QTemporaryDir& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("M6_QUIT_WHEN_SHOWN", "1");
        return env;
    }
    struct Run {
        int code;
        QString out;
        QString err;
    };
    static Run run(const QStringList& args, const QProcessEnvironment& env = headless(),
                   const QString& stdoutFile = QString(), int waitMs = 60000) {
        QProcess p;
        p.setProcessEnvironment(env);
        if (!stdoutFile.isEmpty())
            p.setStandardOutputFile(stdoutFile);
        p.start(QStringLiteral(M6_PROGRAM), args);
        if (!p.waitForFinished(waitMs)) {
            p.kill();
            p.waitForFinished();
            return Run{-1, QString(), QStringLiteral("did not end")};
        }
        return Run{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void versionAndHelpWithoutDisplay() {
        Run r = run({"--version"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("Ver 2.21"), qPrintable(r.out));
        r = run({"--help"});
        QCOMPARE(r.code, 0);
        for (const char* opt : {"--topic", "--seed", "--data-dir", "--version"})
            QVERIFY2(r.out.contains(opt), opt);
    }

    void whereShowsTheFolders() {
        QTemporaryDir data;
        const Run r = run({"--where", "--data-dir", data.path()});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("data: " + data.path()), qPrintable(r.out));
        // The build tree keeps its resource folder beside the program.
        const QString resources = QFileInfo(QStringLiteral(M6_PROGRAM)).absolutePath() + "/data";
        QVERIFY2(r.out.contains("resources: " + resources), qPrintable(r.out));
        QVERIFY(QFile::exists(resources + "/sounds/seikai.wav"));
    }

    // A question writes nothing: no folder, no data file, no lock.
    void whereMakesNothing() {
        QTemporaryDir home;
        QProcessEnvironment env = headless();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/share");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        const QString given = home.path() + "/given/deeper";
        Run r = run({"--where", "--data-dir", given}, env);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("data: " + given), qPrintable(r.out));
        QVERIFY2(r.out.contains("does not exist yet"), qPrintable(r.out));
        r = run({"--where"}, env);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("data: " + home.path() + "/share/morinoapri/mizumo6"),
                 qPrintable(r.out));
        QCOMPARE(
            QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
        // An existing folder is said to exist, and is left as it was.
        QVERIFY(QDir().mkpath(given));
        r = run({"--where", "--data-dir", given}, env);
        QVERIFY2(!r.out.contains("does not exist"), qPrintable(r.out));
        QCOMPARE(QDir(given).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Output that cannot be written is a failure of every console command.
    void fullStandardOutputFails_data() {
        QTest::addColumn<QStringList>("args");
        const QString problems =
            QFileInfo(QStringLiteral(M6_PROGRAM)).absolutePath() + "/data/problems/mon17";
        QTest::newRow("--check-problems") << QStringList{"--check-problems", problems};
        QTest::newRow("--sample") << QStringList{"--sample", "12", "--count", "3"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("--where") << QStringList{"--where", "--data-dir", "/nonexistent/x"};
    }
    void fullStandardOutputFails() {
        QFETCH(QStringList, args);
        QVERIFY(QFile::exists("/dev/full"));
        const Run ok = run(args);
        QCOMPARE(ok.code, 0);
        const Run r = run(args, headless(), QStringLiteral("/dev/full"));
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("standard output") && r.err.contains(QStringLiteral("標準出力")),
                 qPrintable(r.err));
    }

    // The problem-set checker reads no more than a problem set holds and
    // never waits on a pipe or a device.
    void checkProblemsLimits_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("said");
        QTest::newRow("pipe") << "fifo"
                              << "not a plain file";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "not a plain file";
        QTest::newRow("100 MB") << "big"
                                << "too long";
        QTest::newRow("folder") << "dir"
                                << "not a plain file";
    }
    void checkProblemsLimits() {
        QFETCH(QString, what);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QString path = what;
        if (what == "fifo") {
            path = dir.filePath("mon17");
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (what == "big") {
            path = dir.filePath("mon17");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(" 0  5  2  0  0  3  1  5  1  0  0\r\n");
            QVERIFY(f.resize(100LL * 1024 * 1024)); // sparse: quick to make
        } else if (what == "dir") {
            path = dir.filePath("mon17");
            QVERIFY(QDir().mkpath(path));
        }
        const Run r = run({"--check-problems", "--kind", "12", path}, headless(), QString(), 20000);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains(said), qPrintable(r.out + r.err));
    }

    void badOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown") << QStringList{"--frobnicate"};
        QTest::newRow("topic 0") << QStringList{"--topic", "0"};
        QTest::newRow("topic 17") << QStringList{"--topic", "17"};
        QTest::newRow("topic text") << QStringList{"--topic", "x"};
        QTest::newRow("seed text") << QStringList{"--seed", "abc"};
        QTest::newRow("data dir missing") << QStringList{"--data-dir"};
    }
    void badOptions() {
        QFETCH(QStringList, args);
        const Run r = run(args);
        QCOMPARE(r.code, 2);
        QVERIFY(!r.err.trimmed().isEmpty());
    }

    // The window path, up to the menu on the screen and out again, writes
    // nothing of its own on standard error.
    void windowStartIsQuiet() {
        QTemporaryDir home;
        QProcessEnvironment env = firstWindowOnly(home);
        const Run r = run({"--data-dir", home.path() + "/data"}, env);
        QCOMPARE(r.code, 0);
        // The offscreen platform's own notice about fixed-size windows is not
        // the program's; on a desktop it does not appear.
        QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        lines.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
        QCOMPARE(lines, QStringList());
        QVERIFY(QFile::exists(home.path() + "/data/s6siyou.dat")); // it did start
    }

    // Up to the first window nothing is loaded that the window does not show:
    // the libraries of sound, charts, printing, sending and zip files, and
    // Qt's picture plug-ins, come with the first use. And Qt opens the faces
    // it draws with through the program's FT_New_Face, which reads each font
    // file instead of mapping it.
    void firstWindowLoadsOnlyWhatItShows_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("menu") << QStringList();
        QTest::newRow("fraction drill") << QStringList{"--topic", "1"};
        QTest::newRow("unit drill") << QStringList{"--topic", "12"};
    }
    void firstWindowLoadsOnlyWhatItShows() {
        QFETCH(QStringList, args);
        QTemporaryDir home;
        QProcessEnvironment env = firstWindowOnly(home);
        // The dynamic loader names every file it loads, and where it binds
        // each call between them.
        env.insert("LD_DEBUG", "files,bindings");
        const Run r = run(QStringList{"--data-dir", home.path() + "/data"} + args, env);
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.contains("libQt6Widgets")); // the loader did report
        for (const char* lib :
             {"libzip", "libcrypto", "libQt6Multimedia", "libQt6Charts", "libQt6PrintSupport",
              "libQt6Network", "/imageformats/", "/iconengines/", "m6sound", "m6charts", "m6print",
              "m6zip", "m6xapisend"})
            QVERIFY2(!r.err.contains(QLatin1String(lib)), lib);
        static const QRegularExpression qtToProgram(
            QStringLiteral("binding file \\S*libQt6Gui\\S* \\[0\\] to (\\S+) \\[0\\]: normal "
                           "symbol `FT_New_Face'"));
        const QRegularExpressionMatch m = qtToProgram.match(r.err);
        QVERIFY2(m.hasMatch(), "Qt did not open a face, or not through the program");
        QCOMPARE(QFileInfo(m.captured(1)).canonicalFilePath(),
                 QFileInfo(QStringLiteral(M6_PROGRAM)).canonicalFilePath());
    }

    void optionsAfterACommand_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("before") << QStringList{"--data-dir", "D",  "--seed",  "5",
                                               "--sample",   "12", "--count", "5"};
        QTest::newRow("after") << QStringList{"--sample",   "12", "--count", "5",
                                              "--data-dir", "D",  "--seed",  "5"};
        QTest::newRow("between") << QStringList{"--sample",   "--seed", "5",       "12",
                                                "--data-dir", "D",      "--count", "5"};
    }
    void optionsAfterACommand() {
        QFETCH(QStringList, args);
        QTemporaryDir data;
        args.replaceInStrings(QRegularExpression("^D$"), data.path());
        const Run r = run(args);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out.count('\n'), 5);
        QCOMPARE(r.out, run({"--seed", "5", "--sample", "12", "--count", "5"}).out);
    }

    void firstRunCreatesUserDataFiles() {
        // No --data-dir and a program folder without data files: the user's
        // own data folder gets the initial files, from any current directory.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/share");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QStringLiteral(M6_PROGRAM), {});
        QVERIFY(p.waitForStarted());
        const QString dir = home.path() + "/share/morinoapri/mizumo6";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir + "/s6siyou.dat"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir + "/s6seiseki.dat"), 30000);
        p.kill();
        p.waitForFinished();
        QFile f(dir + "/s6seiseki.dat");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("0\r\n"));
        // The roster's count line as the learner chooser writes it.
        QFile roster(dir + "/s6siyou.dat");
        QVERIFY(roster.open(QIODevice::ReadOnly));
        QCOMPARE(roster.readAll(), QByteArray(" 0 \r\n"));
        QVERIFY(!QFile::exists(home.path() + "/s6seiseki.dat"));
    }

    // A data folder of its own for a run, and where the program would keep
    // one when it is given none.
    static QProcessEnvironment homeIn(const QTemporaryDir& home) {
        QProcessEnvironment env = headless();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/share");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", home.path());
        return env;
    }
    // A data folder with one learner and one record of theirs.
    static void learnerFolder(const QString& dir, const QString& name, const QString& score) {
        QVERIFY(QDir().mkpath(dir));
        m6test::writeBytes(dir + "/s6siyou.dat", m6test::crlf({" 1 ", name}));
        m6test::writeBytes(dir + "/s6seiseki.dat", "0\r\n");
        m6test::writeBytes(
            dir + "/s6" + name + ".dat",
            m6test::bookBytes({m6test::rec(name, "26/12/01", "11.比を簡単にする。", score)}));
    }

    // Every --data-dir counts, before the command or after it.
    void reportReadsEveryFolder_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("one before, one after")
            << QStringList{"--data-dir", "A", "--report", "--data-dir", "B", "--csv", "OUT"};
        QTest::newRow("both before")
            << QStringList{"--data-dir", "A", "--data-dir", "B", "--report", "--csv", "OUT"};
        QTest::newRow("both after")
            << QStringList{"--report", "--data-dir", "A", "--csv", "OUT", "--data-dir", "B"};
    }
    void reportReadsEveryFolder() {
        QFETCH(QStringList, args);
        QTemporaryDir home;
        learnerFolder(home.path() + "/a", "はなこ", "70点");
        learnerFolder(home.path() + "/b", "じろう", "90点");
        const QString out = home.path() + "/out.csv";
        args.replaceInStrings(QRegularExpression("^A$"), home.path() + "/a");
        args.replaceInStrings(QRegularExpression("^B$"), home.path() + "/b");
        args.replaceInStrings(QRegularExpression("^OUT$"), out);
        const Run r = run(args, homeIn(home));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString csv = QString::fromUtf8(m6test::readBytes(out));
        QVERIFY2(csv.contains("はなこ") && csv.contains("じろう"), qPrintable(csv));
    }

    // --where says what stands where the data folder should be.
    void whereSaysWhatTheDataFolderIs_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("said");
        QTest::newRow("a plain file") << "file"
                                      << "a plain file, not a folder";
        QTest::newRow("a pipe") << "fifo"
                                << "not a folder";
        QTest::newRow("a dangling link") << "dangling"
                                         << "a link to nothing";
        QTest::newRow("nothing") << "none"
                                 << "does not exist yet";
    }
    void whereSaysWhatTheDataFolderIs() {
        QFETCH(QString, what);
        QFETCH(QString, said);
        QTemporaryDir home;
        const QString data = home.path() + "/data";
        if (what == "file")
            m6test::writeBytes(data, "0\r\n");
        else if (what == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(data).constData(), 0600) == 0);
        else if (what == "dangling")
            QVERIFY(QFile::link(home.path() + "/gone", data));
        const Run r = run({"--where", "--data-dir", data}, homeIn(home), QString(), 20000);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("data: " + data + "  (") && r.out.contains(said),
                 qPrintable(r.out));
        if (what != "none")
            QVERIFY2(!r.out.contains("does not exist yet"), qPrintable(r.out));
    }

    // No file a teacher names for output is written inside a data folder,
    // whatever it is called, or over a file that is not an earlier output.
    void outputsNeverLandOnData_data() {
        QTest::addColumn<QStringList>("args"); // D: the data folder given, H: the default one
        QTest::addColumn<QString>("target");
        const QStringList sheet{"--worksheet", "11", "--count", "2", "--out"};
        QTest::newRow("worksheet over the shared book")
            << QStringList{"--data-dir", "D"} + sheet + QStringList{"D/s6seiseki.dat"}
            << "D/s6seiseki.dat";
        QTest::newRow("worksheet over the roster")
            << sheet + QStringList{"D/s6siyou.dat", "--data-dir", "D"} << "D/s6siyou.dat";
        QTest::newRow("worksheet over a learner's book, default folder")
            << sheet + QStringList{"H/s6はなこ.dat"} << "H/s6はなこ.dat";
        QTest::newRow("worksheet under a new name in the data folder")
            << sheet + QStringList{"H/sheet.pdf"} << "H/sheet.pdf";
        QTest::newRow("worksheet over a problem set elsewhere")
            << sheet + QStringList{"P/mon13"} << "P/mon13";
        QTest::newRow("report CSV over a damaged book's copy")
            << QStringList{"--report", "--data-dir", "D", "--csv",
                           "D/s6seiseki.dat.damaged-20261212-100005"}
            << "D/s6seiseki.dat.damaged-20261212-100005";
        QTest::newRow("report PDF over the lock")
            << QStringList{"--data-dir", "D", "--report", "--pdf", "D/mizumo6.lock"}
            << "D/mizumo6.lock";
        QTest::newRow("report CSV over a problem set elsewhere")
            << QStringList{"--report", "--data-dir", "D", "--csv", "P/mon13"} << "P/mon13";
    }
    void outputsNeverLandOnData() {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        QTemporaryDir home;
        const QString d = home.path() + "/d";
        const QString h = home.path() + "/share/morinoapri/mizumo6";
        const QString p = home.path() + "/p";
        for (const QString& dir : {d, h})
            learnerFolder(dir, "はなこ", "70点");
        QVERIFY(QDir().mkpath(p));
        const QString problems =
            QFileInfo(QStringLiteral(M6_PROGRAM)).absolutePath() + "/data/problems/mon13";
        QVERIFY(QFile::copy(problems, p + "/mon13"));
        m6test::writeBytes(d + "/s6seiseki.dat.damaged-20261212-100005", "3\r\n\"x\"\r\n");
        m6test::writeBytes(d + "/mizumo6.lock", "4242\nmizumo6\nelsewhere\n");
        auto place = [&](QString a) {
            return a.replace(QRegularExpression("^D(?=/|$)"), d)
                .replace(QRegularExpression("^H(?=/|$)"), h)
                .replace(QRegularExpression("^P(?=/|$)"), p);
        };
        for (QString& a : args)
            a = place(a);
        target = place(target);
        const bool existed = QFileInfo::exists(target);
        const QByteArray before = m6test::readBytes(target);
        const Run r = run(args, homeIn(home));
        QCOMPARE(r.code, 1);
        QCOMPARE(QFileInfo::exists(target), existed);
        QCOMPARE(m6test::readBytes(target), before);
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(target)), qPrintable(r.err));
        QVERIFY2(r.err.contains(" / "), qPrintable(r.err)); // Japanese, then English
        // Nothing was left behind in the folder either.
        for (const QString& f :
             QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!f.startsWith(".mizumo6-tmp-"), qPrintable(f));
    }

    // Neither a pipe in the lock's place nor one at the settings file holds
    // the start: the program comes up and can be ended.
    void pipesInTheWayDoNotHoldTheStart_data() {
        QTest::addColumn<QString>("pipe");
        QTest::newRow("the data folder's lock") << "data/mizumo6.lock";
        QTest::newRow("the settings file") << "config/morinoapri/morinoapri.ini";
    }
    void pipesInTheWayDoNotHoldTheStart() {
        QFETCH(QString, pipe);
        QTemporaryDir home;
        const QString path = home.path() + "/" + pipe;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QProcessEnvironment env = homeIn(home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("M6_QUIT_WHEN_SHOWN", "1");
        const Run r = run({"--data-dir", home.path() + "/data"}, env, QString(), 30000);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(QFile::exists(home.path() + "/data/s6siyou.dat")); // it did start
    }
};

M6_TEST_GUILESS_MAIN(TstProgram)
#include "tst_program.moc"
