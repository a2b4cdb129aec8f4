/*
 * Tests the fraction drills' problem-file checker in two ways: by calling check_line and
 * check_file directly, and by running the registered --check-problems command into string streams.
 * The command tests then read its exit code and printed table. initTestCase registers the fraction
 * subsystem before any slot runs, and runCommand stops the whole run if the command cannot be
 * found. Data-driven rows pair one faulty or good line with the kind it is read as and with a
 * piece of the expected English text. The file tests cover line counts, extra and blank lines,
 * names that tell no kind, missing files, bad encodings and runs over several files.
 */
#include "drill/session.h"
#include "fractions/checker.h"
#include "fractions/register.h"
#include "shell/cli.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {
// The ten problem files shipped with the program; ten files of twenty lines each give the 200 OK
// rows that commandOverShippedFiles counts.
const QStringList kShipped = {"mon13", "mon14", "mon15", "mon16", "mon17",
                              "mon18", "mon21", "mon22", "mon23", "mon24"};

QString shipped(const QString& name) {
    return QStringLiteral(M6_SOURCE_DATA_DIR "/problems/") + name;
}

// Writes each line as Latin-1 ended by CR LF, the same layout DrillWorld::useProblems writes;
// returns false only when the file cannot be opened.
bool writeLines(const QString& path, const QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& l : lines)
        f.write(l.toLatin1() + "\r\n");
    return true;
}

struct Run {
    int rc;
    QString out;
    QString err;
};
// Runs the command with its output and error text captured in strings; the files test expects rc 0
// when every file passes, 1 when a file faults or is missing, and 2 for bad arguments.
Run runCommand(const QStringList& args) {
    const m6::cli::Command* c = m6::cli::find_command(QStringLiteral("--check-problems"));
    if (c == nullptr)
        qFatal("--check-problems is not registered");
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = c->run(args, o, e);
    // QTextStream buffers its writes, so both streams are flushed before the strings are copied
    // out; without this, out or err could still be empty.
    o.flush();
    e.flush();
    return Run{rc, out, err};
}
} // namespace

class TstFractionChecker : public QObject {
    Q_OBJECT
    // What the drills share, handed to the fraction subsystem as the
    // program hands it.
    m6::drill::Drills drills;

private slots:
    // Runs once before every other slot, so the checker functions and runCommand's lookup all see
    // the fraction subsystem registered.
    void initTestCase() { m6::register_fractions(drills); }

    void shippedFilesPass_data() {
        QTest::addColumn<QString>("name");
        for (const QString& n : kShipped)
            QTest::newRow(qPrintable(n)) << n;
    }
    // Each shipped file must have no file-level errors and exactly 20 lines, and every line must
    // pass with no notes; a failing line reports its number and its joined errors.
    void shippedFilesPass() {
        QFETCH(QString, name);
        const auto rep = m6::fractions::check_file(shipped(name));
        QVERIFY2(rep.errors.isEmpty(), qPrintable(rep.errors.join('\n')));
        QCOMPARE(rep.lines.size(), 20);
        for (const auto& l : rep.lines) {
            QVERIFY2(
                l.ok(),
                qPrintable(QStringLiteral("line %1: %2").arg(l.number).arg(l.errors.join("; "))));
            QVERIFY2(l.notes.isEmpty(), qPrintable(l.notes.join("; ")));
        }
        // Sixth-year problems: every line differs.
        QSet<QString> texts;
        for (const auto& l : rep.lines)
            texts.insert(l.text);
        QCOMPARE(texts.size(), 20);
    }

    void shippedFilesAreVaried() {
        // Some answers whole, some below 1, some cancelling in the second hint.
        int whole = 0, below = 0, cancel = 0, plain = 0;
        // mon21 and mon24 are left out here because in those three-term files fields 10 and 11
        // hold operator codes, as the loops below read them, not cancelling factors.
        for (const char* n :
             {"mon17", "mon22", "mon13", "mon14", "mon18", "mon23", "mon15", "mon16"}) {
            for (const auto& l : m6::fractions::check_file(shipped(n)).lines) {
                // fields is zero-based. fields[7] is field 8, the answer's denominator, which is 0
                // for a whole answer. fields[6] is field 7, the answer's whole part, which is 0
                // for an answer below 1. For 2/5 × 3 = 1 1/5 these are 5 and 1.
                if (l.fields[7] == 0)
                    ++whole;
                if (l.fields[6] == 0)
                    ++below;
                // fields[9] and fields[10] are fields 10 and 11, the cancelling factors. A line
                // with either one non-zero counts as cancelling, otherwise as plain; over the 160
                // lines of these eight files, at least 80 must cancel.
                if (l.fields[9] != 0 || l.fields[10] != 0)
                    ++cancel;
                else
                    ++plain;
            }
        }
        QVERIFY(whole >= 10);
        QVERIFY(below >= 40);
        QVERIFY(cancel >= 80);
        QVERIFY(plain >= 15);
        // Topic 10 mixes all four operators; topic 9 only multiplies and divides.
        QSet<int> ops21, ops20;
        for (const auto& l : m6::fractions::check_file(shipped("mon21")).lines)
            ops21 << l.fields[9] << l.fields[10];
        for (const auto& l : m6::fractions::check_file(shipped("mon24")).lines)
            ops20 << l.fields[9] << l.fields[10];
        QCOMPARE(ops21, (QSet<int>{0, 1, 2, 3}));
        QCOMPARE(ops20, (QSet<int>{2, 3}));
    }

    void commandOverShippedFiles() {
        QStringList args;
        for (const QString& n : kShipped)
            args << shipped(n);
        const Run r = runCommand(args);
        QCOMPARE(r.rc, 0);
        // 200 = 10 files × 20 lines, each row ending in "| OK". The expected row shows the line
        // number, the eleven fields right-aligned two wide, the decoded problem and the verdict.
        QCOMPARE(r.out.count(QStringLiteral("| OK")), 200);
        QVERIFY(r.out.contains(
            QStringLiteral(" 1 |  0  5  2  0  0  3  1  5  1  0  0 | 2/5 × 3 = 1 1/5 | OK")));
        // Each file gets a header naming its kind in Japanese and English; mon21 is read as kind
        // 21 from its name alone, since no --kind is given.
        QVERIFY(r.out.contains(QStringLiteral("種類 21「10.分数の３口の計算」 / kind 21")));
        QVERIFY(r.err.isEmpty());
    }

    void faultyLines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("fault"); // part of the English text
        // 2/5 × 3 = 6/5 = 1 1/5, but fields 7 to 9 hold 1 5 2, that is 1 2/5.
        QTest::newRow("wrong answer") << 12 << " 0  5  2  0  0  3  1  5  2  0  0"
                                      << "wrong answer: the line has 1 2/5, it should be 1 1/5";
        // Kind 14: 2/3 × 4/5 = 8/15; the line's 16/30 has that value but is not reduced.
        QTest::newRow("unreduced answer") << 14 << " 0  3  2  0  5  4  0 30 16  0  0"
                                          << "right value, wrong form";
        QTest::newRow("improper answer") << 12 << " 0  5  2  0  0  3  0  5  6  0  0"
                                         << "it should be 1 1/5 (right value, wrong form)";
        // 3/4 × 8 = 6, so fields 7 to 9 must be 6 0 0; the line's 0 1 6 writes the answer as 6/1.
        QTest::newRow("whole written as fraction") << 12 << " 0  4  3  0  0  8  0  1  6  4  0"
                                                   << "it should be 6 (right value";
        // 5/6 × 4: the 6 and the 4 share 2, so field 10 must record 2. The next two rows show that
        // only the greatest common factor is accepted and that a factor of 1 is written as 0.
        QTest::newRow("cancel factor missing")
            << 12 << " 0  6  5  0  0  4  3  3  1  0  0"
            << "field 10 (cancelling 6 with 4) should be 2, not 0";
        // 4/9 × 3/8: the 4 and the 8 share 4, not just 2.
        QTest::newRow("cancel factor not greatest")
            << 14 << " 0  9  4  0  8  3  0  6  1  3  2"
            << "field 11 (cancelling 4 with 8) should be 4, not 2";
        QTest::newRow("cancel factor of 1 written")
            << 12 << " 0  5  2  0  0  3  1  5  1  1  0"
            << "field 10 (cancelling 5 with 3) should be 0, not 1";
        // Kind 16, 3/4 ÷ 6: in a division, field 11 cancels the first numerator 3 against the
        // divisor 6, giving 3.
        QTest::newRow("second cancel in a division")
            << 16 << " 0  4  3  0  0  6  0  8  1  0  0"
            << "field 11 (cancelling 3 with 6) should be 3, not 0";
        QTest::newRow("improper operand") << 18 << " 0  4  3  0  8  9  0  3  2  4  3"
                                          << "the second fraction is not a proper fraction (9/8)";
        QTest::newRow("unreduced operand")
            << 14 << " 0  4  2  0  5  3  0 10  3  0  0"
            << "the first fraction 2/4 can be reduced (the second hint";
        QTest::newRow("proper kind with whole part") << 12 << " 1  5  2  0  0  3  4  5  1  0  0"
                                                     << "field 1 must be 0";
        QTest::newRow("mixed kind without whole part") << 13 << " 0  3  1  0  0  4  1  3  1  0  0"
                                                       << "the first term must be a mixed number";
        QTest::newRow("whole kind with a fraction") << 16 << " 0  4  3  0  2  6  0  8  1  0  3"
                                                    << "fields 4 and 5 must be 0";
        QTest::newRow("zero divisor") << 16 << " 0  4  3  0  0  0  0  0  0  0  0"
                                      << "the whole-number operand is 0";
        QTest::newRow("mixed second without whole") << 19 << " 1  2  1  0  4  1  0  0  0  0  0"
                                                    << "the second term must be a mixed number";
        // Kind 13: 9 8/9 × 99 = 89/9 × 99 = 979, which the two-digit answer fields cannot hold.
        QTest::newRow("answer too big") << 13 << " 9  9  8  0  0 99  0  0  0  0  0"
                                        << "does not fit the two-digit fields";
        // Fields sit at columns 1–2, 4–5, …, 31–32, with a blank column between each pair; the
        // letter O in place of the last 0 sits at column 32.
        QTest::newRow("letter in a field") << 12 << " 0  5  2  0  0  3  1  5  1  0  O"
                                           << "column 32 holds \"O\", not a digit";
        // One extra leading space shifts every field one column right, so column 3, the gap
        // between fields 1 and 2, now holds the 0.
        QTest::newRow("slipped line") << 12 << "  0  5  2  0  0  3  1  5  1  0  0"
                                      << "column 3 must be blank";
        // An empty line is still checked field by field; the fault expected is that the first
        // fraction is 0/0.
        QTest::newRow("empty line") << 12 << ""
                                    << "not a proper fraction (0/0)";
        // Kind 20: 2/3 × 4/5 = 8/15, and 8/15 ÷ 3/7 = 56/45 = 1 11/45; the line has 12 over 45.
        QTest::newRow("three terms: wrong answer") << 20 << " 3  2  5  4  7  3  1 45 12  2  3"
                                                   << "it should be 1 11/45";
        // Operator codes 1 1 are two minuses: 1/4 − 1/2 − 1/3 = 3/12 − 6/12 − 4/12 = −7/12.
        QTest::newRow("three terms: negative") << 21 << " 4  1  2  1  3  1  0  0  0  1  1"
                                               << "the answer is negative (-7/12)";
        QTest::newRow("three terms: unknown operator") << 21 << " 2  1  3  1  4  1  0  0  0  5  0"
                                                       << "operator code 5 is unknown";
        QTest::newRow("three terms: plus in kind 20") << 20 << " 2  1  3  1  4  1  1 12  1  0  0"
                                                      << "kind 20 uses only x and / (found +)";
        QTest::newRow("three terms: zero denominator") << 20 << " 0  1  3  1  4  1  0  0  0  2  2"
                                                       << "the first fraction has a 0";
    }
    void faultyLines() {
        QFETCH(int, kind);
        QFETCH(QString, line);
        QFETCH(QString, fault);
        // check_line reads the line as the given kind; a faulty row must fail, and its errors
        // joined by newlines must contain the row's fault text.
        const auto r = m6::fractions::check_line(kind, line);
        QVERIFY(!r.ok());
        const QString all = r.errors.join(QStringLiteral("\n"));
        QVERIFY2(all.contains(fault), qPrintable(all));
        // Every fault is told in Japanese too.
        for (const QString& e : r.errors)
            QVERIFY(e.contains(QStringLiteral(" / ")) &&
                    e.contains(QRegularExpression(
                        QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"))));
    }

    void goodLines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("kind 12") << 12 << " 0  5  2  0  0  3  1  5  1  0  0"
                                 << "2/5 × 3 = 1 1/5";
        // Fields may be zero-padded: "00 05 02 …" decodes exactly like the space-padded form.
        QTest::newRow("zero-padded") << 12 << "00 05 02 00 00 03 01 05 01 00 00"
                                     << "2/5 × 3 = 1 1/5";
        // A line may stop after field 9: 2/5 × 3 needs no cancelling factor, and the line still
        // passes.
        QTest::newRow("short line without factors") << 12 << " 0  5  2  0  0  3  1  5  1"
                                                    << "2/5 × 3 = 1 1/5";
        QTest::newRow("kind 19") << 19 << " 1  2  1  2  4  1  0  3  2  2  3"
                                 << "1 1/2 ÷ 2 1/4 = 2/3";
        // Kind 15: 3/2 × 8/3 = 4, so the answer is whole, with 0 0 in fields 8 and 9.
        QTest::newRow("kind 15 whole") << 15 << " 1  2  1  2  3  2  4  0  0  2  3"
                                       << "1 1/2 × 2 2/3 = 4";
        QTest::newRow("kind 20") << 20 << " 3  2  5  4  7  3  1 45 11  2  3"
                                 << "2/3 × 4/5 ÷ 3/7 = 1 11/45";
        // Kind 21 keeps precedence: 1/3 × 3/4 = 1/4 first, then 1/2 + 1/4 = 3/4; the plus is
        // printed full-width.
        QTest::newRow("kind 21") << 21 << " 2  1  3  1  4  3  0  4  3  0  2"
                                 << "1/2 ＋ 1/3 × 3/4 = 3/4";
    }
    void goodLines() {
        QFETCH(int, kind);
        QFETCH(QString, line);
        QFETCH(QString, decoded);
        const auto r = m6::fractions::check_line(kind, line);
        QVERIFY2(r.ok(), qPrintable(r.errors.join('\n')));
        QCOMPARE(r.decoded, decoded);
    }

    void noteAfterColumn32() {
        // Text after column 32 does not fail the line; it is reported as one note.
        const auto r = m6::fractions::check_line(12, " 0  5  2  0  0  3  1  5  1  0  0  メモ");
        QVERIFY(r.ok());
        QCOMPARE(r.notes.size(), 1);
    }

    void files() {
        QTemporaryDir dir;
        const QString good = " 0  5  2  0  0  3  1  5  1  0  0";
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << good;

        // Too few lines.
        QVERIFY(writeLines(dir.filePath("mon17"), twenty.mid(0, 19)));
        // Nineteen lines is a file fault even though each line on its own is good.
        auto rep = m6::fractions::check_file(dir.filePath("mon17"));
        QVERIFY(!rep.ok());
        QVERIFY(rep.errors.join("").contains("only 19 problem lines; 20 are needed"));

        // Extra lines are told, not faulted.
        QVERIFY(writeLines(dir.filePath("mon17"), twenty + QStringList{"junk"}));
        rep = m6::fractions::check_file(dir.filePath("mon17"));
        QVERIFY(rep.ok());
        QCOMPARE(rep.lines.size(), 20);
        QCOMPARE(rep.notes.size(), 1);
        // Also beyond the lines a problem set can hold (blank lines an editor
        // left at the end): the drill reads the file, so it passes.
        QVERIFY(writeLines(dir.filePath("mon17"), twenty + QStringList(12, QString())));
        rep = m6::fractions::check_file(dir.filePath("mon17"));
        QVERIFY2(rep.ok(), qPrintable(rep.errors.join(" ")));
        QCOMPARE(rep.lines.size(), 20);
        // load_problem_lines also accepts the file with twelve trailing blank lines.
        QCOMPARE(m6::fractions::load_problem_lines(dir.filePath("mon17")).status,
                 m6::fractions::LoadStatus::Ok);

        // A name that tells no kind needs --kind.
        QVERIFY(writeLines(dir.filePath("new.txt"), twenty));
        // new.txt tells no kind, so the run exits 1 and asks for --kind; with --kind 12 the same
        // lines pass.
        Run r = runCommand({dir.filePath("new.txt")});
        QCOMPARE(r.rc, 1);
        QVERIFY(r.out.contains("give --kind 12 to 21"));
        r = runCommand({"--kind", "12", dir.filePath("new.txt")});
        QCOMPARE(r.rc, 0);
        // The same lines read as another kind are wrong.
        r = runCommand({"--kind", "16", dir.filePath("new.txt")});
        QCOMPARE(r.rc, 1);
        QCOMPARE(r.out.count(QStringLiteral("| NG")), 20);

        // Kind 9 lies outside 12 to 21, and that is a usage error; so is giving no arguments at
        // all. Both exit 2 and write text to the error stream.
        r = runCommand({"--kind", "9", dir.filePath("new.txt")});
        QCOMPARE(r.rc, 2);
        QVERIFY(!r.err.isEmpty());
        r = runCommand({});
        QCOMPARE(r.rc, 2);
        QVERIFY(r.err.contains("--check-problems"));

        // Nothing named mon21 has been written in dir, so the file is missing: exit 1, with "no
        // such file" in the table output.
        r = runCommand({dir.filePath("mon21")});
        QCOMPARE(r.rc, 1);
        QVERIFY(r.out.contains("no such file"));

        QFile bad(dir.filePath("mon24"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // These bytes are not valid code page 932 text, so the file is reported as undecodable.
        bad.write("\x82\x20\xff\r\n");
        bad.close();
        r = runCommand({dir.filePath("mon24")});
        QCOMPARE(r.rc, 1);
        QVERIFY(r.out.contains("not code page 932"));

        // One bad file among good ones fails the run.
        r = runCommand({shipped("mon17"), dir.filePath("mon21")});
        QCOMPARE(r.rc, 1);
    }
};

M6_TEST_GUILESS_MAIN(TstFractionChecker)
#include "tst_fraction_checker.moc"
