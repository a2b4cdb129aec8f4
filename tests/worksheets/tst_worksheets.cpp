// The --worksheet command: the sheets and keys read back from the PDF with
// pdftotext and checked against answers worked out here, and the refusals.

#include "fractions/checker.h"
#include "pdftext.h"
#include "shell/paths.h"
#include "shell/seams.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testtopics.h"
#include "worksheets/command.h"
#include "worksheets/layout.h"
#include "worksheets/sheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTransform>

#include <numeric>

using m6test::page_kind;
using m6test::pdf_pages;
using m6test::problems_of;

namespace {

struct Run {
    int rc = -1;
    QString out;
    QString err;
};

// Runs the command in-process with strings behind the two text streams. The flushes are needed
// because the streams buffer: they are destroyed only after the return value is built, so without
// flushing, text could be missing from r.out and r.err.
Run run(const QStringList& args) {
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.rc = m6::worksheets::run_worksheet(args, out, err);
    out.flush();
    err.flush();
    return r;
}

// The command under the program's fixed seed, as `mizumo6 --seed S
// --worksheet ...` runs it: the program reads --seed and seeds the whole
// run before the command.
Run seeded(quint64 seed, const QStringList& args) {
    m6::core_seams().setSeed(seed);
    return run(args);
}

// An exact fraction of the test's own.
struct Q {
    // The numerator carries the sign. make() keeps the denominator positive and the pair in lowest
    // terms, so two equal values compare equal field by field.
    long long n = 0;
    long long d = 1;
};
// Normalises in two steps: it moves the sign to the numerator, then divides by the gcd. Example:
// make(4, -6) becomes -4/6, g = 2, giving -2/3. For a zero numerator, gcd(0, d) is d, so make(0,
// 5) gives 0/1.
Q make(long long n, long long d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const long long g = std::gcd(n < 0 ? -n : n, d);
    return g > 1 ? Q{n / g, d / g} : Q{n, d};
}
// Exact arithmetic by cross-multiplying, then reduced by make(). Example: 1/2 ＋ 1/3 gives (3 +
// 2)/6 = 5/6. Any operator other than ×, ÷ and the full-width plus, including the full-width
// minus, falls through to subtraction.
Q apply(Q a, const QString& op, Q b) {
    if (op == QStringLiteral("×"))
        return make(a.n * b.n, a.d * b.d);
    if (op == QStringLiteral("÷"))
        return make(a.n * b.d, a.d * b.n);
    if (op == QStringLiteral("＋"))
        return make(a.n * b.d + b.n * a.d, a.d * b.d);
    return make(a.n * b.d - b.n * a.d, a.d * b.d);
}
// The two operators that bind tighter; value_of uses this to decide whether a three-term problem
// must be regrouped.
bool multiplicative(const QString& op) {
    return op == QStringLiteral("×") || op == QStringLiteral("÷");
}

// The answer as a pupil must write it: a whole number alone, a proper
// fraction as numerator and denominator, otherwise the whole part first.
QStringList answer_tokens(Q v) {
    // A whole number is one whose reduced denominator is 1. Example: 8/3 is not proper, so it
    // gives 8/3 = 2 and 8%3 = 2, tokens 2, 2, 3 (two and two thirds); 3/4 gives 3, 4.
    if (v.d == 1)
        return {QString::number(v.n)};
    if (v.n < v.d)
        return {QString::number(v.n), QString::number(v.d)};
    return {QString::number(v.n / v.d), QString::number(v.n % v.d), QString::number(v.d)};
}

// Keeps only runs of digits and the operator and equals signs, dropping spaces, slashes and any
// other text. So "1 2/3 × 4 ＝" becomes 1, 2, 3, ×, 4, ＝, the same list problems_in_file builds.
QStringList tokens(const QString& text) {
    static const QRegularExpression re(QStringLiteral("\\d+|[×÷＋－＝]"));
    QStringList t;
    auto it = re.globalMatch(text);
    while (it.hasNext())
        t << it.next().captured();
    return t;
}

// The shape of a problem of each fraction topic as it is printed: a whole
// part where the term is a mixed number, numerator then denominator.
struct Shape {
    // The first term has a whole part before its fraction.
    bool mixed1;
    // The second term is a whole number with no fraction at all; mixed2 is then not read.
    bool wholeSecond;
    // The second term, when a fraction, has a whole part.
    bool mixed2;
};
// Topics 1 to 4 multiply and 5 to 8 divide (see problems_in_file), so each shape serves a pair
// four apart. Topics 4 and 8 take the default, both terms mixed. Topics 9 and above never reach
// this switch, because every caller takes its three-term branch first.
Shape shape_of(int topic) {
    switch (topic) {
    case 1:
    case 5:
        return {false, true, false};
    case 2:
    case 6:
        return {true, true, false};
    case 3:
    case 7:
        return {false, false, false};
    default:
        return {true, false, true};
    }
}
// Indexed by topic - 1, so only topics 1 to 10 are valid; sheetsAndKeys loads a pool only when
// topic <= 10.
QString file_of(int topic) {
    static const char* const files[] = {"mon17", "mon22", "mon13", "mon14", "mon18",
                                        "mon23", "mon15", "mon16", "mon24", "mon21"};
    return QString::fromLatin1(files[topic - 1]);
}

// The problems of a problem-set file, each as the tokens it prints as
// (fields at columns 1, 4, 7, ..., denominator before numerator).
QList<QStringList> problems_in_file(int topic) {
    // If the file cannot be opened, the pool is empty, and every pool.contains check in
    // sheetsAndKeys then fails.
    QFile f(QStringLiteral(M6_SOURCE_DATA_DIR "/problems/") + file_of(topic));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> result;
    // Only the first twenty lines are read. Blank lines, including the empty piece after a final
    // newline, are skipped.
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int l = 0; l < lines.size() && l < 20; ++l) {
        const QString line = QString::fromLatin1(lines.at(l)).remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        // Each field is two characters starting at column 3k, so eleven fields span the line. A
        // blank or non-numeric field reads as 0 through toInt().
        int v[11] = {};
        for (int k = 0; k < 11; ++k)
            v[k] = line.mid(k * 3, 2).trimmed().toInt();
        // For the three-term sets, the codes 0 to 3 in fields 9 and 10 pick the operator from this
        // array.
        const QString ops[] = {QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"),
                               QStringLiteral("÷")};
        QStringList t;
        auto num = [](int x) { return QString::number(x); };
        // Example: fields 4 1 3 2 5 3 with codes 2 and 0 give tokens 1 4 × 2 3 ＋ 3 5, that is 1/4
        // × 2/3 ＋ 3/5.
        if (topic >= 9) {
            t << num(v[1]) << num(v[0]) << ops[v[9]] << num(v[3]) << num(v[2]) << ops[v[10]]
              << num(v[5]) << num(v[4]);
        } else {
            // Two-term layout: field 0 is the first whole part, fields 2 and 1 the first numerator
            // and denominator, field 3 the second whole part, and fields 5 and 4 the second
            // fraction. A whole second term is read from field 5 alone.
            const Shape s = shape_of(topic);
            if (s.mixed1)
                t << num(v[0]);
            t << num(v[2]) << num(v[1]) << (topic <= 4 ? QStringLiteral("×") : QStringLiteral("÷"));
            if (s.wholeSecond) {
                t << num(v[5]);
            } else {
                if (s.mixed2)
                    t << num(v[3]);
                t << num(v[5]) << num(v[4]);
            }
        }
        result << t;
    }
    return result;
}

// A problem's tokens as a viewer copies them: a mixed number "1 2/3", a
// fraction "2/3", a whole number alone, operators between, then "＝".
QString printed(int topic, const QStringList& t) {
    // The tokens are consumed in the order problems_in_file emits them, and i is the cursor shared
    // with the term lambda.
    QStringList parts;
    int i = 0;
    // A whole term takes one token. A fraction takes an optional whole part, then numerator and
    // denominator joined by a slash. Example for topic 7: tokens 2 3 ÷ 4 5 read "2/3 ÷ 4/5 ＝".
    auto term = [&](bool mixed, bool whole) {
        if (whole) {
            parts << t.at(i++);
            return;
        }
        QString s;
        if (mixed)
            s = t.at(i++) + QLatin1Char(' ');
        s += t.at(i) + QLatin1Char('/') + t.at(i + 1);
        i += 2;
        parts << s;
    };
    // Three terms: an operator token comes before every term except the first.
    if (topic >= 9) {
        for (int k = 0; k < 3; ++k) {
            if (k > 0)
                parts << t.at(i++);
            term(false, false);
        }
    } else {
        const Shape sh = shape_of(topic);
        term(sh.mixed1, false);
        parts << t.at(i++);
        term(sh.mixed2, sh.wholeSecond);
    }
    return parts.join(QLatin1Char(' ')) + QStringLiteral(" ＝");
}

// The answer as it reads on the key: "2 2/3", "3/4", "3".
QString answer_text(Q v) {
    // Built from answer_tokens, so the key text and the token comparison agree on whole, proper
    // and mixed forms.
    const QStringList a = answer_tokens(v);
    if (a.size() == 1)
        return a.first();
    if (a.size() == 2)
        return a.at(0) + QLatin1Char('/') + a.at(1);
    return a.at(0) + QLatin1Char(' ') + a.at(1) + QLatin1Char('/') + a.at(2);
}

// Shifts each digit by the distance from '0' to the full-width zero, so 20 becomes ２０, as the
// sheet header writes its count (for example ／２０問).
QString full_width(int n) {
    QString d = QString::number(n);
    for (QChar& c : d)
        c = QChar(c.unicode() - u'0' + u'０');
    return d;
}

// The value of printed problem tokens (operators between terms).
Q value_of(int topic, const QStringList& t) {
    // Reads tokens with the same cursor scheme as printed(). A mixed number w n/d becomes (w·d +
    // n)/d, so 1 2/3 is 5/3.
    QList<Q> terms;
    QStringList ops;
    int i = 0;
    auto term = [&](bool mixed, bool whole) {
        if (whole)
            return make(t.at(i++).toLongLong(), 1);
        long long w = 0;
        if (mixed)
            w = t.at(i++).toLongLong();
        const long long n = t.at(i++).toLongLong();
        const long long d = t.at(i++).toLongLong();
        return make(w * d + n, d);
    };
    if (topic >= 9) {
        terms << term(false, false);
        ops << t.at(i++);
        terms << term(false, false);
        ops << t.at(i++);
        terms << term(false, false);
        // × and ÷ before ＋ and －.
        if (multiplicative(ops[1]) && !multiplicative(ops[0]))
            return apply(terms[0], ops[0], apply(terms[1], ops[1], terms[2]));
        // Left to right covers every other mix: two operators of one kind, or × or ÷ followed by ＋
        // or －. In the regrouped case above, 1/2 ＋ 1/3 × 3/4 first takes 1/3 × 3/4 = 1/4 and gives
        // 3/4.
        return apply(apply(terms[0], ops[0], terms[1]), ops[1], terms[2]);
    }
    const Shape s = shape_of(topic);
    const Q a = term(s.mixed1, false);
    const QString op = t.at(i++);
    const Q b = term(s.mixed2, s.wholeSecond);
    return apply(a, op, b);
}

// Moves the decimal point of `q` by `k` places (right for k > 0) and writes
// the shortest text.
QString shift_decimal(const QString& q, int k) {
    // Works on the bare digit string. It removes the point, moves the point's index by k, pads
    // zeros at whichever end the index has left, then trims leading zeros of the whole part
    // (keeping one) and trailing zeros of the fraction.
    const qsizetype dot = q.indexOf(QLatin1Char('.'));
    QString digits = dot < 0 ? q : q.left(dot) + q.mid(dot + 1);
    qsizetype point = (dot < 0 ? q.size() : dot) + k;
    while (point > digits.size())
        digits += QLatin1Char('0');
    // Example: "2.5" with k = -2 gives digits "25" and point -1. Two zeros are prepended, giving
    // "0025" and point 1, so the whole part is "0", the fraction "025", and the result "0.025".
    // "1.2" with k = 3 pads to "1200".
    while (point < 1) {
        digits.prepend(QLatin1Char('0'));
        ++point;
    }
    QString whole = digits.left(point);
    QString frac = digits.mid(point);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    return frac.isEmpty() ? whole : whole + QLatin1Char('.') + frac;
}

// Powers of ten of every unit against the smallest of its kind.
int unit_power(const QString& shown) {
    const QString& u = shown;
    static const QMap<QString, int> powers = {
        {"km", 6},  {"m", 3},  {"cm", 1},   {"mm", 0}, {"t", 9},  {"kg", 6},
        {"g", 3},   {"mg", 0}, {"km²", 10}, {"ha", 8}, {"a", 6},  {"m²", 4},
        {"cm²", 0}, {"kL", 6}, {"L", 3},    {"mL", 0}, {"m³", 6}, {"cm³", 0}};
    // A unit missing from the table reads as -100, which sheetsAndKeys refuses through its from >=
    // 0 && to >= 0 check. Example: km to m is 6 - 3 = 3 places to the right.
    return powers.value(u, -100);
}

// Units as printed: half-width, area and volume with a raised 2 or 3.
bool paper_unit_ok(const QString& u) {
    // The match is exact, so a unit printed in another form fails here. sheetsAndKeys also refuses
    // the words 平方 and 立方 on any sheet page.
    static const QStringList units = {"km", "m", "cm", "mm",  "t",  "kg", "g",  "mg", "km²",
                                      "ha", "a", "m²", "cm²", "kL", "L",  "mL", "m³", "cm³"};
    return units.contains(u);
}

} // namespace

// Each test function writes into the shared temporary folder and reads PDFs back as text through
// pdf_pages. init() resets env and clears the run's seed before every function.
class TstWorksheets : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    // One folder for the whole test run. File names are reused across functions, and a later write
    // replaces an earlier file of the same name.
    QTemporaryDir dir;

    QString out(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { m6::test::register_every_topic(); }
    void init() {
        env.reset();
        // Clears the run's seed so a seed set by one test function does not reach the next.
        m6::seams().setSeed(std::nullopt);
    }

    // Every sheet of a topic of each family: each problem printed once, the
    // same problem on the key, the key's answer right.
    void sheetsAndKeys_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("expected"); // problems a sheet
        QTest::addColumn<QString>("says"); // in the instruction line
        // Rows cover two-term multiplication and division, both three-term sets, ratio and the
        // four measure topics. A count above twenty needs a second sheet page.
        QTest::newRow("mixed x whole") << 2 << 10 << 2 << 10 << "かけ算";
        QTest::newRow("proper / proper") << 7 << 20 << 2 << 20 << "わり算";
        QTest::newRow("mixed / mixed, the whole set") << 8 << 20 << 2 << 20 << "わり算";
        QTest::newRow("three-term x") << 9 << 20 << 2 << 20 << "約分";
        QTest::newRow("three-term with + and -") << 10 << 20 << 3 << 20 << "× と ÷ を先に";
        QTest::newRow("ratio") << 11 << 30 << 2 << 30 << "整数の比";
        QTest::newRow("length") << 12 << 30 << 2 << 30 << "あてはまる数";
        QTest::newRow("weight") << 13 << 20 << 1 << 20 << "あてはまる数";
        QTest::newRow("area") << 14 << 30 << 3 << 30 << "あてはまる数";
        QTest::newRow("volume") << 15 << 30 << 3 << 30 << "あてはまる数";
    }
    void sheetsAndKeys() {
        QFETCH(int, topic);
        QFETCH(int, count);
        QFETCH(int, copies);
        QFETCH(int, expected);
        QFETCH(QString, says);
        const QString path = out(QStringLiteral("t%1.pdf").arg(topic));
        // The seed 2026 must then appear on every page, which the loop below checks.
        const Run r = seeded(2026, {QString::number(topic), "--count", QString::number(count),
                                    "--copies", QString::number(copies), "--out", path});
        QCOMPARE(r.rc, 0);
        QVERIFY(r.err.isEmpty());
        const QStringList pages = pdf_pages(path);
        QVERIFY2(!pages.isEmpty(), "pdftotext could not read the PDF");

        // Pages are sorted by the sheet number page_kind reads from each one, sheet pages and key
        // pages kept apart.
        QList<QStringList> sheetPages(copies), keyPages(copies);
        bool keysStarted = false;
        for (const QString& page : pages) {
            const m6test::PageKind k = page_kind(page);
            // Every page must name a sheet within 1..copies and must state the total as copies.
            QVERIFY2(k.sheet >= 1 && k.sheet <= copies && k.sheets == copies, qPrintable(page));
            // Once a key page appears, no sheet page may follow: all sheets come first, then all
            // keys.
            QVERIFY2(!keysStarted || k.key, "a sheet after the keys");
            keysStarted = keysStarted || k.key;
            QVERIFY(page.contains(QStringLiteral("seed 2026")));
            (k.key ? keyPages : sheetPages)[k.sheet - 1] << page;
        }

        // Only the fraction topics have a problem file to draw from. The other topics are checked
        // by working out their answers here.
        const QList<QStringList> pool =
            topic <= 10 ? problems_in_file(topic) : QList<QStringList>();
        QList<QList<QStringList>> drawn;
        // The name line: 組, 番, 名前 and at least four full-width underscores, with whatever spacing
        // pdftotext leaves.
        static const QRegularExpression nameLine(QStringLiteral("組\\s*番\\s*名前＿{4,}"));
        for (int c = 0; c < copies; ++c) {
            // Up to twenty problems a page, at most two pages; the header on
            // each, and the key on one page.
            QCOMPARE(sheetPages[c].size(), count <= 20 ? 1 : 2);
            QCOMPARE(keyPages[c].size(), 1);
            for (const QString& page : sheetPages[c]) {
                QVERIFY2(page.contains(nameLine), qPrintable(page));
                QVERIFY2(page.contains(QStringLiteral("／%1問").arg(full_width(expected))),
                         qPrintable(page));
                QVERIFY2(page.contains(says), qPrintable(page));
                QVERIFY(!page.contains(QLatin1Char('\t')));
                QVERIFY(!page.contains(QStringLiteral("平方")));
                QVERIFY(!page.contains(QStringLiteral("立方")));
            }
            // Each copy's key page is labelled with its sheet number, as in "2 まい目".
            QVERIFY(keyPages[c].first().contains(QStringLiteral("%1 まい目").arg(c + 1)));
            const m6test::Problems sheet = problems_of(sheetPages[c]);
            const m6test::Problems key = problems_of(keyPages[c]);
            // Neither the sheet nor its key may report a repeated entry.
            QVERIFY(sheet.repeated.isEmpty());
            QVERIFY(key.repeated.isEmpty());
            // A sorted map holding expected keys with first 1 and last expected must hold exactly
            // 1..expected, with none missing. The key must carry the same numbers.
            QCOMPARE(sheet.byNumber.keys().size(), expected);
            QCOMPARE(sheet.byNumber.firstKey(), 1);
            QCOMPARE(sheet.byNumber.lastKey(), expected);
            QCOMPARE(key.byNumber.keys(), sheet.byNumber.keys());

            QList<QStringList> problems;
            for (int k = 1; k <= expected; ++k) {
                const QString s = sheet.byNumber.value(k);
                const QString a = key.byNumber.value(k);
                const QString where =
                    QStringLiteral("sheet %1 (%2): %3 | %4").arg(c + 1).arg(k).arg(s, a);
                if (topic <= 10) {
                    // The sheet line ends in ＝ where the pupil writes. What comes before it must
                    // be one of the file's problems and must be new to this copy.
                    QStringList st = tokens(s);
                    QVERIFY2(!st.isEmpty() && st.last() == QStringLiteral("＝"), qPrintable(where));
                    st.removeLast();
                    QVERIFY2(pool.contains(st), qPrintable(where));
                    QVERIFY2(!problems.contains(st), qPrintable(where));
                    problems << st;
                    // Copied out, the problem reads in order, "1 2/3 × 4 ＝".
                    QCOMPARE(s, printed(topic, st));
                    // The key may add 約分 working after the answer, so only the text before it is
                    // compared token by token.
                    const qsizetype cut = a.indexOf(QStringLiteral("約分"));
                    const QStringList at = tokens(cut < 0 ? a : a.left(cut));
                    const qsizetype eq = at.indexOf(QStringLiteral("＝"));
                    // The key must restate the exact problem before its ＝.
                    QVERIFY2(eq > 0 && at.mid(0, eq) == st, qPrintable(where));
                    // The answer is worked out here from the tokens alone, independent of anything
                    // the command stores.
                    const Q v = value_of(topic, st);
                    QVERIFY2(at.mid(eq + 1) == answer_tokens(v), qPrintable(where));
                    // After simplified() collapses the layout's spacing, the key must read the
                    // problem, one space and the answer, for example "2/3 ÷ 4/5 ＝ 5/6".
                    const QString keyed = (cut < 0 ? a : a.left(cut)).simplified();
                    QCOMPARE(keyed, printed(topic, st) + QLatin1Char(' ') + answer_text(v));
                    if (topic <= 8) {
                        // The working after cancelling keeps the value.
                        static const QRegularExpression work(
                            QStringLiteral("\\((\\d+)×(\\d+)\\)/\\((\\d+)×(\\d+)\\)"));
                        // The first (a×b)/(c×d) in the key line, once multiplied out and reduced,
                        // must equal the answer. For example, (1×4)/(3×1) gives 4/3.
                        const QRegularExpressionMatch m = work.match(a);
                        QVERIFY2(m.hasMatch(), qPrintable(where));
                        const Q w = make(m.captured(1).toLongLong() * m.captured(2).toLongLong(),
                                         m.captured(3).toLongLong() * m.captured(4).toLongLong());
                        QVERIFY2(w.n == v.n && w.d == v.d, qPrintable(where));
                    }
                } else if (topic == 11) {
                    // Sheet and key share one pattern: two decimals, ＝, and two bracketed blanks.
                    // The sheet's blanks must be empty; the key's hold the answer.
                    static const QRegularExpression q(QStringLiteral(
                        "^([\\d.]+) : ([\\d.]+) ＝ （ ?(\\d*) ?） : （ ?(\\d*) ?）$"));
                    const QRegularExpressionMatch ms = q.match(s);
                    const QRegularExpressionMatch ma = q.match(a);
                    QVERIFY2(ms.hasMatch() && ma.hasMatch(), qPrintable(where));
                    QVERIFY(ms.captured(3).isEmpty() && ms.captured(4).isEmpty());
                    QCOMPARE(ma.captured(1), ms.captured(1));
                    QCOMPARE(ma.captured(2), ms.captured(2));
                    const long long x = qRound64(ms.captured(1).toDouble() * 10);
                    const long long y = qRound64(ms.captured(2).toDouble() * 10);
                    const long long g = std::gcd(x, y);
                    QCOMPARE(ma.captured(3), QString::number(x / g));
                    QCOMPARE(ma.captured(4), QString::number(y / g));
                    QVERIFY2(!problems.contains(QStringList{s}), qPrintable(where));
                    problems << QStringList{s};
                } else {
                    // Pattern: number, unit, ＝, a bracketed blank, unit. The key must keep the
                    // number and both units and fill the blank.
                    static const QRegularExpression q(
                        QStringLiteral("^([\\d.]+) (\\S+) ＝ （ ?([\\d.]*) ?） (\\S+)$"));
                    const QRegularExpressionMatch ms = q.match(s);
                    const QRegularExpressionMatch ma = q.match(a);
                    QVERIFY2(ms.hasMatch() && ma.hasMatch(), qPrintable(where));
                    QVERIFY(ms.captured(3).isEmpty());
                    QCOMPARE(ma.captured(1), ms.captured(1));
                    QCOMPARE(ma.captured(2), ms.captured(2));
                    QCOMPARE(ma.captured(4), ms.captured(4));
                    QVERIFY2(paper_unit_ok(ms.captured(2)) && paper_unit_ok(ms.captured(4)),
                             qPrintable(where));
                    const int from = unit_power(ms.captured(2));
                    const int to = unit_power(ms.captured(4));
                    QVERIFY2(from >= 0 && to >= 0, qPrintable(where));
                    // The answer is the number with its point moved by the power difference. For
                    // 2.5 cm to m, that is 1 - 3 = -2, giving 0.025.
                    QCOMPARE(ma.captured(3), shift_decimal(ms.captured(1), from - to));
                    QVERIFY2(!problems.contains(QStringList{s}), qPrintable(where));
                    problems << QStringList{s};
                }
            }
            drawn << problems;
        }
        // Each sheet draws its own problems.
        for (int c = 1; c < copies; ++c)
            QVERIFY(drawn.at(c) != drawn.at(0));
        // Copied in reading order, as a viewer does, each fraction problem
        // reads in order on one line, and no space is a tab.
        const QString reading = pdf_pages(path, false).join(QLatin1Char('\n'));
        QVERIFY(!reading.isEmpty());
        QVERIFY(!reading.contains(QLatin1Char('\t')));
        // ("＝" stands in a column of its own down the page, so a viewer may
        // put it apart from its problem.)
        if (topic <= 10)
            for (const QList<QStringList>& sheet : drawn)
                for (const QStringList& st : sheet) {
                    // chopped(2) drops the space and the ＝, so only the problem itself must appear
                    // in the joined reading.
                    const QString problem = printed(topic, st).chopped(2);
                    QVERIFY2(reading.contains(problem), qPrintable(problem));
                }
    }

    void sameSeedSameSheets() {
        // For each topic, the same seed twice must give identical page text, and the next seed
        // must give different problems.
        for (const int topic : {4, 11, 14}) {
            const QString a = out("a.pdf"), b = out("b.pdf"), c = out("c.pdf");
            const QString t = QString::number(topic);
            QCOMPARE(seeded(77, {t, "--copies", "3", "--out", a}).rc, 0);
            QCOMPARE(seeded(77, {t, "--copies", "3", "--out", b}).rc, 0);
            QCOMPARE(seeded(78, {t, "--copies", "3", "--out", c}).rc, 0);
            QCOMPARE(pdf_pages(a), pdf_pages(b));
            // The whole document's problems are compared at once, across all three copies.
            QVERIFY(problems_of(pdf_pages(a)).byNumber != problems_of(pdf_pages(c)).byNumber);
        }
        // A seed given to the whole run serves and is printed.
        m6::seams().setSeed(77);
        const QString d = out("d.pdf");
        QCOMPARE(run({"14", "--copies", "3", "--out", d}).rc, 0);
        // b.pdf holds the last loop pass, topic 14 under seed 77 with three copies, the same
        // options as this run.
        QCOMPARE(pdf_pages(d), pdf_pages(out("b.pdf")));
        // Without any seed one is chosen and printed, so the sheets can be
        // made again.
        m6::seams().setSeed(std::nullopt);
        const QString e = out("e.pdf"), f = out("f.pdf");
        QCOMPARE(run({"12", "--out", e}).rc, 0);
        // The chosen seed is read back from the text of the first page.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("seed (\\d+)")).match(pdf_pages(e).first());
        QVERIFY(m.hasMatch());
        // Passing that seed explicitly must reproduce every page.
        QCOMPARE(seeded(m.captured(1).toULongLong(), {"12", "--out", f}).rc, 0);
        QCOMPARE(pdf_pages(f), pdf_pages(e));
    }

    // Making sheets leaves the run's draws where they were: a seeded run's
    // drills still ask the problems of its seed, an unseeded one stays
    // unseeded.
    void sheetsLeaveTheRunsDraws() {
        m6::seams().setSeed(5);
        // Two draws under seed 5 record the sequence. Reseeding and taking one draw puts the
        // generator where the next draw should equal second.
        const double first = m6::core_seams().problemRnd();
        const double second = m6::core_seams().problemRnd();
        m6::seams().setSeed(5);
        QCOMPARE(m6::core_seams().problemRnd(), first);
        m6::worksheets::Request r;
        r.topic = 12;
        r.seed = 9;
        // build() with its own seed 9 must neither consume nor reseed the run's generator: the
        // next draw is still second, and the fixed seed is still 5.
        QVERIFY(m6::worksheets::build(r).sheets.has_value());
        QCOMPARE(m6::core_seams().problemRnd(), second);
        QCOMPARE(m6::core_seams().fixedSeed(), std::optional<quint64>(5));

        m6::seams().setSeed(std::nullopt);
        // Unseeded, build() must not leave a fixed seed behind either.
        QVERIFY(m6::worksheets::build(r).sheets.has_value());
        QVERIFY(!m6::core_seams().hasFixedSeed());
    }

    void noKey() {
        const QString path = out("nokey.pdf");
        const Run r = run({"3", "--copies", "2", "--count", "10", "--no-key", "--out", path});
        QCOMPARE(r.rc, 0);
        const QStringList pages = pdf_pages(path);
        // Two copies of ten problems fit one page each, and with no keys that makes two pages.
        QCOMPARE(pages.size(), 2);
        for (const QString& p : pages)
            QVERIFY(!page_kind(p).key);
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        // Every row must be refused with exit 2. says is a fragment of the message, in Japanese
        // for some rows and English for others, since the message carries both.
        QTest::newRow("no topic") << QStringList{"--out", "X"} << "--out";
        QTest::newRow("no --out") << QStringList{"3"} << "--out";
        QTest::newRow("--out without a file") << QStringList{"3", "--out"} << "--out";
        QTest::newRow("not a number") << QStringList{"abc", "--out", "X"} << "abc";
        QTest::newRow("topic 0") << QStringList{"0", "--out", "X"} << "1 から 15";
        QTest::newRow("topic 16") << QStringList{"16", "--out", "X"} << "Topic 16";
        QTest::newRow("topic 17") << QStringList{"17", "--out", "X"} << "Topic 17";
        QTest::newRow("count 0") << QStringList{"3", "--count", "0", "--out", "X"} << "1 から 30";
        QTest::newRow("count 31") << QStringList{"12", "--count", "31", "--out", "X"} << "1 to 30";
        QTest::newRow("count not a number")
            << QStringList{"12", "--count", "x", "--out", "X"} << "--count";
        QTest::newRow("copies 0") << QStringList{"12", "--copies", "0", "--out", "X"} << "1 to 200";
        QTest::newRow("copies 201")
            << QStringList{"12", "--copies", "201", "--out", "X"} << "1 から 200";
        // The seed is the program's option, read once before the command.
        QTest::newRow("seed of its own")
            << QStringList{"12", "--seed", "3", "--out", "X"} << "--seed";
        QTest::newRow("unknown option")
            << QStringList{"12", "--colour", "--out", "X"} << "--colour";
        QTest::newRow("two topics") << QStringList{"12", "13", "--out", "X"} << "13";
        // A fraction set holds twenty problems: no sheet of more is made.
        QTest::newRow("fractions, 21")
            << QStringList{"1", "--count", "21", "--out", "X"} << "20 問まで";
        QTest::newRow("fractions, 25")
            << QStringList{"4", "--count", "25", "--out", "X"} << "at most 20";
        QTest::newRow("three terms, 30")
            << QStringList{"10", "--count", "30", "--out", "X"} << "30 問は作れません";
        QTest::newRow("no key yet a list")
            << QStringList{"12", "--no-key", "--answer-list", "--out", "X"} << "--answer-list";
    }
    void badUsage() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const QString path = out("X");
        // The placeholder X becomes a path inside the temporary folder, so the test can check that
        // no file appeared there.
        for (QString& a : args)
            if (a == QLatin1String("X"))
                a = path;
        const Run r = run(args);
        QCOMPARE(r.rc, 2);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(r.err.contains(QLatin1Char('/'))); // Japanese / English
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }

    // A path that cannot be written: exit 1, nothing left behind, and a
    // link is never written through.
    void unwritablePath() {
        // The parent folders are missing, and the command must not create them or the file.
        const QString missingFolder = out("no/such/folder/x.pdf");
        Run r = run({"12", "--out", missingFolder});
        QCOMPARE(r.rc, 1);
        QVERIFY(r.err.contains(QStringLiteral("Cannot write")));
        QVERIFY(!QFileInfo::exists(missingFolder));

        QVERIFY(QDir(dir.path()).mkpath("folder"));
        // The target is an existing directory: the command refuses, and the directory stays.
        r = run({"12", "--out", out("folder")});
        QCOMPARE(r.rc, 1);
        QVERIFY(QFileInfo(out("folder")).isDir());

        const QString target = out("target.txt");
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("keep");
        t.close();
        // The target is a symbolic link to an existing file: the command refuses, the link stays a
        // link, and the file behind it keeps its four bytes.
        QVERIFY(QFile::link(target, out("link.pdf")));
        r = run({"12", "--out", out("link.pdf")});
        QCOMPARE(r.rc, 1);
        QVERIFY(QFileInfo(out("link.pdf")).isSymLink());
        QFile back(target);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("keep"));
        // No temporary file stays beside the target.
        QCOMPARE(QDir(dir.path()).entryList({"*.pdf.*", "x.pdf*"}, QDir::Files), QStringList());
    }

    // A missing or damaged problem set: the drill's message, exit 1.
    void brokenProblemSet_data() {
        QTest::addColumn<QByteArray>("content"); // "-" for no file at all
        QTest::addColumn<QString>("says");
        // The rows are a missing file, a file that does not decode as code page 932, and a file of
        // blank lines only, for which the message need only name the file.
        QTest::newRow("missing") << QByteArray("-") << "問題のファイル「mon13」が読めません。";
        QTest::newRow("not code page 932")
            << QByteArray(" 0  4  3 \x82\xff 0  2\r\n") << "問題のファイル「mon13」が読めません。";
        QTest::newRow("only blank lines") << QByteArray("\r\n   \r\n") << "mon13";
    }
    void brokenProblemSet() {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QTemporaryDir res;
        QVERIFY(QDir(res.path()).mkpath("problems"));
        // The content "-" leaves the folder without the file.
        if (content != "-") {
            QFile f(res.filePath("problems/mon13"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        m6::paths::setResourceDir(res.path());
        const QString path = out("broken.pdf");
        const Run r = run({"3", "--out", path});
        // Restored before any check, so a failed check cannot leave later tests reading the
        // temporary folder.
        m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
        QCOMPARE(r.rc, 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(path));
    }

    // A problem set the checker rejects prints no sheet and no key, and
    // says what the checker says of it.
    void faultyProblemSetIsRefused() {
        QFile real(QStringLiteral(M6_SOURCE_DATA_DIR "/problems/mon13"));
        QVERIFY(real.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = real.readAll().split('\n');
        QVERIFY(lines.size() >= 20);
        // Line 3's numerator of the answer (columns 25-26) made wrong.
        QByteArray& line = lines[2];
        // Columns 25 to 26 are the two bytes at offset 24. The value plus one is written back
        // right-justified in two characters, so " 7" becomes " 8" and " 9" becomes "10".
        const int num = line.mid(24, 2).trimmed().toInt();
        line.replace(24, 2, QByteArray::number(num + 1).rightJustified(2, ' '));
        QTemporaryDir res;
        QVERIFY(QDir(res.path()).mkpath("problems"));
        const QString file = res.filePath("problems/mon13");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.join('\n'));
        f.close();

        QString checked;
        // Both checker streams write into one string, which holds the NG: lines below.
        QTextStream checkOut(&checked), checkErr(&checked);
        QCOMPARE(m6::fractions::run_check_problems({file}, checkOut, checkErr), 1);
        checkOut.flush();
        QStringList faults;
        // Each line starting with NG: is one fault, and the text after it is what the command must
        // repeat.
        for (const QString& l : checked.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(QStringLiteral("NG:")))
                faults << l.trimmed().mid(3).trimmed();
        // The one changed value must give exactly one fault, reported as a wrong answer.
        QCOMPARE(faults.size(), 1);
        QVERIFY(faults.first().contains(QStringLiteral("答えがちがいます")));

        m6::paths::setResourceDir(res.path());
        const QString path = out("faulty.pdf");
        const Run r = run({"3", "--out", path});
        m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
        QCOMPARE(r.rc, 1);
        // The command must pass on the checker's own wording and the line number, 3 行目.
        QVERIFY2(r.err.contains(faults.first()), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("3 行目")), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(path));
    }

    // Within a sheet no problem comes twice; copies differ, and spread over
    // the topic's problems before any comes again.
    void noRepeatsAndCopiesDiffer_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("distinct");  // across all sheets; -1: not counted
        QTest::addColumn<int>("maxUse");    // sheets a problem is on at most; -1: any
        QTest::addColumn<int>("different"); // sheets that differ
        QTest::newRow("length, 20 x 40") << 12 << 20 << 40 << -1 << -1 << 40;
        QTest::newRow("ratio, 30 x 200") << 11 << 30 << 200 << -1 << -1 << 200;
        QTest::newRow("volume, 30 x 200") << 15 << 30 << 200 << -1 << -1 << 200;
        // Forty sheets of one problem each must use forty different problems, each once.
        QTest::newRow("area, 1 x 40") << 14 << 1 << 40 << 40 << 1 << 40;
        QTest::newRow("weight, 1 x 40") << 13 << 1 << 40 << 40 << 1 << 40;
        QTest::newRow("fraction, 1 x 20") << 1 << 1 << 20 << 20 << 1 << 20;
        // Twenty problems make twenty different sheets of one.
        QTest::newRow("fraction, 1 x 40") << 5 << 1 << 40 << 20 << 2 << 20;
        // Two sheets of ten use all twenty problems of the set, each once.
        QTest::newRow("three terms, 10 x 2") << 9 << 10 << 2 << 20 << 1 << 2;
        // Four sheets of fifteen make sixty uses of twenty problems. With at most three uses each,
        // every problem is used exactly three times.
        QTest::newRow("fraction, 15 x 4") << 6 << 15 << 4 << 20 << 3 << 4;
        // Each sheet of twenty holds the whole set, so the forty sheets can differ only in order,
        // and every problem appears on all forty.
        QTest::newRow("fraction, 20 x 40") << 3 << 20 << 40 << 20 << 40 << 40;
    }
    void noRepeatsAndCopiesDiffer() {
        QFETCH(int, topic);
        QFETCH(int, count);
        QFETCH(int, copies);
        QFETCH(int, distinct);
        QFETCH(int, maxUse);
        QFETCH(int, different);
        m6::worksheets::Request r;
        r.topic = topic;
        r.count = count;
        r.copies = copies;
        r.seed = 3;
        // Built in-process with a fixed seed, so the items can be inspected without a PDF.
        const m6::worksheets::BuildResult b = m6::worksheets::build(r);
        QVERIFY2(b.sheets.has_value(), qPrintable(b.error));
        QSet<QStringList> sheets;
        QMap<QString, int> uses;
        for (const m6::worksheets::Sheet& s : b.sheets->sheets) {
            QStringList texts;
            for (const m6::worksheets::Item& it : s.items) {
                QString t;
                // Identity of an item: ratio items by their text, metric items by the question
                // plus both units, fraction items by their line in the problem file.
                if (it.family == m6::worksheets::Family::Ratio)
                    t = it.ratio;
                else if (it.family == m6::worksheets::Family::Metric)
                    t = it.metric.question.trimmed() + it.metric.mondaiTani + it.metric.kotaeTani;
                else
                    t = QString::number(it.line);
                QVERIFY2(!texts.contains(t), qPrintable(t + QStringLiteral(" twice")));
                texts << t;
                ++uses[t];
            }
            QCOMPARE(texts.size(), count);
            sheets.insert(texts);
        }
        // The set holds ordered lists, so the same problems in another order count as a different
        // sheet.
        QCOMPARE(sheets.size(), different);
        if (distinct >= 0)
            QCOMPARE(uses.size(), distinct);
        if (maxUse >= 0)
            for (auto it = uses.cbegin(); it != uses.cend(); ++it)
                QVERIFY2(it.value() <= maxUse, qPrintable(it.key()));
    }

    // The same options give the same bytes, run after run of the program,
    // with no time of making in them.
    void sameOptionsSameBytes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("length, keys") << QStringList{"12", "--count", "20", "--copies", "40"};
        QTest::newRow("fractions, answer list")
            << QStringList{"4", "--copies", "6", "--answer-list"};
    }
    void sameOptionsSameBytes() {
        QFETCH(QStringList, args);
        QByteArray first;
        for (int n = 0; n < 3; ++n) {
            const QString path = out(QStringLiteral("same%1.pdf").arg(n));
            QProcess p;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            // Gives the child process a runtime folder, as program() does.
            e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
            p.setProcessEnvironment(e);
            // A fresh process for each run, so no state in this test process can make the runs
            // agree.
            p.start(QStringLiteral(M6_PROGRAM),
                    QStringList{"--worksheet"} + args + QStringList{"--seed", "3", "--out", path});
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitCode(), 0);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY(bytes.startsWith("%PDF"));
            if (n == 0)
                first = bytes;
            else
                QVERIFY2(bytes == first, "two runs wrote different files");
        }
        const QByteArray today =
            QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
        // The PDF must not contain today's date in the PDF D: date form or any uuid: entry, either
        // of which would differ from run to run.
        QVERIFY(!first.contains("D:" + today));
        QVERIFY(!first.contains("uuid:"));
    }

    // こたえ一覧: every sheet's answers in a block under its number, the
    // same answers as the keys a page a sheet, on few pages.
    void answerList_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("maxPages");
        QTest::newRow("mixed x mixed") << 4 << 12 << 3;
        QTest::newRow("three terms") << 10 << 5 << 1;
        QTest::newRow("ratio") << 11 << 9 << 2;
        QTest::newRow("volume") << 15 << 30 << 6;
    }
    void answerList() {
        QFETCH(int, topic);
        QFETCH(int, copies);
        QFETCH(int, maxPages);
        const QString keys = out("keys.pdf"), list = out("list.pdf");
        const QStringList common{QString::number(topic), "--copies", QString::number(copies),
                                 "--out"};
        // Both runs use seed 8, so the list run draws the same sheets as the keyed run.
        QCOMPARE(seeded(8, common + QStringList{keys}).rc, 0);
        const Run r = seeded(8, common + QStringList{list, "--answer-list"});
        QCOMPARE(r.rc, 0);
        QVERIFY(r.out.contains(QStringLiteral("answer list")));

        // The answer of each key, by sheet and number, as the key writes it.
        QMap<int, QMap<int, QString>> expected;
        QStringList sheetPages;
        for (const QString& page : pdf_pages(keys)) {
            const m6test::PageKind k = page_kind(page);
            if (!k.key) {
                sheetPages << page;
                continue;
            }
            const m6test::Problems p = problems_of({page});
            for (auto it = p.byNumber.cbegin(); it != p.byNumber.cend(); ++it) {
                // The answer is the text after ＝, with any 約分 working dropped.
                QString a = it.value().mid(it.value().indexOf(QStringLiteral("＝")) + 1);
                const qsizetype cut = a.indexOf(QStringLiteral("約分"));
                if (cut >= 0)
                    a = a.left(cut);
                // "（ 0.5 ） m²" and "（ 2 ） : （ 3 ）" as the list writes them.
                a.remove(QStringLiteral("（")).replace(QStringLiteral("）"), QStringLiteral(" "));
                expected[k.sheet][it.key()] = a.simplified();
            }
        }
        // Every copy must have contributed a key page.
        QCOMPARE(expected.size(), copies);

        QStringList listSheets;
        int listPages = 0;
        QMap<int, QMap<int, QString>> listed;
        // The heading of a sheet's block, as in "3 まい目のこたえ".
        static const QRegularExpression block(QStringLiteral("(\\d+) まい目のこたえ"));
        for (const QString& page : pdf_pages(list)) {
            const m6test::PageKind k = page_kind(page);
            // In list mode, every page that is not a list page must be a sheet page; no key page
            // may appear.
            if (!k.list) {
                QVERIFY(!k.key);
                listSheets << page;
                continue;
            }
            ++listPages;
            QList<QRegularExpressionMatch> heads;
            auto it = block.globalMatch(page);
            while (it.hasNext())
                heads << it.next();
            // A block runs from the end of its heading to the start of the next heading, or to the
            // page's end.
            for (int i = 0; i < heads.size(); ++i) {
                const qsizetype from = heads.at(i).capturedEnd();
                const qsizetype to =
                    i + 1 < heads.size() ? heads.at(i + 1).capturedStart() : page.size();
                const int sheet = heads.at(i).captured(1).toInt();
                QVERIFY2(!listed.contains(sheet), "a sheet listed twice");
                const m6test::Problems p = problems_of({page.mid(from, to - from)});
                for (auto a = p.byNumber.cbegin(); a != p.byNumber.cend(); ++a)
                    listed[sheet][a.key()] = a.value();
            }
        }
        // All the answers must fit in the given number of list pages.
        QVERIFY(listPages >= 1 && listPages <= maxPages);
        QCOMPARE(listSheets, sheetPages); // the sheets themselves are the same
        QCOMPARE(listed, expected);
    }

    // The key writes its answers in the answer ink, the sheet none; a whole
    // answer has no bar, so only its digits can show it.
    void keyAnswersInAnswerInk_data() {
        QTest::addColumn<int>("topic");
        QTest::newRow("fraction, whole answer") << 1;
        QTest::newRow("length") << 12;
    }
    void keyAnswersInAnswerInk() {
        QFETCH(int, topic);
        // A one-sheet, one-problem Worksheets built by hand, so only the ink of the answer differs
        // between the two pages.
        m6::worksheets::Worksheets w;
        w.request.topic = topic;
        w.request.count = 1;
        w.title = QStringLiteral("t");
        w.sheets.resize(1);
        m6::worksheets::Item it;
        if (topic == 1) {
            w.family = m6::worksheets::Family::Fraction;
            w.room = {1, 1, 0};
            it.family = w.family;
            it.terms = {m6::worksheets::Term{0, 4, 3}, m6::worksheets::Term{4, 0, 0}};
            it.ops = {QStringLiteral("×")};
            it.answer = m6::fractions::StoredAnswer{3, 0, 0};
        } else {
            w.family = m6::worksheets::Family::Metric;
            w.room = {0, 0, 4};
            it.family = w.family;
            it.metric = m6::metric::make_problem(m6::metric::length_generator(), 0, 0, 7);
        }
        w.sheets[0].items = {it};
        // Counts pixels that are strongly red with little green and blue.
        auto reds = [](const QImage& image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n += c.red() > 120 && c.green() < 90 && c.blue() < 90;
                }
            return n;
        };
        // One sheet page and one key page.
        QCOMPARE(m6::worksheets::paginate(w).size(), 2);
        QCOMPARE(reds(m6::worksheets::page_image(w, 0, 600)), 0);
        // More than fifteen red pixels on the key page; the sheet page must have none.
        QVERIFY(reds(m6::worksheets::page_image(w, 1, 600)) > 15);
    }

    // Printing A4 on a printer's paper: as designed where it fits, shrunk
    // and centred where it would be cut, never enlarged.
    void fitPage_data() {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<double>("margin"); // the printer's least, every side
        QTest::addColumn<bool>("asDesigned");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("A4, small margins") << QSizeF(595.28, 841.89) << 12.0 << true << false;
        QTest::newRow("A4, wide margins") << QSizeF(595.28, 841.89) << 60.0 << false << true;
        QTest::newRow("Letter, a quarter inch") << QSizeF(612, 792) << 18.0 << false << true;
        // The inked part fits Letter's height only when it is moved up.
        QTest::newRow("Letter, no margin") << QSizeF(612, 792) << 0.0 << false << false;
        QTest::newRow("A3") << QSizeF(841.89, 1190.55) << 12.0 << true << false;
    }
    void fitPage() {
        QFETCH(QSizeF, paper);
        QFETCH(double, margin);
        QFETCH(bool, asDesigned);
        QFETCH(bool, shrunk);
        // The printable area is the paper inset by the margin on every side.
        const QRectF printable =
            QRectF(QPointF(0, 0), paper).adjusted(margin, margin, -margin, -margin);
        const QTransform t = m6::worksheets::fit_page(paper, printable);
        // What is inked: the page less its 42-point side margins, from the
        // header's top (34) to below the footer's line of text (818).
        const QRectF ink(QPointF(42, 34), QPointF(595.28 - 42, 818));
        const QRectF placed = t.mapRect(ink);
        // Everything inked must land inside the printable area, within 0.05 point.
        QVERIFY2(printable.adjusted(-0.05, -0.05, 0.05, 0.05).contains(placed),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
        // One scale for both axes, never above 1.
        QVERIFY(t.m11() <= 1.0 && qFuzzyCompare(t.m11(), t.m22()));
        if (asDesigned) {
            QCOMPARE(t.m11(), 1.0);
            // Unscaled, the A4 design is centred: each offset is half the size difference. On A3
            // the horizontal offset is (841.89 - 595.28) / 2 ≈ 123.3.
            QVERIFY(qAbs(t.dx() - (paper.width() - 595.28) / 2) < 0.01);
            QVERIFY(qAbs(t.dy() - (paper.height() - 841.89) / 2) < 0.01);
        } else if (!shrunk) {
            // Letter with no margin keeps full size and is only moved; the containment check above
            // confirms that it fits.
            QCOMPARE(t.m11(), 1.0);
        } else {
            QVERIFY(t.m11() < 1.0);
            // No smaller than it must be: it all but touches the printable
            // area (the strokes' edges outside the inked part take a point).
            QVERIFY(qAbs(placed.height() - printable.height()) < 3 ||
                    qAbs(placed.width() - printable.width()) < 3);
        }
    }

    // The program itself: the command runs without a display and without
    // touching a data folder.
    void program() {
        const QString path = out("program.pdf");
        QProcess p;
        // A desktop session has a runtime folder; without one Qt says so.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(M6_PROGRAM),
                {"--worksheet", "1", "--count", "10", "--seed", "5", "--out", path});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // Nothing at all may be written to standard error.
        QCOMPARE(p.readAllStandardError(), QByteArray());
        const QStringList pages = pdf_pages(path);
        QCOMPARE(pages.size(), 2); // a sheet and its key
        // The first page carries topic 1's title.
        QVERIFY(pages.first().contains(QStringLiteral("1.分数のかけ算（真分数×整数）")));

        const QString bad = out("program-bad.pdf");
        // The same QProcess is reused after the first run has finished.
        p.start(QStringLiteral(M6_PROGRAM), {"--worksheet", "16", "--out", bad});
        QVERIFY(p.waitForFinished(120000));
        // Topic 16 is refused with exit 2, and no file is written.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!QFileInfo::exists(bad));
    }
};

M6_TEST_MAIN(TstWorksheets)
#include "tst_worksheets.moc"
