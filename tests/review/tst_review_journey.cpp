// Learning from mistakes through the wired program, as a pupil meets it: the
// line on a likely mistake beside the mark, the missed problems kept, the
// review of them from the menu passing from screen to screen, and the review
// emptied by right answers on two days.

#include "app/wiring.h"
#include "fractions/fractiondrill.h"
#include "fractions/problemset.h"
#include "learners/roster.h"
#include "results/kekkafile.h"
#include "review/reviewfile.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testseams.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

using m6test::control;
using m6test::settle;
using m6test::shown_window;

namespace {

const QString kNoFlip = QStringLiteral("÷分数は、わる数の分母と分子を入れかえてかけるよ。");
const QString kWrongWayDown =
    QStringLiteral("大きい単位を小さい単位になおすと、数は大きくなるよ。");

double draw(int v, int n) {
    return (v + 0.5) / n;
}

// What a pupil saw while the mark was up.
struct Seen {
    bool mark = false;
    bool line = false;
    QString text;
};

} // namespace

class TstReviewJourney : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;
    std::unique_ptr<QTemporaryDir> resources;
    m6test::TestSeams& ts() { return **seams; }

    static QWidget* menu() { return shown_window(m6::screens::frmhyosi); }
    // The review's menu item as the pupil finds it on opening the menu.
    static QAction* reviewItem() {
        QWidget* m = menu();
        if (m == nullptr)
            return nullptr;
        emit control<QMenu>(m, "mnufile")->aboutToShow();
        return control<QAction>(m, "mnufukusyu");
    }
    static void startFromMenu(int index) {
        control<QListWidget>(menu(), "List1")->setCurrentRow(index);
        QTest::mouseClick(control<QPushButton>(menu(), "cmdok"), Qt::LeftButton);
        settle();
    }
    QString reviewPath() const {
        return m6::paths::data(*m6::review::review_file_name(PASS::kojin, PASS::namae));
    }
    QList<m6::review::Item> kept() const {
        return m6::review::read_review_file(reviewPath()).items;
    }
    // "0.05 mは" into cm: 5.
    void queueFiveHundredthsOfAMetre() {
        ts().draws.append(QList<double>{draw(0, 10), draw(0, 8), draw(4, 9)});
    }

    // Checks an answer on a drill, noting what the mark and the line on a
    // likely mistake showed while the mark was up.
    Seen check(QWidget* drill, bool fraction) {
        Seen seen;
        ts().duringPause = [&] {
            QWidget* mark = control(drill, fraction ? "lblbatu" : "lbltokuten");
            QLabel* line = control<QLabel>(drill, "lblsindan");
            seen.mark = mark->isVisible();
            seen.line = line->isVisible();
            seen.text = line->text();
        };
        control<QPushButton>(drill, "cmdtasikame")->click();
        ts().duringPause = nullptr;
        // The missed problem is kept once the mark is up.
        ts().fireTimers();
        settle();
        return seen;
    }
    static void writeFraction(QWidget* d, const QString& whole, const QString& den,
                              const QString& num) {
        control<QLabel>(d, "lblkotae(0)")->setText(whole);
        control<QLabel>(d, "lblkotae(1)")->setText(den);
        control<QLabel>(d, "lblkotae(2)")->setText(num);
    }
    static void writeRight(m6::FractionDrill* d) {
        const auto k = d->kotae();
        const auto num = [](int v) { return v != 0 ? QString::number(v) : QString(); };
        writeFraction(d, num(k.seisuu), num(k.bunbo), num(k.bunsi));
    }
    // The fraction drill of the screen, its opening picture gone.
    m6::FractionDrill* fractionDrill() {
        auto* d = qobject_cast<m6::FractionDrill*>(shown_window(m6::screens::frmbunsu));
        if (d != nullptr && !d->junbi_zumi())
            ts().fireTimers();
        return d;
    }

private slots:
    void init() {
        env.reset();
        m6::paths::create_initial_files(env.dataDir());
        seams = std::make_unique<m6test::ScopedSeams>();
        m6::wire_program();
        PASS::seiseki_siyou = true;
        PASS::kojin = true;
        PASS::namae = QStringLiteral("はなこ");
        // On the roster, as the learner chooser leaves a learner: a book is
        // kept only for a learner who is there.
        QCOMPARE(m6::learners::add_learner(env.dataDir(), PASS::namae, ts().fixedNow).status,
                 m6::learners::RosterStatus::Saved);
        m6::Navigator::instance().show(m6::screens::frmhyosi);
        settle();
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
        resources.reset();
        m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    }

    void missTwiceThenReviewOnTwoDays() {
        QVERIFY(reviewItem() != nullptr);
        QVERIFY(!reviewItem()->isEnabled());

        // A metric problem: the point moved the wrong way.
        queueFiveHundredthsOfAMetre();
        startFromMenu(11); // 12. length
        QWidget* metric = shown_window(m6::screens::frmmetoru);
        QVERIFY(metric != nullptr);
        QCOMPARE(control<QLabel>(metric, "lblmondai")->text(), QStringLiteral("0.05 mは"));
        control<QLineEdit>(metric, "txtkotae")->setText(QStringLiteral("0.0005"));
        Seen seen = check(metric, false);
        QVERIFY(seen.mark);
        QVERIFY(seen.line);
        QCOMPARE(seen.text, kWrongWayDown);
        // Gone with the next problem.
        QVERIFY(!control(metric, "lblsindan")->isVisible());
        control<QAction>(metric, "mnumokuji")->trigger();
        settle();

        // A fraction ÷ fraction: multiplied without turning the divisor over.
        startFromMenu(6); // 7. proper ÷ proper
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        const QString missedLine = d->current_line();
        const m6::fractions::Fields f = m6::fractions::read_fields(missedLine);
        const int num = f[2] * f[5], den = f[1] * f[4], g = std::gcd(num, den);
        writeFraction(d, QString(), QString::number(den / g), QString::number(num / g));
        seen = check(d, true);
        QVERIFY(seen.mark);
        QVERIFY(seen.line);
        QCOMPARE(seen.text, kNoFlip);
        QVERIFY(!control(d, "lblsindan")->isVisible());
        // A wrong answer like no known mistake gets no line.
        const QString secondLine = d->current_line();
        writeFraction(d, QStringLiteral("99"), QString(), QString());
        seen = check(d, true);
        QVERIFY(seen.mark);
        QVERIFY(!seen.line);
        // The right answer of the third leaves it out of the review.
        writeRight(d);
        check(d, true);
        m6test::key_at_focus(d, Qt::Key_F4);
        settle();

        QList<m6::review::Item> items = kept();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].topic, 12);
        QCOMPARE(items[0].method, QStringLiteral("metric_wrong_way_down"));
        QCOMPARE(items[0].answer, QStringList{QStringLiteral("0.0005")});
        QCOMPARE(items[1].topic, 7);
        QCOMPARE(items[1].method, QStringLiteral("no_flip"));
        QCOMPARE(items[2].method, QString());
        QCOMPARE(items[0].missed, ts().fixedNow.date());
        // Every wrong answer is kept, a line or not; the right one is not.
        QVERIFY(m6::fractions::read_fields(items[1].problem) == f);
        QVERIFY(m6::fractions::read_fields(items[2].problem) ==
                m6::fractions::read_fields(secondLine));

        // The review, as the pupil starts it from the menu: the metric
        // problem first on its screen, then the fraction ones on theirs.
        const auto reviewOnce = [&](int expectedScore) {
            QVERIFY(reviewItem()->isEnabled());
            reviewItem()->trigger();
            settle();
            QVERIFY(menu() == nullptr);
            QWidget* m = shown_window(m6::screens::frmmetoru);
            QVERIFY(m != nullptr);
            QCOMPARE(control<QLabel>(m, "lblmon")->text(), QStringLiteral("第 1 問"));
            QCOMPARE(control<QLabel>(m, "lblmondai")->text(), QStringLiteral("0.05 mは"));
            control<QLineEdit>(m, "txtkotae")->setText(QStringLiteral("5"));
            QVERIFY(!check(m, false).line);
            // Handed over to the fraction screen.
            QVERIFY(shown_window(m6::screens::frmmetoru) == nullptr);
            m6::FractionDrill* fd = fractionDrill();
            QVERIFY(fd != nullptr);
            QCOMPARE(control<QLabel>(fd, "lblmondaisu")->text(), QStringLiteral("第2問"));
            QVERIFY(m6::fractions::read_fields(fd->current_line()) == f);
            // The score column shows the first screen's right answer: one
            // of three is 33 points, three cells of ten.
            const auto cells = [&] {
                int shownCells = 0;
                for (int i = 0; i < 10; ++i)
                    shownCells += control(fd, QStringLiteral("lblten(%1)").arg(i))->isVisible();
                return shownCells;
            };
            QCOMPARE(cells(), 3);
            writeRight(fd);
            check(fd, true);
            QCOMPARE(cells(), 6); // two of three: 67
            QCOMPARE(control<QLabel>(fd, "lblmondaisu")->text(), QStringLiteral("第3問"));
            QVERIFY(m6::fractions::read_fields(fd->current_line()) ==
                    m6::fractions::read_fields(secondLine));
            writeRight(fd);
            check(fd, true);
            QWidget* score = shown_window(m6::screens::frmtokuten);
            QVERIFY(score != nullptr);
            QCOMPARE(control<QLabel>(score, "Label2")->text(), QString::number(expectedScore));
            const auto book = m6::results::read_kekka_file(
                m6::paths::data(*m6::results::current_file_name(true, PASS::namae)));
            QVERIFY(!book.records.isEmpty());
            QCOMPARE(book.records.last()[3], QStringLiteral("ふくしゅう"));
            QCOMPARE(book.records.last()[4], QStringLiteral("%1点").arg(expectedScore));
            QTest::mouseClick(control<QPushButton>(score, "Command2"), Qt::LeftButton);
            settle();
            QVERIFY(menu() != nullptr);
        };

        reviewOnce(100);
        // Right once: still kept, each answered right today.
        items = kept();
        QCOMPARE(items.size(), 3);
        for (const m6::review::Item& item : items)
            QCOMPARE(item.lastRight, ts().fixedNow.date());

        // The next day, right again: the review is empty and greyed.
        ts().fixedNow = ts().fixedNow.addDays(1);
        reviewOnce(100);
        QVERIFY(kept().isEmpty());
        QVERIFY(!reviewItem()->isEnabled());
        // Nothing went wrong on the way.
        QVERIFY(ts().messages.isEmpty());
    }

    // A review file that cannot be read is kept aside under a dated name, the
    // pupil is told, and the drill goes on and keeps what it misses.
    void damagedFileKeptAside() {
        const QByteArray damaged = QByteArrayLiteral("not a review at all\r\n\x01\x02");
        {
            QFile f(reviewPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        QVERIFY(!reviewItem()->isEnabled());
        queueFiveHundredthsOfAMetre();
        startFromMenu(11);
        QWidget* metric = shown_window(m6::screens::frmmetoru);
        QVERIFY(metric != nullptr);
        control<QLineEdit>(metric, "txtkotae")->setText(QStringLiteral("50"));
        check(metric, false);
        ts().fireTimers();
        QCOMPARE(ts().messages.size(), 1);
        QVERIFY2(ts().lastMessage().contains(QStringLiteral("別にのこしました")),
                 qPrintable(ts().lastMessage()));
        // The drill went on to its next problem.
        QCOMPARE(control<QLabel>(metric, "lblmon")->text(), QStringLiteral("第 2 問"));
        QCOMPARE(kept().size(), 1);
        QCOMPARE(kept()[0].answer, QStringList{QStringLiteral("50")});
        // The damaged bytes are kept whole beside it, in a file of their own.
        QStringList copies;
        for (const QString& name : QDir(env.dataDir()).entryList(QDir::Files))
            if (name.startsWith(QStringLiteral("s6はなこ")) &&
                name != QFileInfo(reviewPath()).fileName() &&
                !name.endsWith(QStringLiteral(".dat")))
                copies << name;
        QCOMPARE(copies.size(), 1);
        QFile copy(QDir(env.dataDir()).filePath(copies[0]));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), damaged);
        // Said once: the next wrong answer finds the file sound again.
        control<QLineEdit>(metric, "txtkotae")->setText(QStringLiteral("0"));
        check(metric, false);
        ts().fireTimers();
        QCOMPARE(ts().messages.size(), 1);
    }

    // Kept problems that can no longer be asked (a topic without problems,
    // a topic that is not there, a problem its drill cannot make, a problem
    // set that is gone) are left out of the review and dropped from the file.
    void unusableProblemsSkippedAndDropped() {
        // The program's own resources, but without the problem set of topic 3.
        resources = std::make_unique<QTemporaryDir>();
        const QDir source(QStringLiteral(M6_SOURCE_DATA_DIR));
        QDir target(resources->path());
        for (const QString& entry : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("problems"))
                QVERIFY(QFile::link(source.filePath(entry), target.filePath(entry)));
        QVERIFY(target.mkdir(QStringLiteral("problems")));
        for (const QString& file :
             QDir(source.filePath(QStringLiteral("problems"))).entryList(QDir::Files))
            if (file != QLatin1String("mon13"))
                QVERIFY(QFile::link(source.filePath(QStringLiteral("problems/") + file),
                                    target.filePath(QStringLiteral("problems/") + file)));
        m6::paths::setResourceDir(resources->path());

        const auto firstLine = [&](const QString& file) {
            QFile f(source.filePath(QStringLiteral("problems/") + file));
            return f.open(QIODevice::ReadOnly)
                       ? QString::fromLatin1(f.readLine())
                             .remove(QRegularExpression(QStringLiteral("[\\r\\n]+$")))
                       : QString();
        };
        const QString usable = firstLine(QStringLiteral("mon15")); // topic 7
        const QDate day = ts().fixedNow.date();
        const auto item = [&](int topic, const QString& problem) {
            m6::review::Item i;
            i.topic = topic;
            i.problem = problem;
            i.answer = QStringList{QStringLiteral("1")};
            i.missed = day;
            return i;
        };
        QVERIFY(m6::review::write_review_file(
            reviewPath(),
            {item(3, firstLine(QStringLiteral("mon13"))), item(16, QStringLiteral("1 1 1")),
             item(7, usable), item(12, QStringLiteral("9 9 9")), item(99, usable)}));

        QVERIFY(reviewItem()->isEnabled());
        reviewItem()->trigger();
        settle();
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        QCOMPARE(d->current_line(), usable);
        writeRight(d);
        check(d, true);
        // A review of one problem: one right is full marks.
        QWidget* score = shown_window(m6::screens::frmtokuten);
        QVERIFY(score != nullptr);
        QCOMPARE(control<QLabel>(score, "Label2")->text(), QStringLiteral("100"));
        const QList<m6::review::Item> left = kept();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].problem, usable);
        QCOMPARE(left[0].rightDays, 1);
        QVERIFY(ts().messages.isEmpty());

        // Once more: a new review of what is still kept.
        QTest::mouseClick(control<QPushButton>(score, "Command1"), Qt::LeftButton);
        settle();
        d = fractionDrill();
        QVERIFY(d != nullptr);
        QCOMPARE(d->current_line(), usable);
        QCOMPARE(control<QLabel>(d, "lblmondaisu")->text(), QStringLiteral("第1問"));
    }

    // The unscored second try counts for nothing, but a wrong answer there
    // is a missed problem all the same, and gets its line.
    void secondTryMissesAreKept() {
        startFromMenu(6);
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        const QString first = d->current_line();
        writeRight(d);
        check(d, true);
        m6test::key_at_focus(d, Qt::Key_F3);
        QVERIFY(d->naosi_flag());
        QCOMPARE(d->current_line(), first);
        const m6::fractions::Fields f = m6::fractions::read_fields(first);
        const int num = f[2] * f[5], den = f[1] * f[4], g = std::gcd(num, den);
        writeFraction(d, QString(), QString::number(den / g), QString::number(num / g));
        const Seen seen = check(d, true);
        QVERIFY(seen.line);
        QCOMPARE(seen.text, kNoFlip);
        QCOMPARE(PASS::seikaisu, 1); // still the one scored right answer
        const QList<m6::review::Item> items = kept();
        QCOMPARE(items.size(), 1);
        QVERIFY(m6::fractions::read_fields(items[0].problem) == f);
        QCOMPARE(items[0].method, QStringLiteral("no_flip"));
    }

    // A review file that cannot be written is told once; the drill goes on.
    void unwritableReviewTold() {
        QVERIFY(QDir().mkpath(reviewPath())); // a folder where the file would be
        startFromMenu(6);
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        for (int i = 0; i < 2; ++i) {
            writeFraction(d, QStringLiteral("99"), QString(), QString());
            QVERIFY(check(d, true).mark);
            ts().fireTimers();
        }
        QCOMPARE(ts().messages.size(), 1);
        QVERIFY2(ts().lastMessage().contains(QStringLiteral("記録できませんでした")),
                 qPrintable(ts().lastMessage()));
        QCOMPARE(d->mondai_bangou(), 2);
        QVERIFY(QFileInfo(reviewPath()).isDir());
    }

    // With nothing left to ask, the review says so and the menu stays.
    void nothingToReview() {
        QVERIFY(!reviewItem()->isEnabled());
        QVERIFY(!m6::Navigator::instance().run(m6::screens::fukusyu, menu()));
        QCOMPARE(ts().messages.size(), 1);
        QVERIFY(menu() != nullptr);
        QVERIFY(!QFile::exists(reviewPath()));
    }
};

QTEST_MAIN(TstReviewJourney)
#include "tst_review_journey.moc"
