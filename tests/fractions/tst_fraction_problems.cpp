/*
 * Checks the problem-file side of the fraction drill. read_fields parses fixed two-column fields
 * from a line, and the kind helpers map kinds 12 to 21 to their file names and properties.
 * load_problem_lines reads code page 932 files into at most 31 lines, and shuffle_order builds a
 * 20-entry order from random draws. The anonymous helpers build expected Fields, write raw bytes
 * to temporary files and measure the cycle through an order. ScopedCoreSeams replaces the random
 * source, so the queued draws and the count of randomize calls can be checked.
 */
#include "fractions/problemset.h"
#include "support/testcoreseams.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using m6::fractions::Fields;

namespace {
// Fills Fields from the front; entries not given stay zero from the value-initialisation, so
// fields({5}) means field 0 is 5 and every later field is 0.
Fields fields(std::initializer_list<int> values) {
    Fields f{};
    int i = 0;
    for (int v : values)
        f[static_cast<std::size_t>(i++)] = static_cast<qint16>(v);
    return f;
}

// True only when the file opened and every byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Follows entry k to junban[k] until it comes back; the length of that cycle.
int cycleLength(const m6::fractions::Order& o) {
    // The n <= 20 bound ends the walk after 21 steps when the order does not come back to 0, so
    // such an order yields 21 instead of looping.
    int k = 0, n = 0;
    do {
        k = o[static_cast<std::size_t>(k)];
        ++n;
    } while (k != 0 && n <= 20);
    return n;
}
} // namespace

Q_DECLARE_METATYPE(Fields)

class TstFractionProblems : public QObject {
    Q_OBJECT
private slots:
    void readFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Fields>("expected");
        // Field i occupies columns 3i and 3i+1, and the third column of each group separates it
        // from the next.
        QTest::newRow("kind 12 example")
            << " 0  5  2  0  0  3  1  5  1  0  0" << fields({0, 5, 2, 0, 0, 3, 1, 5, 1, 0, 0});
        QTest::newRow("leading zero") << "05" << fields({5});
        QTest::newRow("blank first") << " 5" << fields({5});
        QTest::newRow("blank after") << "5 " << fields({5});
        // Columns 0 and 1 are blank, so field 0 is 0; the 7 sits in column 3, the first column of
        // field 1.
        QTest::newRow("two blanks") << "   7" << fields({0, 7});
        QTest::newRow("two digits everywhere")
            << "11 12 13 14 15 16 17 18 19 20 21"
            << fields({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
        // The columns between fields are never read.
        QTest::newRow("separators ignored") << "12x34y56" << fields({12, 34, 56});
        // Fields beyond the end of a short line read as 0; here those are fields 9 and 10.
        QTest::newRow("short line: no cancel factors")
            << " 0  9  4  0  0  6  2  3  2" << fields({0, 9, 4, 0, 0, 6, 2, 3, 2, 0, 0});
        QTest::newRow("ends after field 10")
            << " 0  9  4  0  0  6  2  3  2  3" << fields({0, 9, 4, 0, 0, 6, 2, 3, 2, 3, 0});
        // Eleven fields end at column 31, so the 9 in column 32 and all the text after it leave
        // field 10 at 11.
        QTest::newRow("after column 32 ignored")
            << " 1  2  3  4  5  6  7  8  9 10 1199 これは読まない"
            << fields({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        QTest::newRow("no digits") << "ab" << fields({});
        // A field whose first non-blank column is not a digit reads as 0, while a digit followed
        // by a letter keeps its value.
        QTest::newRow("digit after a letter") << "x5" << fields({});
        QTest::newRow("letter after a digit") << "5x" << fields({5});
        QTest::newRow("tab is a blank") << "\t8" << fields({8});
        QTest::newRow("empty") << "" << fields({});
    }
    void readFields() {
        QFETCH(QString, line);
        QFETCH(Fields, expected);
        QCOMPARE(m6::fractions::read_fields(line), expected);
    }

    void kinds() {
        const QStringList files = {"mon17", "mon22", "mon13", "mon14", "mon18",
                                   "mon23", "mon15", "mon16", "mon24", "mon21"};
        // Kinds 12 to 21 map one-to-one to these names in this order; the reverse lookup accepts a
        // directory prefix but not an extension.
        for (int kind = 12; kind <= 21; ++kind) {
            const QString f = files.at(kind - 12);
            QCOMPARE(m6::fractions::problem_file_for_kind(kind), f);
            QCOMPARE(m6::fractions::kind_for_problem_file(f), kind);
            QCOMPARE(m6::fractions::kind_for_problem_file("/some/where/" + f), kind);
            QCOMPARE(m6::fractions::is_two_term_kind(kind), kind <= 19);
            QCOMPARE(m6::fractions::is_three_term_kind(kind), kind >= 20);
        }
        // Kinds outside 12 to 21 have no file, and names outside the list, such as mon19, have
        // kind 0.
        QCOMPARE(m6::fractions::problem_file_for_kind(11), QString());
        QCOMPARE(m6::fractions::problem_file_for_kind(22), QString());
        QCOMPARE(m6::fractions::kind_for_problem_file("mon19"), 0);
        QCOMPARE(m6::fractions::kind_for_problem_file("mon17.txt"), 0);
        // Kinds 12 to 15 show the multiplication sign and 16 to 19 the division sign; three-term
        // kind 20 has no single operator.
        for (int kind = 12; kind <= 15; ++kind)
            QCOMPARE(m6::fractions::operator_for_kind(kind), QString(QChar(0x00D7)));
        for (int kind = 16; kind <= 19; ++kind)
            QCOMPARE(m6::fractions::operator_for_kind(kind), QString(QChar(0x00F7)));
        QCOMPARE(m6::fractions::operator_for_kind(20), QString());
        // These lists fix which two-term kinds have a whole-number second operand or a mixed first
        // operand; kinds 15 and 19 are mixed on both sides.
        const QList<int> wholeKinds = {12, 13, 16, 17};
        const QList<int> mixedKinds = {13, 15, 17, 19};
        for (int kind = 12; kind <= 19; ++kind) {
            QCOMPARE(m6::fractions::whole_number_second_term(kind), wholeKinds.contains(kind));
            QCOMPARE(m6::fractions::mixed_first_term(kind), mixedKinds.contains(kind));
            QCOMPARE(m6::fractions::mixed_second_term(kind), kind == 15 || kind == 19);
        }
    }

    void loadKeepsAtMost31Lines() {
        QTemporaryDir dir;
        QByteArray bytes;
        // Forty CRLF-terminated lines, " 1" to "40", each right-justified to two columns.
        for (int i = 1; i <= 40; ++i)
            bytes += QByteArray::number(i).rightJustified(2, ' ') + "\r\n";
        QVERIFY(writeBytes(dir.filePath("mon17"), bytes));
        const auto r = m6::fractions::load_problem_lines(dir.filePath("mon17"));
        QCOMPARE(r.status, m6::fractions::LoadStatus::Ok);
        // linesInFile counts every line, while lines holds only the first 31, with CR LF stripped
        // and the leading blank kept.
        QCOMPARE(r.linesInFile, 40);
        QCOMPARE(r.lines.size(), std::size_t(31));
        QCOMPARE(r.lines[0], QStringLiteral(" 1"));
        QCOMPARE(r.lines[30], QStringLiteral("31"));
    }

    void loadShortFileLeavesLinesEmpty() {
        QTemporaryDir dir;
        // Code page 932 text after the fields is read as it stands.
        QByteArray bytes = " 0  5  2  0  0  3  1  5  1  0  0  ";
        bytes += QByteArray::fromHex("82a082a2"); // あい
        bytes += "\r\n 0  6  1\r\n";
        QVERIFY(writeBytes(dir.filePath("mon17"), bytes));
        const auto r = m6::fractions::load_problem_lines(dir.filePath("mon17"));
        QCOMPARE(r.status, m6::fractions::LoadStatus::Ok);
        // lines keeps its full length even for a two-line file; the entries past the file are
        // empty and parse to all-zero fields.
        QCOMPARE(r.linesInFile, 2);
        QVERIFY(r.lines[0].endsWith(QStringLiteral("あい")));
        QCOMPARE(r.lines[1], QStringLiteral(" 0  6  1"));
        for (std::size_t i = 2; i < r.lines.size(); ++i)
            QVERIFY(r.lines[i].isEmpty());
        QCOMPARE(m6::fractions::read_fields(r.lines[5]), Fields{});
    }

    void loadFailures() {
        QTemporaryDir dir;
        // An absent file is Missing. Bytes that do not decode as code page 932 make the file
        // Unreadable, and so does opening the directory itself.
        QCOMPARE(m6::fractions::load_problem_lines(dir.filePath("mon17")).status,
                 m6::fractions::LoadStatus::Missing);
        QVERIFY(writeBytes(dir.filePath("bad"), QByteArray("\x82\x20\xff\xfe\r\n")));
        QCOMPARE(m6::fractions::load_problem_lines(dir.filePath("bad")).status,
                 m6::fractions::LoadStatus::Unreadable);
        QCOMPARE(m6::fractions::load_problem_lines(dir.path()).status,
                 m6::fractions::LoadStatus::Unreadable);
    }

    void shuffleFollowsTheDraws_data() {
        QTest::addColumn<double>("draw");
        QTest::addColumn<QList<int>>("expected");
        // Every draw 0: each entry takes the place before it in the cycle.
        QList<int> low;
        // With every draw 0, order[0] is 1 and order[19] is 0, one cycle that visits the entries
        // in ascending order.
        for (int k = 0; k < 20; ++k)
            low << (k + 1) % 20;
        QTest::newRow("lowest draws") << 0.0 << low;
        // Draws just below 1 pick j = i - 1 each time.
        QList<int> high;
        // Here order[k] = (k + 19) % 20, so order[0] is 19 and order[1] is 0.
        for (int k = 0; k < 20; ++k)
            high << (k + 19) % 20;
        QTest::newRow("highest draws") << 0.999999 << high;
    }
    void shuffleFollowsTheDraws() {
        QFETCH(double, draw);
        QFETCH(QList<int>, expected);
        m6test::ScopedCoreSeams seams;
        // Exactly 19 draws are queued for 20 entries. The extra 0.5 must still be queued
        // afterwards, so the shuffle takes no more than 19 draws, and it seeds the generator only
        // once.
        for (int i = 0; i < 19; ++i)
            seams->draws.enqueue(draw);
        seams->draws.enqueue(0.5); // must be left for the next user
        const auto order = m6::fractions::shuffle_order();
        QList<int> got(order.begin(), order.end());
        QCOMPARE(got, expected);
        QCOMPARE(seams->draws.size(), 1);
        QCOMPARE(seams->randomizeCalls, 1);
    }

    void shuffleIsAlwaysOneCycle() {
        // Three hundred orders from the seeded generator must each be a permutation of 0 to 19,
        // with no entry pointing to itself and a single 20-long cycle.
        m6test::ScopedCoreSeams seams; // its generator continues from a fixed state
        for (int run = 0; run < 300; ++run) {
            const auto order = m6::fractions::shuffle_order();
            std::set<int> seen(order.begin(), order.end());
            QCOMPARE(seen.size(), std::size_t(20));
            QCOMPARE(*seen.begin(), 0);
            QCOMPARE(*seen.rbegin(), 19);
            for (int k = 0; k < 20; ++k)
                QVERIFY(order[static_cast<std::size_t>(k)] != k);
            QCOMPARE(cycleLength(order), 20);
        }
    }
};

M6_TEST_GUILESS_MAIN(TstFractionProblems)
#include "tst_fraction_problems.moc"
