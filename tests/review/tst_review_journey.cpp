// Learning from mistakes through the wired program, as a pupil meets it: the
// line on a likely mistake beside the mark, the missed problems kept, the
// review of them from the menu passing from screen to screen, and the review
// emptied by right answers on two days.

#include "app/wiring.h"
#include "drill/session.h"
#include "fractions/fractiondrill.h"
#include "fractions/problemset.h"
#include "learners/roster.h"
#include "results/kekkafile.h"
#include "review/reviewfile.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/topics.h"
#include "support/screens.h"
#include "support/testcoreseams.h"
#include "support/testenv.h"
#include "support/testmain.h"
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
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include <numeric>

using m6test::control;
using m6test::settle;
using m6test::shown_window;

using m6test::draw;

namespace {

const QString kNoFlip = QStringLiteral("÷分数は、わる数を逆数にしてかけます。");
const QString kWrongWayDown =
    QStringLiteral("大きい単位を小さい単位になおすと、数は大きくなります。");

// What a pupil saw while the mark was up.
struct Seen {
    bool mark = false;
    bool line = false;
    QString text;
};

} // namespace

class TstReviewJourney : public QObject {
    Q_OBJECT
    std::vector<std::unique_ptr<m6::drill::Drills>> drillRuns;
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

    // The boxes of the answer without turning the divisor over, in lowest
    // terms: the full result of that mistake.
    static void writeNoFlip(m6::FractionDrill* d) {
        const m6::fractions::Fields f = m6::fractions::read_fields(d->current_line());
        const int num = f[2] * f[5], den = f[1] * f[4], g = std::gcd(num, den);
        writeFraction(d, QString(), QString::number(den / g), QString::number(num / g));
    }
    // A problem line of a shipped problem set.
    static QString shippedLine(const QString& file, int index) {
        QFile f(QStringLiteral(M6_SOURCE_DATA_DIR "/problems/") + file);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        QString line;
        for (int i = 0; i <= index; ++i)
            line = QString::fromLatin1(f.readLine());
        return line.remove(QRegularExpression(QStringLiteral("[\\r\\n]+$")));
    }
    static QRect rectIn(QWidget* window, QWidget* w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }

private slots:
    void init() {
        env.reset();
        m6::paths::create_initial_files(env.dataDir());
        seams = std::make_unique<m6test::ScopedSeams>();
        // A fresh run's drills; those of earlier runs outlive their screens.
        drillRuns.push_back(std::make_unique<m6::drill::Drills>());
        m6::wire_program(*drillRuns.back());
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
        const auto reviewOnce = [&](int expectedScore, int expectedLeft) {
            QVERIFY(reviewItem()->isEnabled());
            reviewItem()->trigger();
            settle();
            QVERIFY(menu() == nullptr);
            QWidget* m = shown_window(m6::screens::frmmetoru);
            QVERIFY(m != nullptr);
            // Full-width, as the first problem of every drill.
            QCOMPARE(control<QLabel>(m, "lblmon")->text(), QStringLiteral("第 １ 問"));
            QCOMPARE(control<QLabel>(m, "lblnokori")->text(),
                     QStringLiteral("ふくしゅう　のこり 3 問"));
            QCOMPARE(control<QLabel>(m, "lblmondai")->text(), QStringLiteral("0.05 mは"));
            control<QLineEdit>(m, "txtkotae")->setText(QStringLiteral("5"));
            QVERIFY(!check(m, false).line);
            // Handed over to the fraction screen.
            QVERIFY(shown_window(m6::screens::frmmetoru) == nullptr);
            m6::FractionDrill* fd = fractionDrill();
            QVERIFY(fd != nullptr);
            QCOMPARE(control<QLabel>(fd, "lblmondaisu")->text(), QStringLiteral("第2問"));
            QCOMPARE(control<QLabel>(fd, "lblnokori")->text(),
                     QStringLiteral("ふくしゅう　のこり 2 問"));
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
            // The score screen says how many left the review today: none
            // the first day, all three the second.
            ts().fireTimers();
            QCOMPARE(control<QLabel>(score, "lblfukusyu")->text(),
                     expectedLeft == 0
                         ? QStringLiteral("きょう、ふくしゅうからはずれた問題は、まだありません。")
                         : QStringLiteral("きょう、%1 問がふくしゅうからはずれました。")
                               .arg(expectedLeft));
            QTest::mouseClick(control<QPushButton>(score, "Command2"), Qt::LeftButton);
            settle();
            QVERIFY(menu() != nullptr);
        };

        reviewOnce(100, 0);
        // Right once: still kept, each answered right today.
        items = kept();
        QCOMPARE(items.size(), 3);
        for (const m6::review::Item& item : items)
            QCOMPARE(item.lastRight, ts().fixedNow.date());

        // The next day, right again: the review is empty and greyed.
        ts().fixedNow = ts().fixedNow.addDays(1);
        reviewOnce(100, 3);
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

    // A line on a likely mistake stays with its worked step until the pupil
    // goes on (Enter, a click, the pad's key), with a hint that says so; a
    // wrong answer without a line goes on after the pause as before.
    void lineWaitsForThePupil() {
        ts().holdForPupil = true;
        startFromMenu(6); // 7. proper ÷ proper
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        const m6::fractions::Fields f = m6::fractions::read_fields(d->current_line());
        writeNoFlip(d);
        control<QPushButton>(d, "cmdtasikame")->click();
        QVERIFY(d->waiting_for_pupil());
        QCOMPARE(d->mondai_bangou(), 0);
        QWidget* panel = control(d, "pansindan");
        QVERIFY(panel->isVisible());
        QCOMPARE(control<QLabel>(d, "lblsindan")->text(), kNoFlip);
        QVERIFY(control(d, "lblbatu")->isVisible());
        QLabel* hint = control<QLabel>(d, "lbltugi");
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Enter でつぎへ"));
        // The step: the divisor's reciprocal, then the stored answer.
        const QString right = f[6] == 0 ? QStringLiteral("%1/%2").arg(f[8]).arg(f[7])
                                        : QStringLiteral("%1と%2/%3").arg(f[6]).arg(f[8]).arg(f[7]);
        QCOMPARE(control(d, "stepview")->accessibleName(),
                 QStringLiteral("%1/%2 ÷ %3/%4 ＝ %1/%2 × %4/%3 ＝ %5")
                     .arg(f[2])
                     .arg(f[1])
                     .arg(f[5])
                     .arg(f[4])
                     .arg(right));
        // Enter while it waits: the next problem, the line gone.
        m6test::key_at_focus(d, Qt::Key_Return);
        QVERIFY(!d->waiting_for_pupil());
        QCOMPARE(d->mondai_bangou(), 1);
        QVERIFY(!panel->isVisible());
        QVERIFY(ts().beeps == 0);

        // A click anywhere on the screen goes on as well.
        writeNoFlip(d);
        control<QPushButton>(d, "cmdtasikame")->click();
        QVERIFY(d->waiting_for_pupil());
        QTest::mouseClick(control(d, "lblmon(0)"), Qt::LeftButton);
        QVERIFY(!d->waiting_for_pupil());
        QCOMPARE(d->mondai_bangou(), 2);

        // The pad's key ("たしかめる").
        writeNoFlip(d);
        control<QPushButton>(d, "cmdtasikame")->click();
        QVERIFY(d->waiting_for_pupil());
        control<QPushButton>(d, "cmdtasikame")->click();
        QCOMPARE(d->mondai_bangou(), 3);
        QCOMPARE(ts().pupilWaits, 3);

        // No line: no wait.
        writeFraction(d, QStringLiteral("99"), QString(), QString());
        control<QPushButton>(d, "cmdtasikame")->click();
        QVERIFY(!d->waiting_for_pupil());
        QCOMPARE(d->mondai_bangou(), 4);
        QCOMPARE(ts().pupilWaits, 3);
    }

    void typedLineWaitsForThePupil() {
        ts().holdForPupil = true;
        queueFiveHundredthsOfAMetre();
        startFromMenu(11); // 12. length
        QWidget* metric = shown_window(m6::screens::frmmetoru);
        QVERIFY(metric != nullptr);
        control<QLineEdit>(metric, "txtkotae")->setText(QStringLiteral("0.0005"));
        control<QPushButton>(metric, "cmdtasikame")->click();
        QVERIFY(control(metric, "pansindan")->isVisible());
        QCOMPARE(control<QLabel>(metric, "lblsindan")->text(), kWrongWayDown);
        QVERIFY(control(metric, "lbltugi")->isVisible());
        QCOMPARE(control(metric, "stepview")->accessibleName(),
                 QStringLiteral("1m＝100cm だから 0.05m＝5cm"));
        QCOMPARE(control<QLabel>(metric, "lblmon")->text(), QStringLiteral("第 １ 問"));
        // A key of the pad goes on, and types nothing.
        control<QPushButton>(metric, "cmd1(3)")->click();
        QCOMPARE(control<QLabel>(metric, "lblmon")->text(), QStringLiteral("第 2 問"));
        QVERIFY(!control(metric, "pansindan")->isVisible());
        QCOMPARE(control<QLineEdit>(metric, "txtkotae")->text(), QString());
        QCOMPARE(ts().pupilWaits, 1);
    }

    // Where the line and its step go, they cover nothing the screen shows,
    // on every drill screen (the places scale with the screen as a whole).
    void remarkCoversNothing_data() {
        QTest::addColumn<int>("topic"); // menu index
        QTest::newRow("two-term fractions") << 0;
        QTest::newRow("two-term fractions, mixed") << 7;
        QTest::newRow("three-term fractions") << 9;
        QTest::newRow("ratio") << 10;
        QTest::newRow("metric") << 13;
    }
    void remarkCoversNothing() {
        QFETCH(int, topic);
        m6test::close_all_windows();
        PASS::bangou = static_cast<qint16>(topic);
        PASS::kaisi = true;
        QWidget* w = m6::start_topic();
        QVERIFY(w != nullptr);
        if (qobject_cast<m6::FractionDrill*>(w) != nullptr)
            ts().fireTimers(); // the opening picture gone
        settle();
        QWidget* panel = control(w, "pansindan");
        const QRect pr = rectIn(w, panel);
        QVERIFY(!pr.isEmpty());
        // Every control the screen shows now or after an answer, bar the
        // lines on writing the answer that it takes the place of.
        const QStringList replaced = {QStringLiteral("lblhinto1"), QStringLiteral("lblhinto2")};
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c == panel || panel->isAncestorOf(c) || c->isWindow() ||
                replaced.contains(c->objectName()))
                continue;
            const QString name = c->objectName();
            const bool shownLater =
                name.startsWith(QStringLiteral("lblten")) || name == QLatin1String("lblbatu") ||
                name == QLatin1String("lbltokuten") || name == QLatin1String("lblnokori");
            if (!c->isVisible() && !shownLater)
                continue;
            // Containers are looked into, not at.
            if (!c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() &&
                !name.startsWith(QStringLiteral("lbl")))
                continue;
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
                continue;
            QVERIFY2(!rectIn(w, c).intersects(pr), qPrintable(name));
        }
    }

    // A kept problem answered right only through the second try (F3) stays
    // in the review as it was: the try was just shown the problem answered.
    void secondTryRightIsNoRightDay() {
        const QString first = shippedLine(QStringLiteral("mon15"), 0);
        const QString second = shippedLine(QStringLiteral("mon15"), 1);
        const auto item = [&](const QString& problem) {
            m6::review::Item i;
            i.topic = 7;
            i.problem = problem;
            i.answer = QStringList{QStringLiteral("1")};
            i.missed = ts().fixedNow.date().addDays(-3);
            return i;
        };
        QVERIFY(m6::review::write_review_file(reviewPath(), {item(first), item(second)}));
        reviewItem()->trigger();
        settle();
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        QCOMPARE(d->current_line(), first);
        writeFraction(d, QStringLiteral("99"), QString(), QString());
        check(d, true);
        m6test::key_at_focus(d, Qt::Key_F3);
        QVERIFY(d->naosi_flag());
        QCOMPARE(d->current_line(), first);
        writeRight(d);
        check(d, true);
        QCOMPARE(d->current_line(), second);
        writeRight(d);
        check(d, true);
        ts().fireTimers();
        const QList<m6::review::Item> items = kept();
        QCOMPARE(items.size(), 2);
        for (const m6::review::Item& i : items) {
            if (i.problem == first) {
                QCOMPARE(i.rightDays, 0);
                QCOMPARE(i.answer, QStringList({QStringLiteral("99"), QString(), QString()}));
            } else {
                QCOMPARE(i.rightDays, 1);
            }
        }
    }

    // After the learner changes, F3 does not bring back the learner before's
    // problem: it says so, and works again on the new learner's own one.
    void secondTryAfterHandOver() {
        startFromMenu(6);
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        const QString first = d->current_line();
        writeRight(d);
        check(d, true);
        PASS::namae = QStringLiteral("たろう");
        const QString secondLine = d->current_line();
        m6test::key_at_focus(d, Qt::Key_F3);
        QVERIFY(!d->naosi_flag());
        QCOMPARE(d->current_line(), secondLine);
        QCOMPARE(ts().messages.size(), 1);
        QVERIFY2(ts().lastMessage().contains(QStringLiteral("前の人")),
                 qPrintable(ts().lastMessage()));
        writeRight(d);
        check(d, true);
        m6test::key_at_focus(d, Qt::Key_F3);
        QVERIFY(d->naosi_flag());
        QCOMPARE(d->current_line(), secondLine);
        QVERIFY(first != secondLine);
    }

    // "まちがえた問題を見る": what is kept for the learner in use, newest
    // first, as the pupil met it.
    void keptProblemsListed() {
        m6::review::Item metric;
        metric.topic = 12;
        metric.problem = QStringLiteral("0 0 5"); // 0.05 m in cm
        metric.answer = QStringList{QStringLiteral("0.0005")};
        metric.method = QStringLiteral("metric_wrong_way_down");
        metric.missed = QDate(2026, 12, 3);
        metric.rightDays = 1;
        metric.lastRight = QDate(2026, 12, 4);
        m6::review::Item fraction;
        fraction.topic = 7;
        fraction.problem = QStringLiteral(" 0  5  2  0  4  3  0 15  8  0  0"); // 2/5 ÷ 3/4
        fraction.answer = QStringList{QString(), QStringLiteral("10"), QStringLiteral("3")};
        fraction.method = QStringLiteral("no_flip");
        fraction.missed = QDate(2026, 12, 11);
        QVERIFY(m6::review::write_review_file(reviewPath(), {metric, fraction}));

        emit control<QMenu>(menu(), "mnufile")->aboutToShow();
        QAction* item = control<QAction>(menu(), "mnumiru");
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("まちがえた問題を見る"));
        item->trigger();
        QVERIFY(!ts().modals.isEmpty());
        QWidget* window = ts().modals.last();
        QCOMPARE(window->windowTitle(), QStringLiteral("まちがえた問題を見る"));
        auto* grid = control<QTableWidget>(window, "grdmondai");
        QCOMPARE(grid->rowCount(), 2);
        const auto row = [grid](int r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << grid->item(r, c)->text();
            return cells;
        };
        QCOMPARE(row(0), (QStringList{m6::topic_numbered(7)->shortTitle,
                                      QStringLiteral("2/5 ÷ 3/4"), QStringLiteral("3/10"), kNoFlip,
                                      QStringLiteral("12月11日"), QStringLiteral("あと２日")}));
        QCOMPARE(row(1),
                 (QStringList{m6::topic_numbered(12)->shortTitle, QStringLiteral("0.05 mは　□cm"),
                              QStringLiteral("0.0005cm"), kWrongWayDown, QStringLiteral("12月3日"),
                              QStringLiteral("あと１日")}));
        QTest::mouseClick(control<QPushButton>(window, "cmdtojiru"), Qt::LeftButton);
        settle();
        QVERIFY(ts().modals.last().isNull() || !ts().modals.last()->isVisible());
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

M6_TEST_MAIN(TstReviewJourney)
#include "tst_review_journey.moc"
