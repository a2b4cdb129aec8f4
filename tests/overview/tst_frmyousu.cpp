// The window "クラスのようす" driven through its controls: the table and its
// colours, sorting, the chart chosen from the table, export, adding a folder,
// and opening it from the results book and the topic menu. No book changes.

#include "app/wiring.h"
#include "overview/frmyousu.h"
#include "overview/pdfreport.h"
#include "overview_fixture.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testseams.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace m6::overview;
using m6test::control;

namespace {
QStringList column(QAbstractItemModel* m, int c) {
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

int rowOf(QAbstractItemModel* m, const QString& learner) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == learner)
            return r;
    return -1;
}

void clickCell(QTableView* view, int row, int col) {
    const QRect rect = view->visualRect(view->model()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

void clickHeader(QTableView* view, int col) {
    QHeaderView* h = view->horizontalHeader();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
}

QStringList lineNames(const ChartData& d) {
    QStringList out;
    for (const ChartLine& l : d.lines)
        out << l.name;
    return out;
}
} // namespace

class TstFrmyousu : public QObject {
    Q_OBJECT
    m6test::TestEnv env_;

private slots:
    void init() { env_.reset(); }
    void cleanup() { m6test::close_all_windows(); }

    void tableShowsFiguresColoursAndProblems() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        const auto before = m6test::checksums(f.root.path());
        Frmyousu w({f.a, f.b});
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        QAbstractItemModel* m = view->model();
        QCOMPARE(m->rowCount(), 6);
        QCOMPARE(m->columnCount(), 1 + 16 + 1); // the learner, the topics, the mistakes
        QCOMPARE(m->index(5, 0).data().toString(), QStringLiteral("クラスの平均"));
        const int aoi = rowOf(m, QStringLiteral("あおい"));
        QCOMPARE(m->index(aoi, 11).data().toString(), QStringLiteral("80/90\n4回"));
        QCOMPARE(m->index(aoi, 11).data(Qt::BackgroundRole).value<QBrush>().color(),
                 band_colour(Band::High));
        const int haruto = rowOf(m, QStringLiteral("はると"));
        QCOMPARE(m->index(haruto, 11).data(Qt::BackgroundRole).value<QBrush>().color(),
                 band_colour(Band::Low));
        QCOMPARE(m->index(0, 11).data(Qt::BackgroundRole).value<QBrush>().color(),
                 band_colour(Band::Middle)); // みんなで学習: 70
        QVERIFY(
            m->headerData(11, Qt::Horizontal).toString().contains(QStringLiteral("比を簡単に")));

        auto* problems = control<QLabel>(&w, QStringLiteral("lblmondai"));
        QVERIFY(problems->isVisible());
        QVERIFY(problems->text().contains(QStringLiteral("s6こわれ.dat")));
        QVERIFY(problems->text().contains(QStringLiteral("s6a,b.dat")));
        QVERIFY(control<QLabel>(&w, QStringLiteral("lblfolder"))
                    ->text()
                    .contains(QDir::toNativeSeparators(f.b)));
        QCOMPARE(m6test::checksums(f.root.path()), before);
    }

    void mistakesColumnShowsEachLine() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        m6test::writeRaw(f.a + QStringLiteral("/s6あおい.fukusyu"),
                         m6test::reviewFile({"left_to_right", "no_flip", "", "no_flip"}));
        Frmyousu w({f.a});
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        QAbstractItemModel* m = view->model();
        QCOMPARE(m->headerData(17, Qt::Horizontal).toString(), QStringLiteral("よくあるまちがい"));
        QCOMPARE(m->index(rowOf(m, QStringLiteral("あおい")), 17).data().toString(),
                 QStringLiteral("わる数を逆数にしない 2\n左から順に計算 1"));
        QCOMPARE(m->index(rowOf(m, QStringLiteral("はると")), 17).data().toString(), QString());
        QCOMPARE(m->index(rowOf(m, QStringLiteral("クラスの平均")), 17).data().toString(),
                 QString());
    }

    void sortingKeepsTheClassRowLast() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        Frmyousu w({f.a, f.b});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        clickHeader(view, 11);
        const QStringList first = column(view->model(), 0);
        clickHeader(view, 11);
        const QStringList second = column(view->model(), 0);
        // One click is ascending, the next descending (by topic 11's latest).
        const QStringList ascending =
            first.indexOf(QStringLiteral("はると")) < first.indexOf(QStringLiteral("あおい"))
                ? first
                : second;
        const QStringList descending = ascending == first ? second : first;
        QCOMPARE(descending.mid(0, 3),
                 (QStringList{QStringLiteral("あおい"), QStringLiteral("みんなで学習"),
                              QStringLiteral("はると")}));
        QCOMPARE(ascending.mid(2, 3),
                 (QStringList{QStringLiteral("はると"), QStringLiteral("みんなで学習"),
                              QStringLiteral("あおい")}));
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
        clickCell(view, rowOf(view->model(), QStringLiteral("あおい")), 0);
        QCOMPARE(choice->currentText(), QStringLiteral("学習者: あおい"));
        QCOMPARE(lineNames(w.chartShown()), (QStringList{"1.真分数×整数", "11.比を簡単に"}));

        clickCell(view, 0, 12); // a cell of topic 12: a line a learner
        QCOMPARE(lineNames(w.chartShown()), (QStringList{"みんなで学習", "こわれ"}));
        QCOMPARE(w.chartShown().undated, 1);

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
        seams->chosenPaths << csv;
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdcsv")), Qt::LeftButton);
        QFile c(csv);
        QVERIFY(c.open(QIODevice::ReadOnly));
        bool wellFormed = false;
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
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"c.csv", "c.pdf"}));
    }

    void addsAFolder() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        m6::paths::setDataDir(f.a);
        Frmyousu w; // the program's data folder
        w.show();
        auto* view = control<QTableView>(&w, QStringLiteral("tblkurasu"));
        const int aoi = rowOf(view->model(), QStringLiteral("あおい"));
        QCOMPARE(view->model()->index(aoi, 11).data().toString(), QStringLiteral("80/80\n2回"));
        seams->chosenPaths << f.b;
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("cmdfolder")), Qt::LeftButton);
        QCOMPARE(w.gathered().folders, (QStringList{f.a, f.b}));
        QCOMPARE(view->model()
                     ->index(rowOf(view->model(), QStringLiteral("あおい")), 11)
                     .data()
                     .toString(),
                 QStringLiteral("80/90\n4回"));
    }

    void openedFromTheResultsBookAndTheMenu() {
        m6test::ScopedSeams seams;
        m6test::ClassFolders f;
        m6::paths::setDataDir(f.a);
        const auto before = m6test::checksums(f.root.path());
        m6::wire_program();

        PASS::seiseki_siyou = false;
        QWidget* menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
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
        QVERIFY(seams->modals.contains(shown));
        shown->close();
        m6test::settle();

        PASS::kaisi = false;
        QWidget* book = m6::Navigator::instance().create(m6::screens::frmkekka);
        book->show();
        m6test::action(book, QStringLiteral("mnuyousu"))->trigger();
        QVERIFY(m6test::shown_window(QStringLiteral("frmyousu")) != nullptr);
        m6test::close_all_windows();
        // Looking changed nothing (the books opened were only read).
        QCOMPARE(m6test::checksums(f.root.path()), before);
    }
};

QTEST_MAIN(TstFrmyousu)
#include "tst_frmyousu.moc"
