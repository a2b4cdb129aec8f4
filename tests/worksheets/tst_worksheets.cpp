// The --worksheet command: the sheets and keys read back from the PDF with
// pdftotext and checked against answers worked out here, and the refusals.

#include "pdftext.h"
#include "shell/paths.h"
#include "shell/seams.h"
#include "support/testenv.h"
#include "worksheets/command.h"
#include "worksheets/sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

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

Run run(const QStringList& args) {
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.rc = m6::worksheets::run_worksheet(args, out, err);
    out.flush();
    err.flush();
    return r;
}

// An exact fraction of the test's own.
struct Q {
    long long n = 0;
    long long d = 1;
};
Q make(long long n, long long d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const long long g = std::gcd(n < 0 ? -n : n, d);
    return g > 1 ? Q{n / g, d / g} : Q{n, d};
}
Q apply(Q a, const QString& op, Q b) {
    if (op == QStringLiteral("×"))
        return make(a.n * b.n, a.d * b.d);
    if (op == QStringLiteral("÷"))
        return make(a.n * b.d, a.d * b.n);
    if (op == QStringLiteral("＋"))
        return make(a.n * b.d + b.n * a.d, a.d * b.d);
    return make(a.n * b.d - b.n * a.d, a.d * b.d);
}
bool multiplicative(const QString& op) {
    return op == QStringLiteral("×") || op == QStringLiteral("÷");
}

// The answer as a pupil must write it: a whole number alone, a proper
// fraction as numerator and denominator, otherwise the whole part first.
QStringList answer_tokens(Q v) {
    if (v.d == 1)
        return {QString::number(v.n)};
    if (v.n < v.d)
        return {QString::number(v.n), QString::number(v.d)};
    return {QString::number(v.n / v.d), QString::number(v.n % v.d), QString::number(v.d)};
}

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
    bool mixed1;
    bool wholeSecond;
    bool mixed2;
};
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
QString file_of(int topic) {
    static const char* const files[] = {"mon17", "mon22", "mon13", "mon14", "mon18",
                                        "mon23", "mon15", "mon16", "mon24", "mon21"};
    return QString::fromLatin1(files[topic - 1]);
}

// The problems of a problem-set file, each as the tokens it prints as
// (fields at columns 1, 4, 7, ..., denominator before numerator).
QList<QStringList> problems_in_file(int topic) {
    QFile f(QStringLiteral(M6_SOURCE_DATA_DIR "/problems/") + file_of(topic));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> result;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int l = 0; l < lines.size() && l < 20; ++l) {
        const QString line = QString::fromLatin1(lines.at(l)).remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        int v[11] = {};
        for (int k = 0; k < 11; ++k)
            v[k] = line.mid(k * 3, 2).trimmed().toInt();
        const QString ops[] = {QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"),
                               QStringLiteral("÷")};
        QStringList t;
        auto num = [](int x) { return QString::number(x); };
        if (topic >= 9) {
            t << num(v[1]) << num(v[0]) << ops[v[9]] << num(v[3]) << num(v[2]) << ops[v[10]]
              << num(v[5]) << num(v[4]);
        } else {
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

// The value of printed problem tokens (operators between terms).
Q value_of(int topic, const QStringList& t) {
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
    const qsizetype dot = q.indexOf(QLatin1Char('.'));
    QString digits = dot < 0 ? q : q.left(dot) + q.mid(dot + 1);
    qsizetype point = (dot < 0 ? q.size() : dot) + k;
    while (point > digits.size())
        digits += QLatin1Char('0');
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
    const QString u = shown.normalized(QString::NormalizationForm_KC);
    static const QMap<QString, int> powers = {
        {"km", 6}, {"m", 3},       {"cm", 1}, {"mm", 0},    {"t", 9},     {"kg", 6},     {"g", 3},
        {"mg", 0}, {"平方km", 10}, {"ha", 8}, {"a", 6},     {"平方m", 4}, {"平方cm", 0}, {"KL", 6},
        {"kL", 6}, {"L", 3},       {"mL", 0}, {"立方m", 6}, {"立方cm", 0}};
    return powers.value(u, -100);
}

} // namespace

class TstWorksheets : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    QTemporaryDir dir;

    QString out(const QString& name) const { return dir.filePath(name); }

private slots:
    void init() {
        env.reset();
        m6::seams().setSeed(std::nullopt);
    }

    // Every sheet of a topic of each family: each problem printed once, the
    // same problem on the key, the key's answer right.
    void sheetsAndKeys_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("expected"); // problems a sheet
        QTest::newRow("mixed x whole") << 2 << 10 << 2 << 10;
        QTest::newRow("proper / proper") << 7 << 20 << 2 << 20;
        QTest::newRow("mixed / mixed, 30 asked of 20") << 8 << 30 << 2 << 20;
        QTest::newRow("three-term x") << 9 << 20 << 2 << 20;
        QTest::newRow("three-term with + and -") << 10 << 20 << 3 << 20;
        QTest::newRow("ratio") << 11 << 30 << 2 << 30;
        QTest::newRow("length") << 12 << 30 << 2 << 30;
        QTest::newRow("weight") << 13 << 30 << 1 << 30;
        QTest::newRow("area") << 14 << 30 << 3 << 30;
        QTest::newRow("volume") << 15 << 30 << 3 << 30;
    }
    void sheetsAndKeys() {
        QFETCH(int, topic);
        QFETCH(int, count);
        QFETCH(int, copies);
        QFETCH(int, expected);
        const QString path = out(QStringLiteral("t%1.pdf").arg(topic));
        const Run r = run({QString::number(topic), "--count", QString::number(count), "--copies",
                           QString::number(copies), "--seed", "2026", "--out", path});
        QCOMPARE(r.rc, 0);
        QVERIFY(r.err.isEmpty());
        const QStringList pages = pdf_pages(path);
        QVERIFY2(!pages.isEmpty(), "pdftotext could not read the PDF");

        QList<QStringList> sheetPages(copies), keyPages(copies);
        bool keysStarted = false;
        for (const QString& page : pages) {
            const m6test::PageKind k = page_kind(page);
            QVERIFY2(k.sheet >= 1 && k.sheet <= copies && k.sheets == copies, qPrintable(page));
            QVERIFY2(!keysStarted || k.key, "a sheet after the keys");
            keysStarted = keysStarted || k.key;
            QVERIFY(page.contains(QStringLiteral("seed 2026")));
            (k.key ? keyPages : sheetPages)[k.sheet - 1] << page;
        }

        const QList<QStringList> pool =
            topic <= 10 ? problems_in_file(topic) : QList<QStringList>();
        QList<QList<QStringList>> drawn;
        for (int c = 0; c < copies; ++c) {
            QVERIFY(sheetPages[c].first().contains(QStringLiteral("名前")));
            QVERIFY(keyPages[c].first().contains(QStringLiteral("%1 まい目").arg(c + 1)));
            const m6test::Problems sheet = problems_of(sheetPages[c]);
            const m6test::Problems key = problems_of(keyPages[c]);
            QVERIFY(sheet.repeated.isEmpty());
            QVERIFY(key.repeated.isEmpty());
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
                    QStringList st = tokens(s);
                    QVERIFY2(!st.isEmpty() && st.last() == QStringLiteral("＝"), qPrintable(where));
                    st.removeLast();
                    QVERIFY2(pool.contains(st), qPrintable(where));
                    QVERIFY2(!problems.contains(st), qPrintable(where));
                    problems << st;
                    const qsizetype cut = a.indexOf(QStringLiteral("約分"));
                    const QStringList at = tokens(cut < 0 ? a : a.left(cut));
                    const qsizetype eq = at.indexOf(QStringLiteral("＝"));
                    QVERIFY2(eq > 0 && at.mid(0, eq) == st, qPrintable(where));
                    const Q v = value_of(topic, st);
                    QVERIFY2(at.mid(eq + 1) == answer_tokens(v), qPrintable(where));
                    if (topic <= 8) {
                        // The working after cancelling keeps the value.
                        static const QRegularExpression work(
                            QStringLiteral("\\((\\d+)×(\\d+)\\)/\\((\\d+)×(\\d+)\\)"));
                        const QRegularExpressionMatch m = work.match(a);
                        QVERIFY2(m.hasMatch(), qPrintable(where));
                        const Q w = make(m.captured(1).toLongLong() * m.captured(2).toLongLong(),
                                         m.captured(3).toLongLong() * m.captured(4).toLongLong());
                        QVERIFY2(w.n == v.n && w.d == v.d, qPrintable(where));
                    }
                } else if (topic == 11) {
                    static const QRegularExpression q(
                        QStringLiteral("^([\\d.]+) : ([\\d.]+) ＝ (.*)$"));
                    const QRegularExpressionMatch ms = q.match(s);
                    const QRegularExpressionMatch ma = q.match(a);
                    QVERIFY2(ms.hasMatch() && ma.hasMatch(), qPrintable(where));
                    QCOMPARE(ms.captured(3), QStringLiteral("＿＿ : ＿＿"));
                    QCOMPARE(ma.captured(1), ms.captured(1));
                    QCOMPARE(ma.captured(2), ms.captured(2));
                    const long long x = qRound64(ms.captured(1).toDouble() * 10);
                    const long long y = qRound64(ms.captured(2).toDouble() * 10);
                    const long long g = std::gcd(x, y);
                    QCOMPARE(ma.captured(3), QStringLiteral("%1 : %2").arg(x / g).arg(y / g));
                    problems << QStringList{s};
                } else {
                    static const QRegularExpression q(
                        QStringLiteral("^([\\d.]+) ?(\\S+)は (\\S+) ?(\\S+)$"));
                    const QRegularExpressionMatch ms = q.match(s);
                    const QRegularExpressionMatch ma = q.match(a);
                    QVERIFY2(ms.hasMatch() && ma.hasMatch(), qPrintable(where));
                    QCOMPARE(ms.captured(3), QStringLiteral("＿＿＿＿"));
                    QCOMPARE(ma.captured(1), ms.captured(1));
                    QCOMPARE(ma.captured(2), ms.captured(2));
                    QCOMPARE(ma.captured(4), ms.captured(4));
                    const int from = unit_power(ms.captured(2));
                    const int to = unit_power(ms.captured(4));
                    QVERIFY2(from >= 0 && to >= 0, qPrintable(where));
                    QCOMPARE(ma.captured(3), shift_decimal(ms.captured(1), from - to));
                    problems << QStringList{s};
                }
            }
            drawn << problems;
        }
        // Each sheet draws its own problems.
        for (int c = 1; c < copies; ++c)
            QVERIFY(drawn.at(c) != drawn.at(0));
    }

    void sameSeedSameSheets() {
        for (const int topic : {4, 11, 14}) {
            const QString a = out("a.pdf"), b = out("b.pdf"), c = out("c.pdf");
            const QString t = QString::number(topic);
            QCOMPARE(run({t, "--copies", "3", "--seed", "77", "--out", a}).rc, 0);
            QCOMPARE(run({t, "--copies", "3", "--seed", "77", "--out", b}).rc, 0);
            QCOMPARE(run({t, "--copies", "3", "--seed", "78", "--out", c}).rc, 0);
            QCOMPARE(pdf_pages(a), pdf_pages(b));
            QVERIFY(problems_of(pdf_pages(a)).byNumber != problems_of(pdf_pages(c)).byNumber);
        }
        // A seed given to the whole run serves and is printed.
        m6::seams().setSeed(77);
        const QString d = out("d.pdf");
        QCOMPARE(run({"14", "--copies", "3", "--out", d}).rc, 0);
        QCOMPARE(pdf_pages(d), pdf_pages(out("b.pdf")));
        // Without any seed one is chosen and printed, so the sheets can be
        // made again.
        m6::seams().setSeed(std::nullopt);
        const QString e = out("e.pdf"), f = out("f.pdf");
        QCOMPARE(run({"12", "--out", e}).rc, 0);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("seed (\\d+)")).match(pdf_pages(e).first());
        QVERIFY(m.hasMatch());
        QCOMPARE(run({"12", "--seed", m.captured(1), "--out", f}).rc, 0);
        QCOMPARE(pdf_pages(f), pdf_pages(e));
    }

    // Making sheets leaves the run's draws where they were: a seeded run's
    // drills still ask the problems of its seed, an unseeded one stays
    // unseeded.
    void sheetsLeaveTheRunsDraws() {
        m6::seams().setSeed(5);
        const double first = m6::core_seams().problemRnd();
        const double second = m6::core_seams().problemRnd();
        m6::seams().setSeed(5);
        QCOMPARE(m6::core_seams().problemRnd(), first);
        m6::worksheets::Request r;
        r.topic = 12;
        r.seed = 9;
        QVERIFY(m6::worksheets::build(r).sheets.has_value());
        QCOMPARE(m6::core_seams().problemRnd(), second);
        QCOMPARE(m6::core_seams().fixedSeed(), std::optional<quint64>(5));

        m6::seams().setSeed(std::nullopt);
        QVERIFY(m6::worksheets::build(r).sheets.has_value());
        QVERIFY(!m6::core_seams().hasFixedSeed());
    }

    void noKey() {
        const QString path = out("nokey.pdf");
        const Run r = run({"3", "--copies", "2", "--count", "10", "--no-key", "--out", path});
        QCOMPARE(r.rc, 0);
        const QStringList pages = pdf_pages(path);
        QCOMPARE(pages.size(), 2);
        for (const QString& p : pages)
            QVERIFY(!page_kind(p).key);
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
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
        QTest::newRow("bad seed") << QStringList{"12", "--seed", "-1", "--out", "X"} << "--seed";
        QTest::newRow("unknown option")
            << QStringList{"12", "--colour", "--out", "X"} << "--colour";
        QTest::newRow("two topics") << QStringList{"12", "13", "--out", "X"} << "13";
    }
    void badUsage() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const QString path = out("X");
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
        const QString missingFolder = out("no/such/folder/x.pdf");
        Run r = run({"12", "--out", missingFolder});
        QCOMPARE(r.rc, 1);
        QVERIFY(r.err.contains(QStringLiteral("Cannot write")));
        QVERIFY(!QFileInfo::exists(missingFolder));

        QVERIFY(QDir(dir.path()).mkpath("folder"));
        r = run({"12", "--out", out("folder")});
        QCOMPARE(r.rc, 1);
        QVERIFY(QFileInfo(out("folder")).isDir());

        const QString target = out("target.txt");
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("keep");
        t.close();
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
        if (content != "-") {
            QFile f(res.filePath("problems/mon13"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        m6::paths::setResourceDir(res.path());
        const QString path = out("broken.pdf");
        const Run r = run({"3", "--out", path});
        m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
        QCOMPARE(r.rc, 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(path));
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
        QCOMPARE(p.readAllStandardError(), QByteArray());
        const QStringList pages = pdf_pages(path);
        QCOMPARE(pages.size(), 2); // a sheet and its key
        QVERIFY(pages.first().contains(QStringLiteral("1.分数のかけ算（真分数×整数）")));

        const QString bad = out("program-bad.pdf");
        p.start(QStringLiteral(M6_PROGRAM), {"--worksheet", "16", "--out", bad});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!QFileInfo::exists(bad));
    }
};

QTEST_MAIN(TstWorksheets)
#include "tst_worksheets.moc"
