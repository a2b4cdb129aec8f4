// Runs the built program as a teacher or an installer would.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
    static Run run(const QStringList& args, const QProcessEnvironment& env = headless()) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(M6_PROGRAM), args);
        if (!p.waitForFinished(60000))
            p.kill();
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
