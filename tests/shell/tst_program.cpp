// Runs the built program as a teacher or an installer would.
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("M6_QUIT_WHEN_SHOWN", "1");
        const Run r = run({"--data-dir", home.path() + "/data"}, env);
        QCOMPARE(r.code, 0);
        // The offscreen platform's own notice about fixed-size windows is not
        // the program's; on a desktop it does not appear.
        QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        lines.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
        QCOMPARE(lines, QStringList());
        QVERIFY(QFile::exists(home.path() + "/data/s6siyou.dat")); // it did start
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
};

QTEST_GUILESS_MAIN(TstProgram)
#include "tst_program.moc"
