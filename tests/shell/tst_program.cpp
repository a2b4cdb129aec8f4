// Runs the built program as a teacher or an installer would.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
        QVERIFY(!QFile::exists(home.path() + "/s6seiseki.dat"));
    }
};

QTEST_GUILESS_MAIN(TstProgram)
#include "tst_program.moc"
