// mizumo6 --report as a teacher runs it, without a display: the table on
// standard output, the files written, messages and exit codes.

#include "overview_fixture.h"

#include <QProcess>
#include <QTest>

class TstReportProgram : public QObject {
    Q_OBJECT

    struct Run {
        int code;
        QString out;
        QString err;
    };
    static Run run(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(M6_PROGRAM), QStringList{"--report"} + args);
        if (!p.waitForFinished(120000))
            p.kill();
        return Run{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void printsTheTable() {
        m6test::ClassFolders f;
        const Run r = run({"--data-dir", f.a, "--data-dir", f.b});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("80/90 4回")), qPrintable(r.out));
        // Only the messages for the teacher: each in both languages.
        for (const QString& line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(line.contains(QStringLiteral(" / ")), qPrintable(line));
    }

    void writesThePdfWithoutADisplay() {
        m6test::ClassFolders f;
        const auto before = m6test::checksums(f.root.path());
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("class.pdf"));
        const QString csv = out.filePath(QStringLiteral("class.csv"));
        const Run r = run({"--data-dir", f.a, "--data-dir", f.b, "--pdf", pdf, "--csv", csv});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.isEmpty());
        for (const QString& line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(line.contains(QStringLiteral(" / ")), qPrintable(line));
        QFile p(pdf);
        QVERIFY(p.open(QIODevice::ReadOnly));
        const QByteArray bytes = p.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.contains("/FontFile")); // the Japanese text has a face embedded
        QVERIFY(QFileInfo(csv).size() > 3);
        QCOMPARE(m6test::checksums(f.root.path()), before);
    }

    void failsOnAMissingFolderAndBadUsage() {
        m6test::ClassFolders f;
        Run r = run({"--data-dir", f.missing, "--data-dir", f.a});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(f.missing));
        QVERIFY(r.out.contains(QStringLiteral("はると"))); // the other folder was read
        r = run({"--data-dir", f.a, "--frobnicate"});
        QCOMPARE(r.code, 2);
    }

    void readsTheFolderGivenBeforeTheCommand() {
        m6test::ClassFolders f;
        const auto before = m6test::checksums(f.root.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(M6_PROGRAM), {"--data-dir", f.b, "--report"});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // B's あおい: the book's last record (50) is the latest.
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("50/90 2回")));
        QCOMPARE(m6test::checksums(f.root.path()), before); // nothing made in the folder
    }
};

QTEST_GUILESS_MAIN(TstReportProgram)
#include "tst_report_program.moc"
