// The class overview without a window: gathering books from data folders,
// the class table's figures, the chart data, the CSV and the PDF, and the
// --report command. Linked without Widgets.

#include "diagnosis/diagnosis.h"
#include "learners/readings.h"
#include "overview/chartdata.h"
#include "overview/classtable.h"
#include "overview/csvexport.h"
#include "overview/gather.h"
#include "overview/mistakes.h"
#include "overview/pdfreport.h"
#include "overview/reportcommand.h"
#include "overview_fixture.h"
#include "support/testmain.h"
#include "support/testtopics.h"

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

// The pupil's line of a method, as the diagnosis table holds it.
QString lineOf(const QString& id) {
    for (const m6::diagnosis::Method& m : m6::diagnosis::methods())
        if (m.id == id)
            return m.general.isEmpty() ? m.line : m.general;
    qFatal("no method %s", qPrintable(id));
}

// The counted mistakes as the text table writes them: "line n／line n".
QString counted(const QList<std::pair<QString, int>>& methods) {
    QStringList out;
    for (const auto& [id, n] : methods)
        out << lineOf(id) + QLatin1Char(' ') + QString::number(n);
    return out.join(QStringLiteral("／"));
}

QString kEveryoneMistakes() {
    return counted({{"no_flip", 2}, {"left_to_right", 1}});
}
QString kAoiMistakes() {
    return counted({{"ratio_one_term", 3}, {"no_flip", 2}, {"left_to_right", 1}});
}
QString kYutoMistakes() {
    return counted({{"whole_times_both", 1}});
}
const QString kKei = m6::overview::shared_row(QStringLiteral("けい"));

// The line of the text table that starts with `learner`.
QString tableLine(const QString& text, const QString& learner) {
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (l.startsWith(learner + QLatin1Char(' ')))
            return l;
    return QString();
}

QList<std::pair<m6::overview::Problem::Kind, QString>> problemFiles(const Gathered& g) {
    QList<std::pair<m6::overview::Problem::Kind, QString>> out;
    for (const m6::overview::Problem& p : g.problems)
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

QByteArray readReport(const QString& path) {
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
    // The table has a column for each topic the menu holds.
    void initTestCase() {
        m6::test::register_every_topic();
        QVERIFY(topic_span() > 0);
    }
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
    void slottedLinesShowNoPlaceholder();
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
    void latestIsTheBookLastRecord_data();
    void latestIsTheBookLastRecord();
    void periodKeepsEveryFigure();
    void sharedBookPupils();
    void gojuonByReading();
    void reviewOnlyLearnerShowsTheReviews();
    void linesApartInGrey();
    void bandsApartInGrey();
    void learnerSheets();
};

void TstOverviewCore::dates_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QDate>("day");
    QTest::newRow("yy/MM/dd") << "26/12/01" << QDate(2026, 12, 1);
    QTest::newRow("20yy, not 19yy") << "99/01/02" << QDate(2099, 1, 2);
    QTest::newRow("no such month") << "26/13/01" << QDate();
    QTest::newRow("long year cut at 8") << "2026/12/" << QDate();
    QTest::newRow("yyyy/MM/dd") << "2026/08/30" << QDate(2026, 8, 30);
    QTest::newRow("yyyy/M/d") << "2026/8/3" << QDate(2026, 8, 3);
    QTest::newRow("four-digit year, no such day") << "2026/02/30" << QDate();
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
    const Gathered g = gather({f.a, f.b, f.missing, f.a}, LearnerOrder::Roster);
    QCOMPARE(g.folders, (QStringList{f.a, f.b})); // the repeated folder is read once
    // The roster's learners in order, then the books without a roster line,
    // then the name typed into B's shared book.
    QCOMPARE(g.learners.mid(0, 3), (QStringList{kEveryone, kAoi, kYuto}));
    QCOMPARE(QSet<QString>(g.learners.begin() + 3, g.learners.end() - 1),
             (QSet<QString>{kKoware, kHaruto}));
    QCOMPARE(g.learners.last(), kKei);
    // By default in 五十音順 (no readings kept: by the names themselves).
    QCOMPARE(gather({f.a, f.b}).learners,
             (QStringList{kEveryone, kAoi, kKei, kKoware, kHaruto, kYuto}));
    QCOMPARE(g.entries.size(), 13);

    QList<std::pair<m6::overview::Problem::Kind, QString>> problems;
    for (const m6::overview::Problem& p : g.problems)
        problems << std::pair{p.kind, QFileInfo(p.path).fileName()};
    QCOMPARE(problems.size(), 3);
    QVERIFY(problems.contains(
        std::pair{m6::overview::Problem::UnsafeName, QStringLiteral("s6a,b.dat")}));
    QVERIFY(problems.contains(
        std::pair{m6::overview::Problem::FileDamaged, QStringLiteral("s6こわれ.dat")}));
    QVERIFY(
        problems.contains(std::pair{m6::overview::Problem::FolderMissing, QStringLiteral("ない")}));
    for (const m6::overview::Problem& p : g.problems) {
        QCOMPARE(p.failure(), p.kind == m6::overview::Problem::FolderMissing);
        QVERIFY(problem_text(p, true).contains(QDir::toNativeSeparators(p.path)));
    }

    // Each book's records in the order they were made; a learner's books
    // one after another, the book whose last record is the latest (A's,
    // 12/03; B's last is 11/30) last.
    QStringList aoi;
    for (const Entry& e : g.entries)
        if (e.learner == kAoi && e.topic == 11)
            aoi << e.date.day.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(*e.score);
    QCOMPARE(aoi,
             (QStringList{"2026-12-02 90", "2026-11-30 50", "2026-12-01 60", "2026-12-03 80"}));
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
    QCOMPARE(t.rows.size(), 6);
    QCOMPARE(t.unknownTopic, 1);
    struct Want {
        QString learner;
        int topic, drills, latest, best; // -1: none
    };
    const QList<Want> wants = {
        {kEveryone, 11, 2, 70, 70}, // the second drill's score field is unreadable
        {kEveryone, 12, 1, 40, 40}, // けい's record is けい's own row
        {kKei, 12, 1, 100, 100},    // the date kept as text still counts
        {kAoi, 11, 4, 80, 90},      // the last record of the book made last
        {kAoi, 1, 1, 100, 100},     {kAoi, 12, 0, -1, -1},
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
    // The class's row: all drills; means over the pupils with a score (the
    // shared book's records without a name are no pupil's).
    QCOMPARE(t.mean[10].drills, 8);
    QCOMPARE(*t.mean[10].latest, (80.0 + 50.0) / 2);
    QCOMPARE(*t.mean[10].best, (90.0 + 50.0) / 2);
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
    QVERIFY(line(kMeanRow).contains(QStringLiteral("65/70 8回")));
    QVERIFY(line(kYuto).contains(QStringLiteral("まだ"))); // on the roster, nothing tried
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
    // One line a learner, then the class mean.
    QCOMPARE(names, (QStringList{kEveryone, kAoi, kHaruto, kMeanLine}));
    QVERIFY(byTopic.lines.last().mean);
    QCOMPARE(byTopic.lines.at(1).points.size(), 4);
    QCOMPARE(byTopic.lines.at(1).points.last().score, 80.0);
    QCOMPARE(byTopic.lines.at(1).points.first().when.date(), QDate(2026, 11, 30));

    const ChartData byLearner = chart_data(g, {ChartSelection::Learner, kAoi, 0});
    names.clear();
    for (const ChartLine& l : byLearner.lines)
        names << l.name;
    QCOMPARE(names, (QStringList{QStringLiteral("1.真分数×整数"), QStringLiteral("11.比を簡単に"),
                                 kMeanLine}));

    const ChartData all = chart_data(g, {});
    QCOMPARE(all.lines.size(), 3); // topics 1, 11, 12
    const ChartLine& t11 = all.lines.at(1);
    QCOMPARE(t11.points.size(), 6);
    // 12/01: あおい's 60; the shared book's 70 carries no name, so no
    // pupil's: not in the class's mean.
    QCOMPARE(t11.points.at(3).when.date(), QDate(2026, 12, 1));
    QCOMPARE(t11.points.at(3).score, 60.0);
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
    QCOMPARE(d.lines.size(), 2); // あおい and the class mean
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
        QCOMPARE(r.size(), 8);
    QCOMPARE(rows.first(), (QStringList{"学習者", "名前", "日付", "番号", "内容", "得点",
                                        "ファイル", "よくあるまちがい"}));

    // The name column left out, as the columns stood before it.
    auto find = [&](const QString& learner, const QString& date, const QString& score) {
        for (QStringList r : rows)
            if (r.at(0) == learner && r.at(2) == date && r.at(5) == score) {
                r.removeAt(1);
                return r;
            }
        return QStringList();
    };
    // From the folder whose name holds a comma and a quote.
    const QStringList fromB = find(kAoi, QStringLiteral("2026-11-30"), QStringLiteral("50"));
    QCOMPARE(fromB.at(2), QStringLiteral("11"));
    QCOMPARE(fromB.at(3), m6test::T11);
    QCOMPARE(fromB.at(5), QDir::toNativeSeparators(f.b + QStringLiteral("/s6あおい.dat")));
    // A date in another form is kept as written.
    QCOMPARE(find(kKei, QStringLiteral("2026/12/"), QStringLiteral("100")).value(2),
             QStringLiteral("12"));
    // A title off the menu: no number, and a leading = made inert.
    const QStringList odd = find(kKei, QStringLiteral("2026-12-06"), QStringLiteral("20"));
    QCOMPARE(odd.value(2), QString());
    QCOMPARE(odd.value(3), QStringLiteral("'=3.ちがう,題"));
    // No score: an empty cell, not 0.
    QCOMPARE(find(kEveryone, QStringLiteral("2026-12-02"), QString()).value(3), m6test::T11);
    // One learner's rows book by book, as the table reads them.
    QStringList aoiDates;
    for (const QStringList& r : rows)
        if (r.at(0) == kAoi)
            aoiDates << r.at(2);
    QCOMPARE(aoiDates,
             (QStringList{"2026-12-02", "2026-11-30", "2026-12-01", "2026-12-03", "2026-12-03"}));
    // Every record names who did it: the book's learner, or the name typed
    // into the shared book (none typed: empty).
    QMap<QString, QSet<QString>> names;
    for (const QStringList& r : rows.mid(1))
        names[r.at(0)].insert(r.at(1));
    QCOMPARE(names.value(kAoi), QSet<QString>{kAoi});
    QCOMPARE(names.value(kKei), QSet<QString>{QStringLiteral("けい")});
    QCOMPARE(names.value(kEveryone), QSet<QString>{QString()});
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
    QTest::addColumn<QStringList>("shown");  // "id=n", most first
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("one") << QStringList{"no_flip=1"} << QStringList{"no_flip=1"};
    QTest::newRow("most first") << QStringList{"left_to_right=1", "no_flip=3", "ratio_one_term=2"}
                                << QStringList{"no_flip=3", "ratio_one_term=2", "left_to_right=1"};
    QTest::newRow("ties in the table's order")
        << QStringList{"metric_wrong_way_up=2", "left_to_right=2", "no_flip=2"}
        << QStringList{"no_flip=2", "left_to_right=2", "metric_wrong_way_up=2"};
    QTest::newRow("only three, a tie cut at the table's order")
        << QStringList{"whole_divide_both=1", "flipped_first=1", "whole_times_both=1",
                       "volume_length_factor=5"}
        << QStringList{"volume_length_factor=5", "flipped_first=1", "whole_times_both=1"};
    QTest::newRow("a count outweighs the table's order")
        << QStringList{"no_flip=1", "metric_wrong_way_up=4"}
        << QStringList{"metric_wrong_way_up=4", "no_flip=1"};
    QTest::newRow("an unknown id left out")
        << QStringList{"retired_method=9", "no_flip=1"} << QStringList{"no_flip=1"};
    QTest::newRow("no problems of a method") << QStringList{"no_flip=0"} << QStringList{};
}

void TstOverviewCore::frequentMethods() {
    QFETCH(QStringList, counts);
    QFETCH(QStringList, shown);
    MethodCounts c;
    for (const QString& kv : counts)
        c.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1).toInt());
    // In the pupil's own words: the diagnosis table's line of each method.
    QStringList lines;
    for (const QString& kv : shown)
        lines << lineOf(kv.section(QLatin1Char('='), 0, 0)) + QLatin1Char(' ') +
                     kv.section(QLatin1Char('='), 1);
    QCOMPARE(mistakes_text(frequent_methods(c)), lines.join(QLatin1Char('\n')));
}

// A line with slots for one answer's words keeps its own words and leaves
// the slots open; it never shows a bare "%1".
void TstOverviewCore::slottedLinesShowNoPlaceholder() {
    int slotted = 0;
    for (const m6::diagnosis::Method& m : m6::diagnosis::methods()) {
        const QString shown = pupil_wording(m);
        QVERIFY2(!shown.contains(QLatin1Char('%')), qPrintable(shown));
        if (m.line.contains(QLatin1Char('%')))
            ++slotted;
        // A method with its line in general words shows those words.
        if (!m.general.isEmpty()) {
            QCOMPARE(shown, m.general);
            continue;
        }
        for (const QString& part : m.line.split(QRegularExpression(QStringLiteral("%[1-9]"))))
            QVERIFY2(shown.contains(part.trimmed()), qPrintable(shown));
        if (!m.line.contains(QLatin1Char('%')))
            QCOMPARE(shown, m.line);
    }
    QVERIFY(slotted > 0); // the table has such lines to check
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
    QCOMPARE(t.extra.last().title, kMistakesTitle);
    QCOMPARE(t.extra.last().text(kAoi), QString(kAoiMistakes()).replace("／", "\n"));
    QCOMPARE(t.extra.last().text(kHaruto), QString());
}

void TstOverviewCore::mistakesInTextReportAndCsv() {
    MistakeFolders f(false);
    const Ran r = report({"--data-dir", f.a, "--data-dir", f.b});
    QCOMPARE(r.code, 0); // a damaged file is told, not a failure
    QVERIFY(r.out.contains(QStringLiteral("frequent mistakes")));
    QVERIFY(tableLine(r.out, QStringLiteral("学習者")).endsWith(kMistakesTitle));
    QVERIFY2(tableLine(r.out, kEveryone).endsWith(QStringLiteral("  ") + kEveryoneMistakes()),
             qPrintable(r.out));
    QVERIFY(tableLine(r.out, kAoi).endsWith(QStringLiteral("  ") + kAoiMistakes()));
    QVERIFY(tableLine(r.out, kYuto).endsWith(QStringLiteral("  ") + kYutoMistakes()));
    // Topic 16 not tried, no review: nothing after it.
    QVERIFY(tableLine(r.out, kHaruto).endsWith(QStringLiteral("まだ")));

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("class.csv"));
    QCOMPARE(report({"--data-dir", f.a, "--data-dir", f.b, "--csv", csv}).code, 0);
    bool wellFormed = false;
    const QList<QStringList> rows =
        m6test::readCsv(QString::fromUtf8(readReport(csv).mid(3)), &wellFormed);
    QVERIFY(wellFormed);
    QCOMPARE(rows.first().value(7), kMistakesTitle);
    QCOMPARE(rows.size(), 1 + 13 + 1); // the records, and ゆうと who has none
    QMap<QString, QStringList> mistakesOf;
    for (const QStringList& row : rows.mid(1)) {
        QCOMPARE(row.size(), 8);
        mistakesOf[row.at(0)] << row.at(7);
    }
    QCOMPARE(mistakesOf.value(kAoi), QStringList(5, kAoiMistakes()));
    // The shared book's unnamed records; けい's are けい's own.
    QCOMPARE(mistakesOf.value(kEveryone), QStringList(3, kEveryoneMistakes()));
    QCOMPARE(mistakesOf.value(kKei), QStringList(2, QString()));
    QCOMPARE(mistakesOf.value(kHaruto), QStringList(2, QString()));
    QCOMPARE(mistakesOf.value(kYuto), QStringList{kYutoMistakes()});
    QCOMPARE(rows.last(), (QStringList{kYuto, "", "", "", "", "", "", kYutoMistakes()}));
}

void TstOverviewCore::damagedReviewFileToldRestShown() {
    MistakeFolders f(false);
    const Gathered g = gather({f.a, f.b});
    const auto problems = problemFiles(g);
    QCOMPARE(problems.size(), 3);
    QVERIFY(problems.contains(
        std::pair{m6::overview::Problem::FileDamaged, QStringLiteral("s6ゆうと.fukusyu")}));
    // What could be read of it is counted; the books are read as before.
    QCOMPARE(g.mistakes.value(kYuto), (MethodCounts{{"whole_times_both", 1}}));
    QCOMPARE(g.entries.size(), 13);

    // A file that is no review file at all: told, nothing counted from it.
    m6test::writeRaw(f.a + QStringLiteral("/s6あおい.fukusyu"), "no_flip\tno_flip\r\n");
    const Gathered again = gather({f.a});
    QVERIFY(problemFiles(again).contains(
        std::pair{m6::overview::Problem::FileDamaged, QStringLiteral("s6あおい.fukusyu")}));
    QCOMPARE(again.mistakes.value(kAoi), MethodCounts{});
    QCOMPARE(again.mistakes.value(kEveryone).value("no_flip"), 2);
}

void TstOverviewCore::linkedReviewFileNeverRead() {
    MistakeFolders f(true);
    const auto before = m6test::checksums(f.root.path());
    const Gathered g = gather({f.a, f.b});
    QVERIFY(problemFiles(g).contains(
        std::pair{m6::overview::Problem::FileUnreadable, QStringLiteral("s6はると.fukusyu")}));
    QCOMPARE(g.mistakes.value(kHaruto), MethodCounts{}); // not the five behind the link

    // The command tells it and fails, the table still printed in full.
    const Ran r = report({"--data-dir", f.a, "--data-dir", f.b});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QDir::toNativeSeparators(f.a + QStringLiteral("/s6はると.fukusyu"))));
    QVERIFY(!r.out.contains(QStringLiteral("わる数を逆数にしない 5")));
    QVERIFY(tableLine(r.out, kAoi).endsWith(kAoiMistakes()));
    QCOMPARE(m6test::checksums(f.root.path()), before);
}

void TstOverviewCore::reportUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown option") << QStringList{"--xml", "out.xml"};
    QTest::newRow("folder missing its value") << QStringList{"--data-dir"};
    QTest::newRow("csv missing its value") << QStringList{"--csv"};
    QTest::newRow("csv twice") << QStringList{"--csv", "a.csv", "--csv", "b.csv"};
    QTest::newRow("one file for both") << QStringList{"--csv", "r.out", "--pdf", "r.out"};
    QTest::newRow("one file for the sheets and the csv")
        << QStringList{"--per-learner", "r.out", "--csv", "r.out"};
    QTest::newRow("from missing its value") << QStringList{"--from"};
    QTest::newRow("from not a day") << QStringList{"--from", "2026-02-30"};
    QTest::newRow("from in the book's form") << QStringList{"--from", "26/12/01"};
    QTest::newRow("to before from") << QStringList{"--from", "2026-12-02", "--to", "2026-12-01"};
    QTest::newRow("to twice") << QStringList{"--to", "2026-12-02", "--to", "2026-12-03"};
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
    // あおい from B still read: the book's last record (50) is the latest.
    QVERIFY(bad.out.contains(QStringLiteral("50/90 2回")));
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
    QCOMPARE(m6test::readCsv(QString::fromUtf8(readReport(csv).mid(3)), &wellFormed).size(), 14);
    QVERIFY(wellFormed);
    QVERIFY(readReport(pdf).startsWith("%PDF-"));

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

void TstOverviewCore::latestIsTheBookLastRecord_data() {
    QTest::addColumn<QStringList>("records"); // "date score", in the book's order
    QTest::addColumn<int>("latest");
    QTest::addColumn<int>("best");
    QTest::newRow("carried over with four-digit years, then this program's")
        << QStringList{"2026/08/30 90", "2026/09/02 70", "26/12/01 40"} << 40 << 90;
    QTest::newRow("this program's, then four-digit years")
        << QStringList{"26/08/30 40", "2026/12/01 60"} << 60 << 60;
    QTest::newRow("a clock set back: the book's order, not the dates")
        << QStringList{"26/12/05 100", "26/12/01 30"} << 30 << 100;
    QTest::newRow("a date no form reads") << QStringList{"26/12/01 50", "12-02-26 80"} << 80 << 80;
}

void TstOverviewCore::latestIsTheBookLastRecord() {
    QFETCH(QStringList, records);
    QFETCH(int, latest);
    QFETCH(int, best);
    QTemporaryDir dir;
    QList<m6test::Rec> recs;
    for (const QString& r : records)
        recs << m6test::Rec{r.section(QLatin1Char(' '), 0, 0), m6test::T11,
                            r.section(QLatin1Char(' '), 1) + QStringLiteral("点")};
    m6test::writeRaw(dir.filePath(QStringLiteral("s6あおい.dat")), m6test::book(kAoi, recs));
    const ClassTable t = make_table(gather({dir.path()}));
    const Row* r = rowOf(t, kAoi);
    QVERIFY(r != nullptr);
    QCOMPARE(r->cells[10].drills, records.size());
    QCOMPARE(r->cells[10].latest.value_or(-1), latest);
    QCOMPARE(r->cells[10].best.value_or(-1), best);
}

// One book in both date forms; the period 2026-09-01..2026-11-30 holds the
// second and third of its five records (counted by hand).
void TstOverviewCore::periodKeepsEveryFigure() {
    QTemporaryDir dir;
    m6test::writeRaw(dir.filePath(QStringLiteral("s6あおい.dat")),
                     m6test::book(kAoi, {{QStringLiteral("2026/08/31"), m6test::T11, "100点"},
                                         {QStringLiteral("2026/09/01"), m6test::T11, "60点"},
                                         {QStringLiteral("26/11/30"), m6test::T12, "70点"},
                                         {QStringLiteral("26/12/01"), m6test::T11, "90点"},
                                         {QStringLiteral("2026/12/"), m6test::T12, "20点"}}));
    const Gathered all = gather({dir.path()});
    const Gathered g = within(all, QDate(2026, 9, 1), QDate(2026, 11, 30));
    QCOMPARE(g.entries.size(), 2);
    const ClassTable t = make_table(g);
    const Row* r = rowOf(t, kAoi);
    QCOMPARE(r->cells[10].drills, 1);
    QCOMPARE(r->cells[10].latest.value_or(-1), 60);
    QCOMPARE(r->cells[11].latest.value_or(-1), 70);
    QCOMPARE(t.period, QStringLiteral("2026/09/01〜2026/11/30"));
    QVERIFY(table_text(t).contains(QStringLiteral("2026/09/01〜2026/11/30")));
    // The chart: the two days only.
    QList<QDate> days;
    for (const ChartLine& l : chart_data(g, {ChartSelection::Learner, kAoi, 0}).lines)
        if (!l.mean)
            for (const ChartPoint& p : l.points)
                days << p.when.date();
    std::sort(days.begin(), days.end());
    QCOMPARE(days, (QList<QDate>{QDate(2026, 9, 1), QDate(2026, 11, 30)}));
    // The CSV: the same two records.
    bool ok = false;
    QCOMPARE(m6test::readCsv(QString::fromUtf8(make_csv(g).mid(3)), &ok).size(), 1 + 2);
    // Open on one side.
    QCOMPARE(within(all, QDate(2026, 12, 1), QDate()).entries.size(), 1);
    QCOMPARE(within(all, QDate(), QDate(2026, 8, 31)).entries.size(), 1);
    QCOMPARE(within(all, QDate(), QDate()).entries.size(), 5);

    // The command: every output kept to the period.
    const Ran text =
        report({"--data-dir", dir.path(), "--from", "2026-09-01", "--to", "2026-11-30"});
    QCOMPARE(text.code, 0);
    QVERIFY2(tableLine(text.out, kAoi).contains(QStringLiteral("60/60 1回")), qPrintable(text.out));
    QVERIFY(tableLine(text.out, kAoi).contains(QStringLiteral("70/70 1回")));
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("c.csv"));
    QCOMPARE(report({"--data-dir", dir.path(), "--from", "2026-12-01", "--csv", csv}).code, 0);
    const QList<QStringList> rows = m6test::readCsv(QString::fromUtf8(readReport(csv).mid(3)), &ok);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).at(2), QStringLiteral("2026-12-01"));
}

// The shared book: one row a typed name, the unnamed records in
// kEveryone's row; the class mean over the pupils, not over the book.
void TstOverviewCore::sharedBookPupils() {
    QTemporaryDir dir;
    QStringList lines{QStringLiteral("4")};
    const QList<QStringList> records = {{"まき", "26/12/01", "40点"},
                                        {"", "26/12/01", "100点"},
                                        {"けい", "26/12/02", "80点"},
                                        {"まき", "26/12/03", "60点"}};
    for (const QStringList& r : records)
        lines << "\"" + r.at(0) + "\""
              << "\"" + r.at(1) + "\"" << QStringLiteral("\"６年\"") << "\"" + m6test::T11 + "\""
              << "\"" + r.at(2) + "\"";
    m6test::writeRaw(dir.filePath(QStringLiteral("s6seiseki.dat")), m6test::cp932Lines(lines));
    const Gathered g = gather({dir.path()});
    const QString maki = shared_row(QStringLiteral("まき"));
    QCOMPARE(g.learners, (QStringList{kEveryone, kKei, maki}));
    const ClassTable t = make_table(g);
    QCOMPARE(rowOf(t, maki)->cells[10].drills, 2);
    QCOMPARE(rowOf(t, maki)->cells[10].latest.value_or(-1), 60);
    QCOMPARE(rowOf(t, kEveryone)->cells[10].drills, 1);
    QCOMPARE(t.mean[10].drills, 4);
    QCOMPARE(t.mean[10].latest.value_or(-1), (60.0 + 80.0) / 2);
    QVERIFY(table_text(t).contains(QStringLiteral("まき（みんなで学習）")));
}

void TstOverviewCore::gojuonByReading() {
    QTemporaryDir dir;
    const QStringList names{QStringLiteral("山田"), QStringLiteral("安藤"), QStringLiteral("佐藤"),
                            QStringLiteral("えみ")};
    m6test::writeRaw(dir.filePath(QStringLiteral("s6siyou.dat")), m6test::roster(names));
    m6::learners::LearnerInfos infos;
    infos.insert(QStringLiteral("山田"), {QStringLiteral("やまだ"), {}});
    infos.insert(QStringLiteral("安藤"), {QStringLiteral("あんどう"), {}});
    infos.insert(QStringLiteral("佐藤"), {QStringLiteral("さとう"), {}});
    m6test::writeRaw(dir.filePath(m6::learners::kReadingsFile),
                     m6::learners::format_learner_infos(infos));
    // あんどう, えみ, さとう, やまだ.
    QCOMPARE(gather({dir.path()}).learners,
             (QStringList{kEveryone, QStringLiteral("安藤"), QStringLiteral("えみ"),
                          QStringLiteral("佐藤"), QStringLiteral("山田")}));
    Gathered g = gather({dir.path()}, LearnerOrder::Roster);
    QCOMPARE(g.learners, QStringList{kEveryone} + names);
    order_learners(g, LearnerOrder::Gojuon);
    QCOMPARE(g.learners.at(1), QStringLiteral("安藤"));
    const Ran r = report({"--data-dir", dir.path(), "--roster-order"});
    QVERIFY(r.out.indexOf(QStringLiteral("山田")) < r.out.indexOf(QStringLiteral("安藤")));
    const Ran byReading = report({"--data-dir", dir.path()});
    QVERIFY(byReading.out.indexOf(QStringLiteral("安藤 ")) <
            byReading.out.indexOf(QStringLiteral("山田 ")));
}

// A learner who has only done reviews: no topic tried ("まだ"), the review
// drills and the problems still kept counted in their own columns.
void TstOverviewCore::reviewOnlyLearnerShowsTheReviews() {
    QTemporaryDir dir;
    m6test::writeRaw(dir.filePath(QStringLiteral("s6siyou.dat")), m6test::roster({kAoi}));
    m6test::writeRaw(dir.filePath(QStringLiteral("s6あおい.dat")),
                     m6test::book(kAoi, {{"26/12/01", QStringLiteral("ふくしゅう"), "60点"},
                                         {"26/12/02", QStringLiteral("ふくしゅう"), "80点"}}));
    m6test::writeRaw(dir.filePath(QStringLiteral("s6あおい.fukusyu")),
                     m6test::reviewFile({"no_flip", "no_flip", ""}));
    const ClassTable t = make_table(gather({dir.path()}));
    QCOMPARE(rowOf(t, kAoi)->reviewDrills, 2);
    QCOMPARE(rowOf(t, kAoi)->kept, 3);
    QStringList titles;
    for (const ExtraColumn& x : t.extra)
        titles << x.title;
    QCOMPARE(titles, (QStringList{kReviewColumn, kKeptColumn, kMistakesTitle}));
    QCOMPARE(t.extra.at(0).text(kAoi), QStringLiteral("2回"));
    QCOMPARE(t.extra.at(1).text(kAoi), QStringLiteral("3問"));
    const QString line = tableLine(table_text(t), kAoi);
    QCOMPARE(line.count(QStringLiteral("まだ")), topic_span());
    QVERIFY(!line.contains(QStringLiteral(" - ")));
    QVERIFY(line.contains(QRegularExpression(QStringLiteral("  2回 +3問"))));
}

// Lines stay apart without colour: each of the first twenty has its own
// pair of marker and dash; the mean is black, wider and without marker.
void TstOverviewCore::linesApartInGrey() {
    QSet<std::pair<int, int>> pairs;
    for (int i = 0; i < 20; ++i)
        pairs.insert({int(line_marker(i)), int(line_pen(i, 20, 1.0).style())});
    QCOMPARE(pairs.size(), 20);
    const QPen mean = mean_pen(1.0);
    QCOMPARE(mean.color(), QColor(Qt::black));
    for (int i = 0; i < 20; ++i)
        QVERIFY(mean.widthF() > line_pen(i, 20, 1.0).widthF());
    // The markers' outlines differ (not one shape drawn five times).
    QSet<int> corners;
    for (int m = 0; m < kMarkers; ++m)
        corners.insert(marker_path(Marker(m), QPointF(0, 0), 10).elementCount());
    QVERIFY(corners.size() >= 4);
}

// The three bands of a score as a grey copy shows them: each a grey of its
// own, low the darkest, none white.
void TstOverviewCore::bandsApartInGrey() {
    auto grey = [](Band b) { return qGray(band_colour(b).rgb()); };
    QVERIFY(grey(Band::Low) + 25 <= grey(Band::Middle));
    QVERIFY(grey(Band::Middle) + 25 <= grey(Band::High));
    QVERIFY(grey(Band::High) + 8 <= 255);
}

void TstOverviewCore::learnerSheets() {
    MistakeFolders f(false);
    const Gathered g = gather({f.a, f.b});
    const ClassTable t = make_table(g);
    const QList<LearnerSheet> sheets = learner_sheets(g, t);
    QStringList who;
    for (const LearnerSheet& s : sheets)
        who << s.learner;
    QCOMPARE(who, g.learners.mid(1)); // every pupil, the unnamed shared row aside
    const LearnerSheet& aoi = sheets.at(who.indexOf(kAoi));
    QCOMPARE(aoi.lines.size(), topic_span() + 1);
    const SheetLine& t11 = aoi.lines.at(10);
    QCOMPARE(t11.topic, m6test::T11);
    QCOMPARE((QStringList{t11.drills, t11.latest, t11.best, t11.last}),
             (QStringList{"4回", "80点", "90点", "2026/12/03"}));
    QCOMPARE(aoi.lines.at(1).drills, kNotYet); // topic 2 untried
    QCOMPARE(aoi.lines.at(1).latest, QString());
    QCOMPARE(aoi.kept, 8);
    QCOMPARE(aoi.mistakes.size(), 3);
    QVERIFY(aoi.mistakes.first().startsWith(lineOf("ratio_one_term")));
    const LearnerSheet& yuto = sheets.at(who.indexOf(kYuto));
    for (int k = 0; k < topic_span(); ++k)
        QCOMPARE(yuto.lines.at(k).drills, kNotYet);

    // One page a learner.
    const QByteArray pdf = make_learner_pdf(g, t, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(pdfPages(pdf), int(sheets.size()));
}

M6_TEST_MAIN(TstOverviewCore)
#include "tst_overview_core.moc"
