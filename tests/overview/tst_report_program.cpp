// mizumo6 --report as a teacher runs it, without a display: the table on
// standard output, the files written, messages and exit codes.

#include "../worksheets/pdftext.h"
#include "overview_fixture.h"
#include "shell/topics.h"
#include "support/testmain.h"
#include "support/testtopics.h"

#include <QProcess>
#include <QRegularExpression>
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
    // The topics the program puts on its menu, to count the report's lines.
    void initTestCase() {
        m6::test::register_every_topic();
        QVERIFY(m6::topic_count() > 0);
    }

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
        // Every page: its number of all, the period and the folders read.
        const QStringList pages = m6test::pdf_pages(pdf);
        QCOMPARE(pages.size(), 1 + 3); // the table; topics 1, 11 and 12
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i).contains(QStringLiteral("%1 / 4").arg(i + 1)),
                     qPrintable(pages.at(i)));
            QVERIFY(pages.at(i).contains(QStringLiteral("期間: すべて")));
            QVERIFY(pages.at(i).contains(QStringLiteral("学校A")));
        }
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

    // --per-learner: one page a pupil, read back as text: the name, every
    // topic, まだ for the untried ones, and "n / N" on each page; --from and
    // --to keep it to the period.
    void writesOnePageALearner() {
        m6test::ClassFolders f;
        const auto before = m6test::checksums(f.root.path());
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("k.pdf"));
        Run r = run({"--data-dir", f.a, "--data-dir", f.b, "--per-learner", pdf});
        QCOMPARE(r.code, 0);
        const QStringList pages = m6test::pdf_pages(pdf);
        QVERIFY2(!pages.isEmpty(), "pdftotext could not read the PDF");
        // あおい, けい (typed into B's shared book), こわれ, はると, ゆうと.
        const QStringList who{"あおい", "けい（みんなで学習）", "こわれ", "はると", "ゆうと"};
        QCOMPARE(pages.size(), who.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages.at(i);
            QVERIFY2(page.contains(QRegularExpression(QRegularExpression::escape(who.at(i)) +
                                                      QStringLiteral("\\s+さん"))),
                     qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size())),
                     qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("期間: すべて")));
            QVERIFY(page.contains(QStringLiteral("16.おまけ")));
        }
        // ゆうと has tried nothing: まだ on every topic's line and the review's.
        const int topics = m6::topic_count();
        QCOMPARE(pages.at(4).count(QStringLiteral("まだ")), topics + 1);
        // あおい tried topics 1 and 11: まだ on every other and the review's.
        QCOMPARE(pages.at(0).count(QStringLiteral("まだ")), topics - 2 + 1);
        QVERIFY(pages.at(0).contains(QStringLiteral("2026/12/03")));

        // The period 2026-12-01..2026-12-02: あおい's topic 1 (12/03) untried.
        const QString kept = out.filePath(QStringLiteral("kept.pdf"));
        r = run({"--data-dir", f.a, "--data-dir", f.b, "--from", "2026-12-01", "--to", "2026-12-02",
                 "--per-learner", kept});
        QCOMPARE(r.code, 0);
        const QStringList keptPages = m6test::pdf_pages(kept);
        QCOMPARE(keptPages.size(), who.size());
        QCOMPARE(keptPages.at(0).count(QStringLiteral("まだ")), topics - 1 + 1);
        QVERIFY(keptPages.at(0).contains(QStringLiteral("2026/12/01〜2026/12/02")));
        QVERIFY(!keptPages.at(0).contains(QStringLiteral("2026/12/03")));
        QCOMPARE(m6test::checksums(f.root.path()), before);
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

M6_TEST_GUILESS_MAIN(TstReportProgram)
#include "tst_report_program.moc"
