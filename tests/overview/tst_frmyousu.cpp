// The window "クラスのようす" driven through its controls: the table and its
// colours, sorting, the chart chosen from the table, export, adding a folder,
// and opening it from the results book and the topic menu. No book changes.

#include "app/wiring.h"
#include "drill/session.h"
#include "overview/frmyousu.h"
#include "overview/pdfreport.h"
#include "overview_fixture.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/topics.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"

#include "diagnosis/diagnosis.h"
#include "overview/folderstore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace m6::overview;
using m6test::control;

namespace {
// Reads display text in the model's current row order, so after a sort it returns the sorted
// order.
QStringList column(QAbstractItemModel* m, int c) {
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// Matches on column 0 text. It returns -1 when the learner is missing, which makes the following
// index() invalid instead of failing here.
int rowOf(QAbstractItemModel* m, const QString& learner) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == learner)
            return r;
    return -1;
}

// Clicks the centre of the cell's visual rectangle, so the cell must be scrolled into view.
void clickCell(QTableView* view, int row, int col) {
    const QRect rect = view->visualRect(view->model()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks the middle of the section in header viewport coordinates, which stays correct when the
// header is scrolled.
void clickHeader(QTableView* view, int col) {
    QHeaderView* h = view->horizontalHeader();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
}

// The line a diagnosis method gives the pupil, found by id. An unknown id gives an empty string.
QString pupilLine(const QString& id) {
    for (const m6::diagnosis::Method& m : m6::diagnosis::methods())
        if (m.id == id)
            return m.line;
    return QString();
}

void press(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(to, Qt::Key(key), mods);
}

// Line names in the chart's order, which is the order the tests compare.
QStringList lineNames(const ChartData& d) {
    QStringList out;
    for (const ChartLine& l : d.lines)
        out << l.name;
    return out;
}
// The columns after the topics', by their place among themselves.
int reviewColumn() {
    // Column 0 holds names and columns 1 to topic_span() hold topics, so reviews, kept problems
    // and mistakes sit 1, 2 and 3 past the last topic.
    return 1 + topic_span();
}
int keptColumn() {
    return 2 + topic_span();
}
int mistakesColumn() {
    return 3 + topic_span();
}

} // namespace

// Most tests build ClassFolders in a temporary directory, open Frmyousu on folder paths and
// compare checksums before and after to show the books were only read. ScopedSeams answers file
// dialogs from chosenPaths and records the messages shown.
class TstFrmyousu : public QObject {
    Q_OBJECT
    m6test::TestEnv env_;
    // What the drills share, for the test that wires the whole program.
    m6::drill::Drills drills_;

private slots:
    // A column a topic of the menu.
    void initTestCase() {
        // Topics are registered once for the whole case, because the column layout depends on
        // topic_span().
        m6::test::register_every_topic();
        QVERIFY(topic_span() > 0);
    }
    void init() { env_.reset(); }
    void cleanup() { m6test::close_all_windows(); }

    void tableShowsFiguresColoursAndProblems() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        const auto before = m6test::checksums(f.root.path());
        // Folder A is listed before B.
        Frmyousu w({f.a, f.b});
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        QAbstractItemModel* m = view->model();
        // みんなで学習, あおい, けい (typed into B's shared book), こわれ, はると,
        // ゆうと, and the class's row.
        QCOMPARE(m->rowCount(), 7);
        // The learner, the topics, the reviews done, the problems kept, the
        // mistakes.
        QCOMPARE(m->columnCount(), 1 + topic_span() + 3);
        // The shared book's row comes first and the class row last. けい's row comes from B's shared
        // book and carries the shared-book label in parentheses.
        QCOMPARE(column(m, 0), (QStringList{"みんなで学習", "あおい", "けい（みんなで学習）",
                                            "こわれ", "はると", "ゆうと", "クラスの平均"}));
        // Column 11 is topic 11, since column 0 holds names. ゆうと is on the roster but has no book.
        QCOMPARE(m->index(rowOf(m, QStringLiteral("ゆうと")), 11).data().toString(),
                 QStringLiteral("まだ"));
        const int aoi = rowOf(m, QStringLiteral("あおい"));
        // あおい's topic-11 records are A's 12/01 60 and 12/03 80, and B's 12/02 90 and 11/30 50.
        // That gives latest 80 (12/03), best 90 and 4 attempts, shown as "80/90" over the count.
        QCOMPARE(m->index(aoi, 11).data().toString(), QStringLiteral("80/90\n4回"));
        QCOMPARE(m->index(aoi, 11).data(Qt::BackgroundRole).value<QBrush>().color(),
                 band_colour(Band::High));
        // はると has a book but no roster line and still gets a row.
        const int haruto = rowOf(m, QStringLiteral("はると"));
        QCOMPARE(m->index(haruto, 11).data(Qt::BackgroundRole).value<QBrush>().color(),
                 band_colour(Band::Low));
        QCOMPARE(m->index(0, 11).data(Qt::BackgroundRole).value<QBrush>().color(),
                 band_colour(Band::Middle)); // みんなで学習: 70
        QVERIFY(
            m->headerData(11, Qt::Horizontal).toString().contains(QStringLiteral("比を簡単に")));

        // The problems label names both the damaged book (declares 3 records, holds 1) and the
        // book whose name is refused.
        auto* problems = control<QLabel>(&w, QStringLiteral("lblmondai"));
        QVERIFY(problems->isVisible());
        QVERIFY(problems->text().contains(QStringLiteral("s6こわれ.dat")));
        QVERIFY(problems->text().contains(QStringLiteral("s6a,b.dat")));
        // B's path appears in native separators, even though its name holds a comma and quotes.
        QVERIFY(control<QLabel>(&w, QStringLiteral("lblfolder"))
                    ->text()
                    .contains(QDir::toNativeSeparators(f.b)));
        // Building the table must leave every file in both folders byte for byte the same.
        QCOMPARE(m6test::checksums(f.root.path()), before);
    }

    void mistakesColumnShowsEachLine() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        // Four kept problems: no_flip twice, left_to_right once and one with an empty method id.
        m6test::writeRaw(f.a + QStringLiteral("/s6あおい.fukusyu"),
                         m6test::reviewFile({"left_to_right", "no_flip", "", "no_flip"}));
        Frmyousu w({f.a});
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        QAbstractItemModel* m = view->model();
        // Here no_flip (2) comes before left_to_right (1). The problem with no method adds no line
        // but still counts as kept.
        QCOMPARE(m->headerData(mistakesColumn(), Qt::Horizontal).toString(),
                 QStringLiteral("よくあるまちがい"));
        // In the words the pupil read after the miss.
        QCOMPARE(m->index(rowOf(m, QStringLiteral("あおい")), mistakesColumn()).data().toString(),
                 pupilLine("no_flip") + QStringLiteral(" 2\n") + pupilLine("left_to_right") +
                     QStringLiteral(" 1"));
        QCOMPARE(m->index(rowOf(m, QStringLiteral("あおい")), keptColumn()).data().toString(),
                 QStringLiteral("4問")); // four problems kept, one without a method
        // はると has no review file, and the class row has no mistakes text.
        QCOMPARE(m->index(rowOf(m, QStringLiteral("はると")), mistakesColumn()).data().toString(),
                 QString());
        QCOMPARE(
            m->index(rowOf(m, QStringLiteral("クラスの平均")), mistakesColumn()).data().toString(),
            QString());
    }

    void sortingKeepsTheClassRowLast() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        Frmyousu w({f.a, f.b});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        // The two header clicks on topic 11 give opposite orders.
        clickHeader(view, 11);
        const QStringList first = column(view->model(), 0);
        clickHeader(view, 11);
        const QStringList second = column(view->model(), 0);
        // One click is ascending, the next descending (by topic 11's latest).
        const QStringList ascending =
            first.indexOf(QStringLiteral("はると")) < first.indexOf(QStringLiteral("あおい"))
                ? first
                : second;
        // Which click gave which order is not assumed. The list with はると (latest 50) ahead of あおい
        // (latest 80) is taken as ascending.
        const QStringList descending = ascending == first ? second : first;
        // Descending puts あおい 80, みんなで学習 70 and はると 50 first. Ascending has them at positions 3 to
        // 5, after the three rows with no topic-11 result (けい, こわれ, ゆうと).
        QCOMPARE(descending.mid(0, 3),
                 (QStringList{QStringLiteral("あおい"), QStringLiteral("みんなで学習"),
                              QStringLiteral("はると")}));
        QCOMPARE(ascending.mid(3, 3),
                 (QStringList{QStringLiteral("はると"), QStringLiteral("みんなで学習"),
                              QStringLiteral("あおい")}));
        // The class row stays last in both directions.
        QCOMPARE(first.last(), QStringLiteral("クラスの平均"));
        QCOMPARE(second.last(), QStringLiteral("クラスの平均"));
    }

    void chartFollowsTheTable() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        Frmyousu w({f.a, f.b});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.hasChart()); // the module beside the program was loaded
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("chtsinpo")) != nullptr);
        // At first the whole class: a line a topic.
        QCOMPARE(lineNames(w.chartShown()),
                 (QStringList{"1.真分数×整数", "11.比を簡単に", "12.長さ"}));

        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        auto* choice = control<QComboBox>(&w, QStringLiteral("cbogurafu"));
        // Clicking a name cell switches the chart choice to that learner.
        clickCell(view, rowOf(view->model(), QStringLiteral("あおい")), 0);
        QCOMPARE(choice->currentText(), QStringLiteral("学習者: あおい"));
        // Beside the learner's lines, the class mean.
        QCOMPARE(lineNames(w.chartShown()),
                 (QStringList{"1.真分数×整数", "11.比を簡単に", "クラスの平均"}));

        // みんなで学習 (40) and こわれ (90) have dated topic-12 records. けい's only topic-12 record is dated
        // 2026/12/, so it gives no line and is counted as one undated record below.
        clickCell(view, 0, 12); // a cell of topic 12: a line a learner
        QCOMPARE(lineNames(w.chartShown()),
                 (QStringList{"みんなで学習", "こわれ", "クラスの平均"}));
        // The legend lists every line, whole.
        auto* legend = control<QListWidget>(&w, QStringLiteral("lstbanrei"));
        QCOMPARE(legend->count(), 3);
        QCOMPARE(legend->item(2)->text(), QStringLiteral("クラスの平均"));
        // The chart widget must carry an accessible name.
        QVERIFY(!control<QWidget>(&w, QStringLiteral("chtsinpo"))->accessibleName().isEmpty());
        QCOMPARE(w.chartShown().undated, 1);

        // Index 0 returns to the whole-class chart, with three lines again.
        choice->setCurrentIndex(0);
        QCOMPARE(w.chartShown().lines.size(), 3);
    }

    void exportsAndRefusesTheBooks() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        const auto before = m6test::checksums(f.root.path());
        QTemporaryDir out;
        Frmyousu w({f.a, f.b});
        w.show();
        const QString csv = out.filePath(QStringLiteral("c.csv"));
        // The next save dialog answers with this path.
        seams->chosenPaths << csv;
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdcsv")), Qt::LeftButton);
        QFile c(csv);
        QVERIFY(c.open(QIODevice::ReadOnly));
        bool wellFormed = false;
        // The first three bytes are dropped (the size of a UTF-8 byte-order mark) before parsing.
        // The 14 records are one header plus 13 data rows: A's shared 3, あおい 3, はると 2, こわれ 1, B's
        // あおい 2 and B's shared 2.
        QCOMPARE(m6test::readCsv(QString::fromUtf8(c.readAll().mid(3)), &wellFormed).size(), 14);
        QVERIFY(wellFormed);
        QVERIFY(seams->lastMessage().startsWith(QStringLiteral("書き出しました。")));

        const QString pdf = out.filePath(QStringLiteral("c.pdf"));
        seams->chosenPaths << pdf;
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdpdf")), Qt::LeftButton);
        QFile p(pdf);
        QVERIFY(p.open(QIODevice::ReadOnly));
        QVERIFY(p.readAll().startsWith("%PDF-"));

        // A book's own name is refused, and the book stays as it was; so is
        // any other name inside a data folder, saying which folder.
        for (const QString& inside :
             {f.a + QStringLiteral("/s6seiseki.dat"), f.b + QStringLiteral("/クラス.csv"),
              f.a + QStringLiteral("/mizumo6.lock")}) {
            // Each path lies inside a data folder: an existing book, a new csv in B and a lock
            // name in A. Each must be refused with a message naming the folder and the full path.
            // Afterwards only the existing .dat file is present.
            seams->chosenPaths << inside;
            QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdcsv")), Qt::LeftButton);
            QVERIFY2(seams->lastMessage().contains(QStringLiteral("成績のフォルダ")) &&
                         seams->lastMessage().contains(QDir::toNativeSeparators(inside)),
                     qPrintable(seams->lastMessage()));
            QVERIFY(!QFileInfo::exists(inside) || inside.endsWith(QStringLiteral(".dat")));
        }
        // A cancelled dialog writes nothing and says nothing.
        const qsizetype told = seams->messages.size();
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdpdf")), Qt::LeftButton);
        QCOMPARE(seams->messages.size(), told);
        QCOMPARE(m6test::checksums(f.root.path()), before);
        // Only the two exports were written to the output folder.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"c.csv", "c.pdf"}));
    }

    void addsAFolder() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        // The default constructor reads the program's data folder, set here to A.
        m6::paths::setDataDir(f.a);
        Frmyousu w; // the program's data folder
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        const int aoi = rowOf(view->model(), QStringLiteral("あおい"));
        // With A alone, あおい has 60 and 80 for topic 11, so latest 80, best 80 and 2 attempts.
        QCOMPARE(view->model()->index(aoi, 11).data().toString(), QStringLiteral("80/80\n2回"));
        seams->chosenPaths << f.b;
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdfolder")), Qt::LeftButton);
        // Adding B appends it after A and rebuilds the table: 80/90 and 4 attempts, as at 673.
        QCOMPARE(w.gathered().folders, (QStringList{f.a, f.b}));
        QCOMPARE(view->model()
                     ->index(rowOf(view->model(), QStringLiteral("あおい")), 11)
                     .data()
                     .toString(),
                 QStringLiteral("80/90\n4回"));
    }

    // Tab and Shift+Tab leave the table; Enter presses the focused button;
    // Escape closes.
    void keyboardLeavesTheTableAndCloses_data() {
        // 0 presses Return on the close button and 1 presses Escape.
        QTest::addColumn<int>("how"); // 0 Enter on とじる, 1 Escape
        QTest::newRow("Enter on とじる") << 0;
        QTest::newRow("Escape") << 1;
    }
    void keyboardLeavesTheTableAndCloses() {
        QFETCH(int, how);
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        // On the heap behind a QPointer, because closing deletes the window and the test must see
        // it gone.
        QPointer<Frmyousu> w = new Frmyousu({f.a, f.b});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        auto* view = control<QTableView>(w, QStringLiteral("tblkurasu"));
        view->setFocus();
        // Setting a current cell shows that Tab leaves the table instead of moving to the next
        // cell.
        view->setCurrentIndex(view->model()->index(1, 3));
        QVERIFY(view->hasFocus());
        press(view, Qt::Key_Tab);
        QVERIFY(!view->hasFocus());
        QVERIFY(QApplication::focusWidget() != nullptr);
        view->setFocus();
        press(view, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!view->hasFocus());

        auto* tojiru = control<QPushButton>(w, QStringLiteral("cmdtojiru"));
        tojiru->setFocus();
        QVERIFY(tojiru->hasFocus());
        press(tojiru, how == 0 ? Qt::Key_Return : Qt::Key_Escape);
        // Delivering the pending deletes lets the QPointer go null when closing destroyed the
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    // Enter on a name or a topic's cell chooses its chart; Ctrl+Enter sorts
    // by the column, the other way round the second time.
    void keyboardChoosesChartsAndSorts() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        Frmyousu w({f.a, f.b});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        auto* choice = control<QComboBox>(&w, QStringLiteral("cbogurafu"));
        view->setFocus();
        view->setCurrentIndex(view->model()->index(rowOf(view->model(), "はると"), 0));
        // Return on a name cell picks that learner's chart.
        press(view, Qt::Key_Return);
        QCOMPARE(choice->currentText(), QStringLiteral("学習者: はると"));
        // Column 12 is topic 12, whose title is at index 11 of topic_titles(), since that list
        // starts with topic 1.
        view->setCurrentIndex(view->model()->index(0, 12));
        press(view, Qt::Key_Enter);
        QCOMPARE(w.chartShown().title, m6::topic_titles().at(11));

        view->setCurrentIndex(view->model()->index(0, 11));
        // Ctrl+Return sorts by the current cell's column and moves the header's sort indicator
        // there.
        press(view, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 11);
        const QStringList first = column(view->model(), 0);
        press(view, Qt::Key_Return, Qt::ControlModifier);
        const QStringList second = column(view->model(), 0);
        // A second Ctrl+Return reverses the order.
        QVERIFY(first != second);
        // Descending by topic 11's latest: あおい 80 first.
        QCOMPARE(
            (view->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder ? second : first)
                .first(),
            QStringLiteral("あおい"));
        // The class row stays last after the keyboard sort too.
        QCOMPARE(second.last(), QStringLiteral("クラスの平均"));
    }

    // The period keeps the table, the chart and the exports to its days.
    void periodRestrictsEverything() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        QTemporaryDir out;
        Frmyousu w({f.a, f.b});
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        QAbstractItemModel* m = view->model();
        const int aoi = rowOf(m, QStringLiteral("あおい"));
        QCOMPARE(m->index(aoi, 11).data().toString(), QStringLiteral("80/90\n4回"));
        // Setting the dates alone changes nothing. The period applies once the checkbox is on.
        control<QDateEdit>(&w, QStringLiteral("datfrom"))->setDate(QDate(2026, 12, 1));
        control<QDateEdit>(&w, QStringLiteral("datto"))->setDate(QDate(2026, 12, 2));
        control<QCheckBox>(&w, QStringLiteral("chkkikan"))->setChecked(true);
        // 12/02 90 (B's book), then 12/01 60 (A's, made last).
        QCOMPARE(m->index(rowOf(m, QStringLiteral("あおい")), 11).data().toString(),
                 QStringLiteral("60/90\n2回"));
        // あおい's only topic-1 record is 12/03, outside the period.
        QCOMPARE(m->index(rowOf(m, QStringLiteral("あおい")), 1).data().toString(),
                 QStringLiteral("まだ")); // topic 1 was on 12/03
        // Picks the learner chart directly. Every point on every line must fall inside 12/01 to
        // 12/02.
        w.chooseChart({ChartSelection::Learner, QStringLiteral("あおい"), 0});
        for (const ChartLine& l : w.chartShown().lines)
            for (const ChartPoint& p : l.points)
                QVERIFY(p.when.date() >= QDate(2026, 12, 1) && p.when.date() <= QDate(2026, 12, 2));
        const QString csv = out.filePath(QStringLiteral("c.csv"));
        seams->chosenPaths << csv;
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdcsv")), Qt::LeftButton);
        QFile c(csv);
        QVERIFY(c.open(QIODevice::ReadOnly));
        // The shared book's 12/01 and 12/02, あおい's 12/01 and 12/02.
        QCOMPARE(m6test::readCsv(QString::fromUtf8(c.readAll().mid(3)), nullptr).size(), 1 + 4);
        // Turning the period off brings back the full figures from 920.
        control<QCheckBox>(&w, QStringLiteral("chkkikan"))->setChecked(false);
        QCOMPARE(m->index(rowOf(m, QStringLiteral("あおい")), 11).data().toString(),
                 QStringLiteral("80/90\n4回"));
    }

    // Scrolled sideways to the end, the names are still in view.
    void namesStayInViewSideways() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        Frmyousu w({f.a, f.b});
        // At 640 x 480 the table is wider than the window, so it scrolls sideways.
        w.resize(640, 480);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        // A separate table that keeps the names column while the main table scrolls.
        auto* names = control<QTableView>(&w, QStringLiteral("tblnamae"));
        QScrollBar* bar = view->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0); // the table is wider than the window
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const QModelIndex aoi = view->model()->index(rowOf(view->model(), "あおい"), 0);
        // Scrolled fully right, the main table's own name cell lies left of its viewport.
        QVERIFY(view->visualRect(aoi).right() < 0); // the table's own name cell scrolled away
        QVERIFY(names->isVisible());
        // The names table sits at the window's left edge, within 10 pixels.
        QVERIFY(names->geometry().left() >= 0 && names->geometry().left() < 10);
        // Its column is as wide as the main table's name column.
        QCOMPARE(names->columnWidth(0), view->columnWidth(0));
        const QRect cell = names->visualRect(aoi);
        QVERIFY(cell.left() >= 0 && cell.width() > 0);
        // An index from the main table's model reads あおい through the names table's model.
        QCOMPARE(names->model()->data(aoi).toString(), QStringLiteral("あおい"));
        // Rows line up with the table's, on the screen.
        QCOMPARE(names->horizontalHeader()->height(), view->horizontalHeader()->height());
        // Equal header heights and equal mapped row tops keep each name on the same screen row as
        // its cells.
        QCOMPARE(names->viewport()->mapTo(&w, QPoint(0, names->rowViewportPosition(aoi.row()))).y(),
                 view->viewport()->mapTo(&w, QPoint(0, view->rowViewportPosition(aoi.row()))).y());
    }

    // A folder added is read again next time; one taken off is not.
    void foldersRemembered() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        m6::paths::setDataDir(f.a);
        {
            Frmyousu w;
            seams->chosenPaths << f.b;
            QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdfolder")),
                              Qt::LeftButton);
        }
        // Only B is remembered; the data folder itself is never stored.
        QCOMPARE(remembered_folders(), QStringList{f.b});
        {
            Frmyousu w;
            QCOMPARE(w.gathered().folders, (QStringList{f.a, f.b}));
            auto* list = control<QComboBox>(&w, QStringLiteral("cbofolder"));
            // The list holds only folders that can be taken off, so it shows B alone.
            QCOMPARE(list->count(), 1); // the data folder itself cannot be taken off
            QCOMPARE(list->currentData().toString(), f.b);
            // Taking off the selected folder drops B from the gathered folders at once.
            QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdhazusu")),
                              Qt::LeftButton);
            QCOMPARE(w.gathered().folders, QStringList{f.a});
            // With nothing left to take off, the button is disabled.
            QVERIFY(!control<QPushButton>(&w, QStringLiteral("cmdhazusu"))->isEnabled());
        }
        Frmyousu again;
        QCOMPARE(again.gathered().folders, QStringList{f.a});
        // The remembered list is now empty, so a new window reads A alone.
        QCOMPARE(remembered_folders(), QStringList());
    }

    // The review columns sort by their counts: 2 before 10.
    void reviewCountsSortAsNumbers() {
        m6test::ScopedSeams seams;
        QTemporaryDir dir;
        const QString review = QStringLiteral("ふくしゅう");
        m6test::writeRaw(dir.filePath(QStringLiteral("s6siyou.dat")),
                         m6test::roster({QStringLiteral("たろう"), QStringLiteral("はな")}));
        // Ten records for たろう and two for はな under a topic title that is not a menu topic. It
        // becomes the review column's header.
        m6test::writeRaw(dir.filePath(QStringLiteral("s6たろう.dat")),
                         m6test::book(QStringLiteral("たろう"),
                                      QList<m6test::Rec>(10, {"26/12/01", review, "50点"})));
        m6test::writeRaw(dir.filePath(QStringLiteral("s6はな.dat")),
                         m6test::book(QStringLiteral("はな"),
                                      QList<m6test::Rec>(2, {"26/12/01", review, "50点"})));
        Frmyousu w({dir.path()});
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        QCOMPARE(view->model()->headerData(reviewColumn(), Qt::Horizontal).toString(), review);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, reviewColumn()));
        // Ascending must put はな (2) before たろう (10). Sorting the text "10回" against "2回" would
        // reverse them.
        press(view, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        const QStringList order = column(view->model(), 0);
        QVERIFY2(order.indexOf(QStringLiteral("はな")) < order.indexOf(QStringLiteral("たろう")),
                 qPrintable(order.join(' ')));
        QCOMPARE(view->model()
                     ->index(order.indexOf(QStringLiteral("たろう")), reviewColumn())
                     .data()
                     .toString(),
                 QStringLiteral("10回"));
    }

    // The 個人票 button: one page a pupil of the table.
    void sheetsFromTheWindow() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        const auto before = m6test::checksums(f.root.path());
        QTemporaryDir out;
        Frmyousu w({f.a, f.b});
        w.show();
        const QString pdf = out.filePath(QStringLiteral("k.pdf"));
        seams->chosenPaths << pdf;
        // The pdf is written to the path queued just above.
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdkojin")), Qt::LeftButton);
        QFile p(pdf);
        QVERIFY(p.open(QIODevice::ReadOnly));
        const QString bytes = QString::fromLatin1(p.readAll());
        // あおい, けい, こわれ, はると, ゆうと.
        QCOMPARE(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 5);
        QCOMPARE(m6test::checksums(f.root.path()), before);
    }

    void openedFromTheResultsBookAndTheMenu() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        m6::paths::setDataDir(f.a);
        const auto before = m6test::checksums(f.root.path());
        // Connects the screens to the shared drills, so the navigator can open the menu and the
        // results window.
        m6::wire_program(drills_);

        PASS::seiseki_siyou = false;
        QWidget* menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
        // With PASS::seiseki_siyou false, the menu's mnuyousu item is hidden.
        QVERIFY(!m6test::action(menu, QStringLiteral("mnuyousu"))->isVisible());
        menu->close();
        m6test::settle();

        PASS::seiseki_siyou = true;
        menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
        QAction* fromMenu = m6test::action(menu, QStringLiteral("mnuyousu"));
        QVERIFY(fromMenu->isVisible());
        fromMenu->trigger();
        QWidget* shown = m6test::shown_window(QStringLiteral("frmyousu"));
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->windowTitle(), QStringLiteral("クラスのようす"));
        // Opened from the menu, the overview is shown modally, as the seams record.
        QVERIFY(seams->modals.contains(shown));
        shown->close();
        m6test::settle();

        PASS::kaisi = false;
        // The results window is created directly, and its own mnuyousu item must also open the
        // overview.
        QWidget* book = m6::Navigator::instance().create(m6::screens::frmkekka);
        book->show();
        m6test::action(book, QStringLiteral("mnuyousu"))->trigger();
        QVERIFY(m6test::shown_window(QStringLiteral("frmyousu")) != nullptr);
        m6test::close_all_windows();
        // Looking changed nothing (the books opened were only read).
        QCOMPARE(m6test::checksums(f.root.path()), before);
    }
};

// The standard test main runs TstFrmyousu.
M6_TEST_MAIN(TstFrmyousu)
#include "tst_frmyousu.moc"
