// The review of missed problems: the limit of kept problems, the two boxes
// across days (the days are given, so no clock is read), the file with its
// damaged copies and links, and problems that can no longer be shown.

#include "problem/rules.h"
#include "review/review.h"
#include "review/reviewfile.h"
#include "support/testmain.h"
#include "support/testtopics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace m6;
using review::Item;

namespace {

const QDate kDay1(2026, 4, 20);
const QDate kDay2(2026, 4, 21);

// Codes the drills' problems really have: a shipped fraction line, a ratio
// text the ratio drill makes, a metric pair, size class and count.
const QString kFractionLine = QStringLiteral(" 0  5  2  0  0  3  1  5  1  0  0"); // 2/5 × 3
const QString kRatio = QStringLiteral("2 3  12 :  18");
const QString kMetric = QStringLiteral("0 0 5"); // 0.05 m in cm

Item missed(int topic, const QString& problem, const QDate& day = kDay1) {
    Item i;
    i.topic = topic;
    i.problem = problem;
    i.answer = {QStringLiteral("1")};
    i.missed = day;
    return i;
}

QByteArray readKept(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList damagedCopies(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
}

const QDateTime kReviewNow(kDay1, QTime(9, 30));

} // namespace

class TstReview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::register_every_topic(); }
    void oldestDroppedBeyondTheLimit();
    void missedAgainStartsOver();
    void longAnswersAreCut();
    void leavesAfterRightOnTwoDays();
    void wrongPutsBackToTheStart();
    void choosingForADrill();
    void fileRoundTrip();
    void journeyThroughTheFile();
    void damagedFileKeptAside();
    void notAReviewFile();
    void problemsThatCanNoLongerBeShown();
    void missingFileIsNotCreatedForNothing();
    void neverThroughALink();
    void fileNames_data();
    void fileNames();
};

void TstReview::oldestDroppedBeyondTheLimit() {
    QList<Item> items;
    for (int k = 0; k < review::kMaxProblems + 5; ++k) {
        Item i = missed(12, QStringLiteral("p%1").arg(k));
        review::add_wrong(items, i);
    }
    QCOMPARE(items.size(), 200);
    QCOMPARE(items.first().problem, QStringLiteral("p5"));
    QCOMPARE(items.last().problem, QStringLiteral("p204"));
}

void TstReview::missedAgainStartsOver() {
    QList<Item> items;
    review::add_wrong(items, missed(1, kFractionLine));
    review::add_wrong(items, missed(11, kRatio));
    QVERIFY(review::add_right(items, 1, kFractionLine, kDay1));
    QCOMPARE(items.first().rightDays, 1);

    Item again = missed(1, kFractionLine, kDay2);
    again.answer = {QString(), QStringLiteral("15"), QStringLiteral("6")};
    again.method = QStringLiteral("whole_times_both");
    review::add_wrong(items, again);
    // Kept once, now the newest, with the new wrong answer and from the start.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.last().problem, kFractionLine);
    QCOMPARE(items.last().answer, again.answer);
    QCOMPARE(items.last().method, again.method);
    QCOMPARE(items.last().missed, kDay2);
    QCOMPARE(items.last().rightDays, 0);
    QVERIFY(items.last().lastRight.isNull());
    // Full: a problem missed again is not a new one, so nothing is dropped.
    for (int k = 0; k < 198; ++k)
        review::add_wrong(items, missed(12, QStringLiteral("p%1").arg(k)));
    QCOMPARE(items.size(), 200);
    review::add_wrong(items, missed(11, kRatio, kDay2));
    QCOMPARE(items.size(), 200);
    QCOMPARE(items.first().problem, kFractionLine);
}

void TstReview::longAnswersAreCut() {
    QList<Item> items;
    Item endless = missed(12, kMetric);
    endless.answer = {QString(10000, QChar(u'５')), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4")};
    for (int k = 0; k < review::kMaxProblems; ++k) {
        endless.problem = QStringLiteral("p%1").arg(k);
        review::add_wrong(items, endless);
    }
    QCOMPARE(items.last().answer,
             QStringList({QString(32, QChar(u'５')), QStringLiteral("2"), QStringLiteral("3")}));
    // A full review of such answers is still read back whole, not as damaged.
    const review::Parsed back = review::parse_review(review::format_review(items));
    QVERIFY(review::format_review(items).size() < review::kMaxFileBytes);
    QVERIFY(!back.damaged);
    QCOMPARE(back.items, items);
}

void TstReview::leavesAfterRightOnTwoDays() {
    QList<Item> items;
    review::add_wrong(items, missed(12, kMetric));
    QVERIFY(review::add_right(items, 12, kMetric, kDay1));
    QVERIFY(review::add_right(items, 12, kMetric, kDay1)); // the same day again
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().rightDays, 1);
    QCOMPARE(items.first().lastRight, kDay1);
    QVERIFY(review::add_right(items, 12, kMetric, kDay2));
    QVERIFY(items.isEmpty());
    // A problem that is not kept: nothing to do.
    QVERIFY(!review::add_right(items, 12, kMetric, kDay2));
}

void TstReview::wrongPutsBackToTheStart() {
    QList<Item> items;
    review::add_wrong(items, missed(12, kMetric));
    review::add_right(items, 12, kMetric, kDay1);
    review::add_wrong(items, missed(12, kMetric, kDay2));
    review::add_right(items, 12, kMetric, kDay2);
    QCOMPARE(items.size(), 1); // one right day since the wrong answer
    review::add_right(items, 12, kMetric, kDay2.addDays(1));
    QVERIFY(items.isEmpty());
}

void TstReview::choosingForADrill() {
    QList<Item> items;
    for (int k = 0; k < 14; ++k)
        review::add_wrong(items, missed(12, QStringLiteral("p%1").arg(k)));
    review::add_right(items, 12, QStringLiteral("p0"), kDay1); // right today
    review::add_right(items, 12, QStringLiteral("p1"), kDay1.addDays(-1));
    review::add_right(items, 12, QStringLiteral("p2"), kDay1.addDays(-1));

    const QList<Item> chosen = review::choose(items, kDay1);
    QCOMPARE(chosen.size(), 10);
    QStringList order;
    for (const Item& i : chosen)
        order << i.problem;
    // Not yet right first (oldest first), then right on an earlier day.
    QCOMPARE(order, QStringList({"p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "p11", "p12"}));

    // With few problems kept, even one answered right today is offered.
    QList<Item> few;
    review::add_wrong(few, missed(12, QStringLiteral("a")));
    review::add_wrong(few, missed(12, QStringLiteral("b")));
    review::add_right(few, 12, QStringLiteral("a"), kDay1);
    const QList<Item> two = review::choose(few, kDay1);
    QCOMPARE(two.size(), 2);
    QCOMPARE(two.at(0).problem, QStringLiteral("b"));
    QCOMPARE(two.at(1).problem, QStringLiteral("a"));
    QVERIFY(review::choose({}, kDay1).isEmpty());
}

void TstReview::fileRoundTrip() {
    QList<Item> items;
    Item a = missed(11, kRatio);
    a.answer = {QStringLiteral("6"), QStringLiteral("9")};
    a.method = QStringLiteral("ratio_not_greatest");
    Item b = missed(12, kMetric, kDay2);
    // Whatever was typed survives: commas, tabs, line ends, Japanese, emptiness.
    b.answer = {QStringLiteral("0,5\t\r\n５ｃｍ%")};
    Item c = missed(1, kFractionLine);
    c.answer = {QString(), QStringLiteral("15"), QString()};
    c.rightDays = 1;
    c.lastRight = kDay2;
    items << a << b << c;

    const QByteArray bytes = review::format_review(items);
    for (char ch : bytes)
        QVERIFY(ch == '\r' || ch == '\n' || ch == '\t' || (ch >= 0x20 && ch < 0x7F));
    QVERIFY(bytes.endsWith("\r\n"));
    const review::Parsed back = review::parse_review(bytes);
    QVERIFY(!back.damaged);
    QCOMPARE(back.items, items);
}

// A learner misses two problems; the review offers them; right answers on
// two days empty it. Every step goes through the file, as the drills will.
void TstReview::journeyThroughTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(*review::review_file_name(true, QStringLiteral("はなこ")));
    const auto all = [](int) { return true; };

    const auto first = problem_from_code(1, kFractionLine);
    QVERIFY(first);
    const auto finding = QStringLiteral("whole_times_both");
    auto u = review::update_review(path, kReviewNow, all, [&](QList<Item>& items) {
        Item i = missed(1, kFractionLine);
        i.answer = {QString(), QStringLiteral("15"), QStringLiteral("6")};
        i.method = finding;
        review::add_wrong(items, i);
        review::add_wrong(items, missed(12, kMetric));
    });
    QCOMPARE(u.found, results::FileState::Missing);
    QCOMPARE(u.saved, review::Saved::Written);

    const auto offered = review::choose(review::read_review_file(path).items, kDay1);
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered.at(0).method, finding);

    for (const QDate& day : {kDay1, kDay2}) {
        u = review::update_review(path, QDateTime(day, QTime(10, 0)), all, [&](QList<Item>& items) {
            for (const Item& i : offered)
                review::add_right(items, i.topic, i.problem, day);
        });
        QCOMPARE(u.saved, review::Saved::Written);
        QCOMPARE(u.items.size(), day == kDay1 ? 2 : 0);
    }
    const review::Loaded after = review::read_review_file(path);
    QCOMPARE(after.state, results::FileState::Ok);
    QVERIFY(after.items.isEmpty());
    QVERIFY(damagedCopies(dir.path()).isEmpty());
}

void TstReview::damagedFileKeptAside() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s6seiseki.fukusyu"));
    QList<Item> good = {missed(11, kRatio), missed(12, kMetric)};
    QByteArray bytes = review::format_review(good);
    // A line cut short in the middle, and a stray line.
    bytes.insert(bytes.indexOf("\r\n") + 2, QByteArrayLiteral("12\t0 0 5\t1\r\n\x82\xA0\r\n"));
    QVERIFY(writeRaw(path, bytes));

    const auto u = review::update_review(path, kReviewNow, [](int) { return true; });
    QCOMPARE(u.found, results::FileState::Damaged);
    QCOMPARE(u.saved, review::Saved::Written);
    QCOMPARE(u.items, good);
    // The damaged file as it was, beside the new one under a dated name.
    QVERIFY(!u.keptAside.isEmpty());
    QVERIFY(QFileInfo(u.keptAside).fileName().contains(QStringLiteral("20260420")));
    QCOMPARE(readKept(u.keptAside), bytes);
    QCOMPARE(damagedCopies(dir.path()).size(), 1);
    // The file now holds what could be read, and is not kept aside again.
    const auto again =
        review::update_review(path, kReviewNow.addSecs(60), [](int) { return true; });
    QCOMPARE(again.found, results::FileState::Ok);
    QCOMPARE(again.saved, review::Saved::Unchanged);
    QCOMPARE(again.items, good);
    QCOMPARE(damagedCopies(dir.path()).size(), 1);
}

void TstReview::notAReviewFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s6seiseki.fukusyu"));
    const QByteArray other = QByteArrayLiteral("1\r\n\"\"\r\n\"26/04/20\"\r\n");
    QVERIFY(writeRaw(path, other));
    const auto u = review::update_review(path, kReviewNow, {}, [](QList<Item>& items) {
        review::add_wrong(items, missed(12, kMetric));
    });
    // Nothing of it is trusted; it is kept aside and the new miss is stored.
    QCOMPARE(u.found, results::FileState::Damaged);
    QCOMPARE(u.saved, review::Saved::Written);
    QCOMPARE(readKept(u.keptAside), other);
    QCOMPARE(review::read_review_file(path).items, QList<Item>{missed(12, kMetric)});

    // A file too long to be one of ours is damaged, and only its start is read.
    QByteArray huge = review::format_review({missed(12, kMetric)});
    huge += QByteArray(review::kMaxFileBytes, 'x');
    QVERIFY(writeRaw(path, huge));
    const review::Loaded big = review::read_review_file(path);
    QCOMPARE(big.state, results::FileState::Damaged);
    QCOMPARE(big.items, QList<Item>{missed(12, kMetric)});
}

void TstReview::problemsThatCanNoLongerBeShown() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s6seiseki.fukusyu"));
    const QList<Item> kept = {
        missed(16, kMetric),                         // the explorer has no problems
        missed(99, kMetric),                         // no such topic
        missed(12, QStringLiteral("99 0 5")),        // no such unit pair
        missed(12, QStringLiteral("0 0 50")),        // not a count of that size class
        missed(11, QStringLiteral("2 3  13 :  18")), // not a ratio the drill makes
        missed(1, QStringLiteral(" 0  5  2  0  0  3  1  5  2  0  0")), // a wrong stored answer
        missed(3, QStringLiteral(" 0  3  2  0  4  3  0  2  1  0  0")), // its set is gone
        missed(11, kRatio),
        missed(1, kFractionLine),
        missed(12, kMetric),
    };
    QVERIFY(review::write_review_file(path, kept));

    const auto u = review::update_review(path, kReviewNow, [](int topic) { return topic != 3; });
    QCOMPARE(u.found, results::FileState::Ok);
    QCOMPARE(u.dropped, 7);
    QCOMPARE(u.items, kept.mid(7));
    QCOMPARE(u.saved, review::Saved::Written);
    QCOMPARE(review::read_review_file(path).items, kept.mid(7));
    QVERIFY(damagedCopies(dir.path()).isEmpty());
}

void TstReview::missingFileIsNotCreatedForNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s6seiseki.fukusyu"));
    const auto u = review::update_review(path, kReviewNow, {});
    QCOMPARE(u.found, results::FileState::Missing);
    QCOMPARE(u.saved, review::Saved::Unchanged);
    QVERIFY(u.items.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
}

void TstReview::neverThroughALink() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    const QByteArray original = review::format_review({missed(12, kMetric)});
    QVERIFY(writeRaw(target, original));
    const QString path = dir.filePath(QStringLiteral("s6seiseki.fukusyu"));
    QVERIFY(QFile::link(target, path));

    const review::Loaded read = review::read_review_file(path);
    QCOMPARE(read.state, results::FileState::Unreadable);
    QVERIFY(read.items.isEmpty());
    const auto u = review::update_review(path, kReviewNow, {}, [](QList<Item>& items) {
        review::add_wrong(items, missed(11, kRatio));
    });
    QCOMPARE(u.saved, review::Saved::Blocked);
    QCOMPARE(readKept(target), original);
    QVERIFY(QFileInfo(path).isSymLink());
    QVERIFY(damagedCopies(dir.path()).isEmpty());
}

void TstReview::fileNames_data() {
    QTest::addColumn<bool>("kojin");
    QTest::addColumn<QString>("namae");
    QTest::addColumn<QString>("file"); // "" when refused

    QTest::newRow("everyone") << false << ""
                              << "s6seiseki.fukusyu";
    QTest::newRow("learner") << true << "はなこ"
                             << "s6はなこ.fukusyu";
    QTest::newRow("a path") << true << "../はなこ"
                            << "";
    QTest::newRow("the shared name") << true << "SEISEKI"
                                     << "";
    QTest::newRow("empty") << true << ""
                           << "";
}

void TstReview::fileNames() {
    QFETCH(bool, kojin);
    QFETCH(QString, namae);
    QFETCH(QString, file);
    const auto name = review::review_file_name(kojin, namae);
    QCOMPARE(name.value_or(QString()), file);
}

M6_TEST_GUILESS_MAIN(TstReview)
#include "tst_review.moc"
