// The class overview without a window: gathering books from data folders,
// the class table's figures, the chart data, the CSV and the PDF, and the
// --report command. Linked without Widgets.

#include "overview/chartdata.h"
#include "overview/classtable.h"
#include "overview/csvexport.h"
#include "overview/gather.h"
#include "overview/mistakes.h"
#include "overview/pdfreport.h"
#include "overview/reportcommand.h"
#include "overview_fixture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

using namespace m6::overview;
using m6test::ClassFolders;

namespace {
const QString kAoi = QStringLiteral("あおい");
const QString kHaruto = QStringLiteral("はると");
const QString kKoware = QStringLiteral("こわれ");
const QString kYuto = QStringLiteral("ゆうと");

const Row* rowOf(const ClassTable& t, const QString& learner) {
    for (const Row& r : t.rows)
        if (r.learner == learner)
            return &r;
    return nullptr;
}

struct Ran {
    int code;
    QString out;
    QString err;
};
// The class folders with review files beside the books, counted by hand:
//  A, shared: no_flip x2, left_to_right, one problem with no method
//     -> no_flip 2, left_to_right 1.
//  A, あおい: ratio_one_term, no_flip, left_to_right; B, あおい:
//     ratio_one_term x2, metric_power_of_ten, no_flip, and an id no version
//     of the table has -> ratio_one_term 3, no_flip 2, then left_to_right
//     and metric_power_of_ten with 1 each, left_to_right standing first in
//     the table.
//  A, ゆうと (on the roster, no book yet): whole_times_both, then a line
//     with no_flip and a day that is no date: damaged -> whole_times_both 1.
//  A, はると (optional): a link to a file outside the folders that holds
//     no_flip x5; the link is never read.
struct MistakeFolders : ClassFolders {
    QString linkTarget;

    explicit MistakeFolders(bool withLink) {
        m6test::writeRaw(a + QStringLiteral("/s6seiseki.fukusyu"),
                         m6test::reviewFile({"no_flip", "", "left_to_right", "no_flip"}));
        m6test::writeRaw(a + QStringLiteral("/s6あおい.fukusyu"),
                         m6test::reviewFile({"ratio_one_term", "no_flip", "left_to_right"}));
        m6test::writeRaw(b + QStringLiteral("/s6あおい.fukusyu"),
                         m6test::reviewFile({"ratio_one_term", "metric_power_of_ten", "no_flip",
                                             "retired_method", "ratio_one_term"}));
        m6test::writeRaw(
            a + QStringLiteral("/s6ゆうと.fukusyu"),
            m6test::reviewFile({"whole_times_both"}, "3\tq9\t1\tno_flip\t2026-12-0\t0\t-\r\n"));
        if (withLink) {
            linkTarget = root.filePath(QStringLiteral("elsewhere.fukusyu"));
            m6test::writeRaw(linkTarget, m6test::reviewFile(QStringList(5, "no_flip")));
            if (!QFile::link(linkTarget, a + QStringLiteral("/s6はると.fukusyu")))
                qFatal("cannot make a link");
        }
    }
};

const QString kEveryoneMistakes = QStringLiteral("わる数を逆数にしない 2、左から順に計算 1");
const QString kAoiMistakes =
    QStringLiteral("比の一方だけをわった 3、わる数を逆数にしない 2、左から順に計算 1");
const QString kYutoMistakes = QStringLiteral("分母にも整数をかけた 1");

// The line of the text table that starts with `learner`.
QString tableLine(const QString& text, const QString& learner) {
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (l.startsWith(learner + QLatin1Char(' ')))
            return l;
    return QString();
}

QList<std::pair<Problem::Kind, QString>> problemFiles(const Gathered& g) {
    QList<std::pair<Problem::Kind, QString>> out;
    for (const Problem& p : g.problems)
        out << std::pair{p.kind, QFileInfo(p.path).fileName()};
    return out;
}

Ran report(const QStringList& args, const QString& defaultDir = QString()) {
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code =
        run_report(args, defaultDir, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPages(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}
} // namespace

class TstOverviewCore : public QObject {
    Q_OBJECT
private slots:
    void dates_data();
    void dates();
    void dateOrder();
    void scores_data();
    void scores();
    void topics_data();
    void topics();
    void gathersTwoFoldersAndReportsProblems();
    void tableFigures();
    void reviewRecordsAreNoStrangers();
    void bands_data();
    void bands();
    void chartLines();
    void sameDaySpread();
    void csvField_data();
    void csvField();
    void csvRowsReadBack();
    void pdfHasTableAndChartPages();
    void extraColumnIsShown();
    void frequentMethods_data();
    void frequentMethods();
    void mistakesCountedFromReviewFiles();
    void mistakesInTextReportAndCsv();
    void damagedReviewFileToldRestShown();
    void linkedReviewFileNeverRead();
    void reportUsage_data();
    void reportUsage();
    void reportPrintsTableAndFailsOnMissingFolder();
    void reportWritesFilesWholeOrNotAtAll();
    void reportRefusesToWriteOverData();
    void nothingInTheFoldersChanges();
};

void TstOverviewCore::dates_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QDate>("day");
    QTest::newRow("yy/MM/dd") << "26/12/01" << QDate(2026, 12, 1);
    QTest::newRow("20yy, not 19yy") << "99/01/02" << QDate(2099, 1, 2);
    QTest::newRow("no such month") << "26/13/01" << QDate();
    QTest::newRow("long year cut at 8") << "2026/12/" << QDate();
    QTest::newRow("other order") << "12-01-26" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TstOverviewCore::dates() {
    QFETCH(QString, field);
    QFETCH(QDate, day);
    const RecordDate d = parse_date(field);
    QCOMPARE(d.day, day);
    QCOMPARE(d.text, field);
}

void TstOverviewCore::dateOrder() {
    const RecordDate early = parse_date(QStringLiteral("26/01/02"));
    const RecordDate late = parse_date(QStringLiteral("26/11/30"));
    const RecordDate text1 = parse_date(QStringLiteral("2026/12/"));
    const RecordDate text2 = parse_date(QStringLiteral("1/2/2026"));
    QVERIFY(date_before(early, late));
    QVERIFY(!date_before(late, early));
    QVERIFY(!date_before(early, early));
    QVERIFY(date_before(late, text1)); // text after every day
    QVERIFY(!date_before(text1, early));
    QVERIFY(!date_before(text1, text2)); // texts keep their order
    QVERIFY(!date_before(text2, text1));
}

void TstOverviewCore::scores_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("score"); // -1: none
    QTest::newRow("70点") << "70点" << 70;
    QTest::newRow("100点") << "100点" << 100;
    QTest::newRow("0点") << "0点" << 0;
    QTest::newRow("bare number") << "80" << 80;
    QTest::newRow("only 点") << "点" << -1;
    QTest::newRow("over 100") << "110点" << -1;
    QTest::newRow("full-width digits") << "７０点" << -1;
    QTest::newRow("text") << "よくできた" << -1;
}

void TstOverviewCore::scores() {
    QFETCH(QString, field);
    QFETCH(int, score);
    const auto s = parse_score(field);
    QCOMPARE(s.has_value(), score >= 0);
    if (s)
        QCOMPARE(*s, score);
}

void TstOverviewCore::topics_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");
    QTest::newRow("first title") << "1.分数のかけ算（真分数×整数）" << 1;
    QTest::newRow("ratio") << "11.比を簡単にする。" << 11;
    QTest::newRow("last") << "16.おまけ（いろいろな単位の面積）" << 16;
    QTest::newRow("other wording, numbered") << "3.かけ算" << 3;
    QTest::newRow("full-width stop") << "12．長さ" << 12;
    QTest::newRow("number off the menu") << "17.何か" << 0;
    QTest::newRow("no number") << "比を簡単にする。" << 0;
    QTest::newRow("formula-like") << "=3.ちがう,題" << 0;
}

void TstOverviewCore::topics() {
    QFETCH(QString, field);
    QFETCH(int, number);
    QCOMPARE(topic_number(field), number);
}

void TstOverviewCore::gathersTwoFoldersAndReportsProblems() {
    ClassFolders f;
    const Gathered g = gather({f.a, f.b, f.missing, f.a});
    QCOMPARE(g.folders, (QStringList{f.a, f.b})); // the repeated folder is read once
    // The roster's learners in order, then the books without a roster line.
    QCOMPARE(g.learners.mid(0, 3), (QStringList{kEveryone, kAoi, kYuto}));
    QCOMPARE(QSet<QString>(g.learners.begin() + 3, g.learners.end()),
             (QSet<QString>{kKoware, kHaruto}));
    QCOMPARE(g.entries.size(), 13);

    QList<std::pair<Problem::Kind, QString>> problems;
    for (const Problem& p : g.problems)
        problems << std::pair{p.kind, QFileInfo(p.path).fileName()};
    QCOMPARE(problems.size(), 3);
    QVERIFY(problems.contains(std::pair{Problem::UnsafeName, QStringLiteral("s6a,b.dat")}));
    QVERIFY(problems.contains(std::pair{Problem::FileDamaged, QStringLiteral("s6こわれ.dat")}));
    QVERIFY(problems.contains(std::pair{Problem::FolderMissing, QStringLiteral("ない")}));
    for (const Problem& p : g.problems) {
        QCOMPARE(p.failure(), p.kind == Problem::FolderMissing);
        QVERIFY(problem_text(p, true).contains(QDir::toNativeSeparators(p.path)));
    }

    // Each learner's records by date, whichever folder they came from.
    QStringList aoi;
    for (const Entry& e : g.entries)
        if (e.learner == kAoi && e.topic == 11)
            aoi << e.date.day.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(*e.score);
    QCOMPARE(aoi,
             (QStringList{"2026-11-30 50", "2026-12-01 60", "2026-12-02 90", "2026-12-03 80"}));
}

// A review of missed problems is stored under its own title: it fills no
// topic's cell and is not told as a record of a topic not on the menu.
void TstOverviewCore::reviewRecordsAreNoStrangers() {
    Gathered g;
    g.learners = {kEveryone};
    const auto entry = [](const QString& title) {
        Entry e;
        e.learner = kEveryone;
        e.topic = topic_number(title);
        e.topicTitle = title;
        e.score = 100;
        return e;
    };
    g.entries = {entry(QStringLiteral("ふくしゅう")), entry(QStringLiteral("ふくしゅう")),
                 entry(QStringLiteral("なにかほかの学習"))};
    const ClassTable t = make_table(g);
    QCOMPARE(t.unknownTopic, 1);
    for (const Cell& c : t.rows.at(0).cells)
        QCOMPARE(c.drills, 0);
}

void TstOverviewCore::tableFigures() {
    ClassFolders f;
    const ClassTable t = make_table(gather({f.a, f.b}));
    QCOMPARE(t.rows.size(), 5);
    QCOMPARE(t.unknownTopic, 1);
    struct Want {
        QString learner;
        int topic, drills, latest, best; // -1: none
    };
    const QList<Want> wants = {
        {kEveryone, 11, 2, 70, 70},   // the second drill's score field is unreadable
        {kEveryone, 12, 2, 100, 100}, // the date kept as text counts as the latest
        {kAoi, 11, 4, 80, 90},        // latest by date, not by file
        {kAoi, 1, 1, 100, 100},       {kAoi, 12, 0, -1, -1},
        {kYuto, 11, 0, -1, -1},   // on the roster, no book yet
        {kKoware, 12, 1, 90, 90}, // what the damaged book held
        {kHaruto, 11, 2, 50, 50},
    };
    for (const Want& w : wants) {
        const Row* r = rowOf(t, w.learner);
        QVERIFY2(r != nullptr, qPrintable(w.learner));
        const Cell& c = r->cells[w.topic - 1];
        const QByteArray where = (w.learner + QLatin1Char(' ') + QString::number(w.topic)).toUtf8();
        QVERIFY2(c.drills == w.drills, where.constData());
        QVERIFY2(c.latest.value_or(-1) == w.latest, where.constData());
        QVERIFY2(c.best.value_or(-1) == w.best, where.constData());
    }
    // The class's row: all drills; means over the rows with a score.
    QCOMPARE(t.mean[10].drills, 8);
    QCOMPARE(*t.mean[10].latest, (70.0 + 80.0 + 50.0) / 3);
    QCOMPARE(*t.mean[10].best, (70.0 + 90.0 + 50.0) / 3);
    QCOMPARE(t.mean[11].drills, 3);
    QCOMPARE(*t.mean[11].latest, 95.0);
    QCOMPARE(t.mean[1].drills, 0);
    QVERIFY(!t.mean[1].latest);

    const QString text = table_text(t);
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto line = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start + QLatin1Char(' ')))
                return l;
        return QString();
    };
    QVERIFY(line(kAoi).contains(QStringLiteral("80/90 4回")));
    QVERIFY(line(kMeanRow).contains(QStringLiteral("67/70 8回"))); // 66.7 shown whole
    QVERIFY(text.contains(QStringLiteral("11.比を簡単にする。")));
}

void TstOverviewCore::bands_data() {
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("band");
    QTest::newRow("0") << 0.0 << int(Band::Low);
    QTest::newRow("59.9") << 59.9 << int(Band::Low);
    QTest::newRow("60") << 60.0 << int(Band::Middle);
    QTest::newRow("79.9") << 79.9 << int(Band::Middle);
    QTest::newRow("80") << 80.0 << int(Band::High);
    QTest::newRow("100") << 100.0 << int(Band::High);
}

void TstOverviewCore::bands() {
    QFETCH(double, score);
    QFETCH(int, band);
    QCOMPARE(int(m6::overview::band(score)), band);
    QCOMPARE(int(m6::overview::band(std::nullopt)), int(Band::None));
    // Black text on every band's colour keeps at least 3:1.
    const QColor c = band_colour(Band(band));
    auto lum = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * lum(c.red()) + 0.7152 * lum(c.green()) + 0.0722 * lum(c.blue());
    QVERIFY((l + 0.05) / 0.05 >= 3.0);
}

void TstOverviewCore::chartLines() {
    ClassFolders f;
    const Gathered g = gather({f.a, f.b});

    const ChartData byTopic = chart_data(g, {ChartSelection::Topic, {}, 11});
    QStringList names;
    for (const ChartLine& l : byTopic.lines)
        names << l.name;
    QCOMPARE(names, (QStringList{kEveryone, kAoi, kHaruto})); // one line a learner
    QCOMPARE(byTopic.lines.at(1).points.size(), 4);
    QCOMPARE(byTopic.lines.at(1).points.last().score, 80.0);
    QCOMPARE(byTopic.lines.at(1).points.first().when.date(), QDate(2026, 11, 30));

    const ChartData byLearner = chart_data(g, {ChartSelection::Learner, kAoi, 0});
    names.clear();
    for (const ChartLine& l : byLearner.lines)
        names << l.name;
    QCOMPARE(names,
             (QStringList{QStringLiteral("1.真分数×整数"), QStringLiteral("11.比を簡単に")}));

    const ChartData all = chart_data(g, {});
    QCOMPARE(all.lines.size(), 3); // topics 1, 11, 12
    const ChartLine& t11 = all.lines.at(1);
    QCOMPARE(t11.points.size(), 6);
    // 12/01: the shared book's 70 and あおい's 60.
    QCOMPARE(t11.points.at(3).when.date(), QDate(2026, 12, 1));
    QCOMPARE(t11.points.at(3).score, 65.0);
    QCOMPARE(all.undated, 1); // the record dated "2026/12/"
}

void TstOverviewCore::sameDaySpread() {
    Gathered g;
    g.learners = {kEveryone, kAoi};
    for (int s : {30, 60, 90}) {
        Entry e;
        e.learner = kAoi;
        e.date = parse_date(QStringLiteral("26/12/01"));
        e.topic = 11;
        e.score = s;
        g.entries << e;
    }
    const ChartData d = chart_data(g, {ChartSelection::Topic, {}, 11});
    QCOMPARE(d.lines.size(), 1);
    const QList<ChartPoint>& p = d.lines.first().points;
    QCOMPARE(p.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(p.at(i).when.date(), QDate(2026, 12, 1)); // all within the day
        QCOMPARE(p.at(i).score, 30.0 * (i + 1));           // in the order done
    }
    QVERIFY(p.at(0).when < p.at(1).when && p.at(1).when < p.at(2).when);
}

void TstOverviewCore::csvField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "あおい"
                           << "あおい";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("line end") << "a\r\nb"
                              << "\"a\r\nb\"";
    QTest::newRow("empty") << ""
                           << "";
}

void TstOverviewCore::csvField() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csv_field(text), field);
}

void TstOverviewCore::csvRowsReadBack() {
    ClassFolders f;
    const Gathered g = gather({f.a, f.b});
    const QByteArray csv = make_csv(g);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    bool wellFormed = false;
    const QList<QStringList> rows = m6test::readCsv(QString::fromUtf8(csv.mid(3)), &wellFormed);
    QVERIFY(wellFormed);
    QCOMPARE(rows.size(), 1 + 13);
    for (const QStringList& r : rows)
        QCOMPARE(r.size(), 7);
    QCOMPARE(rows.first(), (QStringList{"学習者", "日付", "番号", "内容", "得点", "ファイル",
                                        "よくあるまちがい"}));

    auto find = [&](const QString& learner, const QString& date, const QString& score) {
        for (const QStringList& r : rows)
            if (r.at(0) == learner && r.at(1) == date && r.at(4) == score)
                return r;
        return QStringList();
    };
    // From the folder whose name holds a comma and a quote.
    const QStringList fromB = find(kAoi, QStringLiteral("2026-11-30"), QStringLiteral("50"));
    QCOMPARE(fromB.at(2), QStringLiteral("11"));
    QCOMPARE(fromB.at(3), m6test::T11);
    QCOMPARE(fromB.at(5), QDir::toNativeSeparators(f.b + QStringLiteral("/s6あおい.dat")));
    // A date in another form is kept as written.
    QCOMPARE(find(kEveryone, QStringLiteral("2026/12/"), QStringLiteral("100")).value(2),
             QStringLiteral("12"));
    // A title off the menu: no number, and a leading = made inert.
    const QStringList odd = find(kEveryone, QStringLiteral("2026-12-06"), QStringLiteral("20"));
    QCOMPARE(odd.value(2), QString());
    QCOMPARE(odd.value(3), QStringLiteral("'=3.ちがう,題"));
    // No score: an empty cell, not 0.
    QCOMPARE(find(kEveryone, QStringLiteral("2026-12-02"), QString()).value(3), m6test::T11);
    // One learner's rows by date.
    QStringList aoiDates;
    for (const QStringList& r : rows)
        if (r.at(0) == kAoi)
            aoiDates << r.at(1);
    QCOMPARE(aoiDates,
             (QStringList{"2026-11-30", "2026-12-01", "2026-12-02", "2026-12-03", "2026-12-03"}));
}

void TstOverviewCore::pdfHasTableAndChartPages() {
    ClassFolders f;
    const Gathered g = gather({f.a, f.b});
    const QByteArray pdf = make_pdf(g, make_table(g), QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // The table's page, then one a topic with dated scores: 1, 11 and 12.
    QCOMPARE(pdfPages(pdf), 1 + 3);

    // Forty learners do not fit on one page: the table goes on.
    Gathered many;
    many.learners << kEveryone;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("learner%1").arg(i);
        many.learners << name;
        Entry e;
        e.learner = name;
        e.date = parse_date(QStringLiteral("26/12/01"));
        e.topic = 5;
        e.score = 50;
        many.entries << e;
    }
    const QByteArray big =
        make_pdf(many, make_table(many), QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    QVERIFY(pdfPages(big) >= 3); // two or more table pages and topic 5's chart
}

void TstOverviewCore::extraColumnIsShown() {
    ClassFolders f;
    ClassTable t = make_table(gather({f.a}));
    t.extra << ExtraColumn{QStringLiteral("よくあるまちがい"),
                           [](const QString& learner) { return learner + QStringLiteral("の欄"); }};
    const QString text = table_text(t);
    QVERIFY(text.contains(QStringLiteral("よくあるまちがい")));
    QVERIFY(text.contains(QStringLiteral("あおいの欄")));
}

void TstOverviewCore::frequentMethods_data() {
    QTest::addColumn<QStringList>("counts"); // "id=n"
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("one") << QStringList{"no_flip=1"} << "わる数を逆数にしない 1";
    QTest::newRow("most first")
        << QStringList{"left_to_right=1", "no_flip=3", "ratio_one_term=2"}
        << "わる数を逆数にしない 3\n比の一方だけをわった 2\n左から順に計算 1";
    QTest::newRow("ties in the table's order")
        << QStringList{"metric_power_of_ten=2", "left_to_right=2", "no_flip=2"}
        << "わる数を逆数にしない 2\n左から順に計算 2\n小数点の位置のずれ 2";
    QTest::newRow("only three, a tie cut at the table's order")
        << QStringList{"whole_divide_both=1", "flipped_first=1", "whole_times_both=1",
                       "volume_length_factor=5"}
        << "体積を長さの倍率で換算 5\nわられる数を逆数にした 1\n分母にも整数をかけた 1";
    QTest::newRow("a count outweighs the table's order")
        << QStringList{"no_flip=1", "metric_power_of_ten=4"}
        << "小数点の位置のずれ 4\nわる数を逆数にしない 1";
    QTest::newRow("an unknown id left out")
        << QStringList{"retired_method=9", "no_flip=1"} << "わる数を逆数にしない 1";
    QTest::newRow("no problems of a method") << QStringList{"no_flip=0"} << "";
}

void TstOverviewCore::frequentMethods() {
    QFETCH(QStringList, counts);
    QFETCH(QString, text);
    MethodCounts c;
    for (const QString& kv : counts)
        c.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1).toInt());
    QCOMPARE(mistakes_text(frequent_methods(c)), text);
}

void TstOverviewCore::mistakesCountedFromReviewFiles() {
    MistakeFolders f(false);
    const Gathered g = gather({f.a, f.b});
    QCOMPARE(g.mistakes.value(kEveryone),
             (MethodCounts{{"no_flip", 2}, {"left_to_right", 1}})); // "" not counted
    QCOMPARE(g.mistakes.value(kAoi), (MethodCounts{{"ratio_one_term", 3},
                                                   {"no_flip", 2},
                                                   {"left_to_right", 1},
                                                   {"metric_power_of_ten", 1},
                                                   {"retired_method", 1}}));
    QCOMPARE(g.mistakes.value(kHaruto), MethodCounts{}); // no review file
    // Every review file looked at is among the inputs, so no export can be
    // written over one.
    for (const QString& file :
         {f.a + QStringLiteral("/s6seiseki.fukusyu"), f.a + QStringLiteral("/s6あおい.fukusyu"),
          f.b + QStringLiteral("/s6あおい.fukusyu"), f.a + QStringLiteral("/s6はると.fukusyu")})
        QVERIFY2(g.inputs.contains(QFileInfo(file).absoluteFilePath()), qPrintable(file));
    QVERIFY(is_data_path(g, f.b + QStringLiteral("/s6あたらしい.fukusyu")));

    const ClassTable t = make_table(g);
    QCOMPARE(t.extra.size(), 1);
    QCOMPARE(t.extra.first().title, kMistakesTitle);
    QCOMPARE(t.extra.first().text(kAoi), QString(kAoiMistakes).replace("、", "\n"));
    QCOMPARE(t.extra.first().text(kHaruto), QString());
}

void TstOverviewCore::mistakesInTextReportAndCsv() {
    MistakeFolders f(false);
    const Ran r = report({"--data-dir", f.a, "--data-dir", f.b});
    QCOMPARE(r.code, 0); // a damaged file is told, not a failure
    QVERIFY(r.out.contains(QStringLiteral("frequent mistakes")));
    QVERIFY(tableLine(r.out, QStringLiteral("学習者")).endsWith(kMistakesTitle));
    QVERIFY2(tableLine(r.out, kEveryone).endsWith(QStringLiteral("  ") + kEveryoneMistakes),
             qPrintable(r.out));
    QVERIFY(tableLine(r.out, kAoi).endsWith(QStringLiteral("  ") + kAoiMistakes));
    QVERIFY(tableLine(r.out, kYuto).endsWith(QStringLiteral("  ") + kYutoMistakes));
    QVERIFY(tableLine(r.out, kHaruto).endsWith(QStringLiteral("-"))); // topic 16, nothing after

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("class.csv"));
    QCOMPARE(report({"--data-dir", f.a, "--data-dir", f.b, "--csv", csv}).code, 0);
    bool wellFormed = false;
    const QList<QStringList> rows =
        m6test::readCsv(QString::fromUtf8(readAll(csv).mid(3)), &wellFormed);
    QVERIFY(wellFormed);
    QCOMPARE(rows.first().value(6), kMistakesTitle);
    QCOMPARE(rows.size(), 1 + 13 + 1); // the records, and ゆうと who has none
    QMap<QString, QStringList> mistakesOf;
    for (const QStringList& row : rows.mid(1)) {
        QCOMPARE(row.size(), 7);
        mistakesOf[row.at(0)] << row.at(6);
    }
    QCOMPARE(mistakesOf.value(kAoi), QStringList(5, kAoiMistakes));
    QCOMPARE(mistakesOf.value(kEveryone), QStringList(5, kEveryoneMistakes));
    QCOMPARE(mistakesOf.value(kHaruto), QStringList(2, QString()));
    QCOMPARE(mistakesOf.value(kYuto), QStringList{kYutoMistakes});
    QCOMPARE(rows.last(), (QStringList{kYuto, "", "", "", "", "", kYutoMistakes}));
}

void TstOverviewCore::damagedReviewFileToldRestShown() {
    MistakeFolders f(false);
    const Gathered g = gather({f.a, f.b});
    const auto problems = problemFiles(g);
    QCOMPARE(problems.size(), 3);
    QVERIFY(problems.contains(std::pair{Problem::FileDamaged, QStringLiteral("s6ゆうと.fukusyu")}));
    // What could be read of it is counted; the books are read as before.
    QCOMPARE(g.mistakes.value(kYuto), (MethodCounts{{"whole_times_both", 1}}));
    QCOMPARE(g.entries.size(), 13);

    // A file that is no review file at all: told, nothing counted from it.
    m6test::writeRaw(f.a + QStringLiteral("/s6あおい.fukusyu"), "no_flip\tno_flip\r\n");
    const Gathered again = gather({f.a});
    QVERIFY(problemFiles(again).contains(
        std::pair{Problem::FileDamaged, QStringLiteral("s6あおい.fukusyu")}));
    QCOMPARE(again.mistakes.value(kAoi), MethodCounts{});
    QCOMPARE(again.mistakes.value(kEveryone).value("no_flip"), 2);
}

void TstOverviewCore::linkedReviewFileNeverRead() {
    MistakeFolders f(true);
    const auto before = m6test::checksums(f.root.path());
    const Gathered g = gather({f.a, f.b});
    QVERIFY(problemFiles(g).contains(
        std::pair{Problem::FileUnreadable, QStringLiteral("s6はると.fukusyu")}));
    QCOMPARE(g.mistakes.value(kHaruto), MethodCounts{}); // not the five behind the link

    // The command tells it and fails, the table still printed in full.
    const Ran r = report({"--data-dir", f.a, "--data-dir", f.b});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QDir::toNativeSeparators(f.a + QStringLiteral("/s6はると.fukusyu"))));
    QVERIFY(!r.out.contains(QStringLiteral("わる数を逆数にしない 5")));
    QVERIFY(tableLine(r.out, kAoi).endsWith(kAoiMistakes));
    QCOMPARE(m6test::checksums(f.root.path()), before);
}

void TstOverviewCore::reportUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown option") << QStringList{"--xml", "out.xml"};
    QTest::newRow("folder missing its value") << QStringList{"--data-dir"};
    QTest::newRow("csv missing its value") << QStringList{"--csv"};
    QTest::newRow("csv twice") << QStringList{"--csv", "a.csv", "--csv", "b.csv"};
    QTest::newRow("one file for both") << QStringList{"--csv", "r.out", "--pdf", "r.out"};
}

void TstOverviewCore::reportUsage() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const Ran r = report(args, dir.path());
    QCOMPARE(r.code, 2);
    QVERIFY(r.err.contains(QStringLiteral("--report")));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList()); // nothing written
}

void TstOverviewCore::reportPrintsTableAndFailsOnMissingFolder() {
    ClassFolders f;
    const Ran ok = report({}, f.a); // no --data-dir: the program's data folder
    QCOMPARE(ok.code, 0);           // a damaged book and an unusable name are told, not failures
    QVERIFY(ok.out.contains(QStringLiteral("はると")));
    QVERIFY(ok.err.contains(QStringLiteral("s6こわれ.dat")));
    QVERIFY(ok.err.contains(QStringLiteral("s6a,b.dat")));

    const Ran bad = report({"--data-dir", f.missing, "--data-dir", f.b});
    QCOMPARE(bad.code, 1);
    QVERIFY(bad.err.contains(QDir::toNativeSeparators(f.missing)));
    QVERIFY(bad.out.contains(QStringLiteral("90/90 2回"))); // あおい from B still read
}

void TstOverviewCore::reportWritesFilesWholeOrNotAtAll() {
    ClassFolders f;
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("class.csv"));
    const QString pdf = out.filePath(QStringLiteral("class.pdf"));
    const Ran ok = report({"--data-dir", f.a, "--data-dir", f.b, "--csv", csv, "--pdf", pdf});
    QCOMPARE(ok.code, 0);
    QVERIFY(ok.out.isEmpty()); // files asked for: no table printed
    bool wellFormed = false;
    QCOMPARE(m6test::readCsv(QString::fromUtf8(readAll(csv).mid(3)), &wellFormed).size(), 14);
    QVERIFY(wellFormed);
    QVERIFY(readAll(pdf).startsWith("%PDF-"));

    // A folder that is not there: the message, exit 1, no file, and the
    // other file still written.
    const QString nowhere = out.filePath(QStringLiteral("no/such/dir/class.csv"));
    const QString pdf2 = out.filePath(QStringLiteral("second.pdf"));
    const Ran failed = report({"--data-dir", f.a, "--csv", nowhere, "--pdf", pdf2});
    QCOMPARE(failed.code, 1);
    QVERIFY(failed.err.contains(QDir::toNativeSeparators(nowhere)));
    QVERIFY(!QFileInfo::exists(nowhere));
    QVERIFY(QFileInfo(pdf2).size() > 0);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"class.csv", "class.pdf", "second.pdf"})); // no temporary left
}

void TstOverviewCore::reportRefusesToWriteOverData() {
    ClassFolders f;
    const auto before = m6test::checksums(f.root.path());
    for (const QString& target :
         {f.a + QStringLiteral("/s6seiseki.dat"), f.a + QStringLiteral("/s6あおい.dat"),
          f.a + QStringLiteral("/s6あたらしい.dat"), // would be a new learner
          f.a + QStringLiteral("/s6あたらしい.fukusyu"),
          f.a + QStringLiteral("/../学校A/s6siyou.dat")}) {
        const Ran r = report({"--data-dir", f.a, "--csv", target});
        QVERIFY2(r.code == 1, qPrintable(target));
        QVERIFY(r.err.contains(QStringLiteral("will not write over")));
    }
    QCOMPARE(m6test::checksums(f.root.path()), before);
}

void TstOverviewCore::nothingInTheFoldersChanges() {
    ClassFolders f;
    const auto before = m6test::checksums(f.root.path());
    QVERIFY(!before.isEmpty());
    QTemporaryDir out;
    const Ran r = report({"--data-dir", f.a, "--data-dir", f.b, "--csv",
                          out.filePath(QStringLiteral("c.csv")), "--pdf",
                          out.filePath(QStringLiteral("c.pdf"))});
    QCOMPARE(r.code, 0);
    report({"--data-dir", f.a});
    QCOMPARE(m6test::checksums(f.root.path()), before); // same files, same bytes
}

QTEST_MAIN(TstOverviewCore)
#include "tst_overview_core.moc"
