// The worksheet window: opened from the topic menu, it shows the first page,
// saves the sheets it shows as a PDF and hands the same pages to printing.

#include "pdftext.h"
#include "problem/rules.h"
#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"
#include "worksheets/frmpurinto.h"
#include "worksheets/layout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using m6test::control;

class TstFrmpurinto : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;
    QTemporaryDir dir;

    m6::Frmpurinto* openFromMenu() {
        QWidget* menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
        QAction* item = m6test::action(menu, "mnupurinto");
        if (item->text() != QStringLiteral("プリントを作る…"))
            return nullptr;
        item->trigger();
        return qobject_cast<m6::Frmpurinto*>(m6test::shown_window("frmpurinto"));
    }

private slots:
    void initTestCase() { m6::test::register_every_topic(); }
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        auto& nav = m6::Navigator::instance();
        nav.add(m6::screens::frmhyosi, [] { return new m6::Frmhyosi; });
        nav.add(m6::screens::frmpurinto, [] { return new m6::Frmpurinto; });
    }
    void cleanup() {
        m6::Frmpurinto::setDialogs({});
        m6test::close_all_windows();
        seams.reset();
    }

    void savesWhatItShows() {
        const QString path = dir.filePath("class.pdf");
        (*seams)->chosenPaths.enqueue(path);
        m6::Frmpurinto* w = openFromMenu();
        QVERIFY(w != nullptr);
        QVERIFY(!m6::seams().hasFixedSeed()); // the drills still draw from the clock
        QVERIFY(!control<QLabel>(w, "lblmihon")->pixmap().isNull());

        auto* topic = control<QComboBox>(w, "cmbtopic");
        // Every topic with problems, in menu order; not the explorer.
        const std::vector<int> withProblems = m6::topics_with_problems();
        QCOMPARE(topic->count(), static_cast<int>(withProblems.size()));
        for (int k = 0; k < topic->count(); ++k)
            QCOMPARE(topic->itemData(k).toInt(), withProblems.at(static_cast<std::size_t>(k)));
        topic->setCurrentIndex(topic->findData(15));
        auto* kazu = control<QComboBox>(w, "cmbkazu");
        QCOMPARE(kazu->currentData().toInt(), 20);
        kazu->setCurrentIndex(kazu->findData(10));
        control<QSpinBox>(w, "spnmaisu")->setValue(3);
        control<QCheckBox>(w, "chkkotae")->setChecked(false);
        QTest::mouseClick(control<QPushButton>(w, "cmdpdf"), Qt::LeftButton);
        QCOMPARE((*seams)->fileDialogs, QStringList{QStringLiteral("PDFに保存")});

        const QStringList pages = m6test::pdf_pages(path);
        QCOMPARE(pages.size(), 3); // three sheets of ten, no keys
        for (int i = 0; i < 3; ++i) {
            const m6test::PageKind k = m6test::page_kind(pages.at(i));
            QVERIFY(!k.key);
            QCOMPARE(k.sheet, i + 1);
            QVERIFY(pages.at(i).contains(QStringLiteral("15.メートル法のしくみ（かさ）")));
            QCOMPARE(m6test::problems_of({pages.at(i)}).byNumber.size(), 10);
        }
        // The saved sheets are the ones the window made (and previewed).
        QVERIFY(pages.first().contains(QStringLiteral("seed %1").arg(w->sheets()->request.seed)));
        QVERIFY(control<QLabel>(w, "lbljoutai")->text().contains(QStringLiteral("保存しました")));
    }

    // "PDFに保存" never writes into the data folder, whatever the name, nor
    // over a problem set: the teacher is told why and nothing changes.
    void pdfNeverLandsOnData_data() {
        QTest::addColumn<QString>("where"); // "data" or "outside"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: not there
        QTest::newRow("the shared book") << "data"
                                         << "s6seiseki.dat" << QByteArray("0\r\n");
        QTest::newRow("the roster") << "data"
                                    << "s6siyou.dat" << QByteArray(" 0 \r\n");
        QTest::newRow("a new name in the data folder") << "data"
                                                       << "purinto.pdf" << QByteArray();
        QTest::newRow("a problem set elsewhere")
            << "outside"
            << "mon13" << QByteArray(" 0  5  2  0  0  3  1  5  1  0  0\r\n");
    }
    void pdfNeverLandsOnData() {
        QFETCH(QString, where);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = QDir(where == "data" ? env.dataDir() : dir.path()).filePath(name);
        QFile::remove(path);
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        }
        (*seams)->chosenPaths.enqueue(path);
        m6::Frmpurinto* w = openFromMenu();
        QVERIFY(w != nullptr);
        QTest::mouseClick(control<QPushButton>(w, "cmdpdf"), Qt::LeftButton);
        QVERIFY2((*seams)->lastMessage().contains(QDir::toNativeSeparators(path)),
                 qPrintable((*seams)->lastMessage()));
        QVERIFY(!control<QLabel>(w, "lbljoutai")->text().contains(QStringLiteral("保存しました")));
        QFile f(path);
        if (content.isNull()) {
            QVERIFY(!f.exists());
        } else {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }

    void printsThePages() {
        int pagesPainted = 0;
        QString docName;
        m6::Frmpurinto::setDialogs({[&](QWidget*, const QString& name,
                                        const m6::worksheets::PagePainter& paint) {
            docName = name;
            QImage page(300, 425, QImage::Format_RGB32);
            QPainter p(&page);
            pagesPainted = 1;
            const m6::worksheets::PrintSurface a4{
                QSizeF(m6::worksheets::kPageWidth, m6::worksheets::kPageHeight),
                QRectF(12, 12, m6::worksheets::kPageWidth - 24, m6::worksheets::kPageHeight - 24),
                300 / m6::worksheets::kPageWidth};
            paint(p, a4, [&] {
                ++pagesPainted;
                return true;
            });
            return m6::worksheets::PrintOutcome{m6::worksheets::PrintResult::Printed, {}};
        }});
        m6::Frmpurinto* w = openFromMenu();
        QVERIFY(w != nullptr);
        auto* topic = control<QComboBox>(w, "cmbtopic");
        topic->setCurrentIndex(topic->findData(3));
        control<QSpinBox>(w, "spnmaisu")->setValue(2);
        QTest::mouseClick(control<QPushButton>(w, "cmdinsatu"), Qt::LeftButton);
        // Twenty fractions are one page a sheet, and each sheet has its key.
        QCOMPARE(pagesPainted, 4);
        QCOMPARE(docName, QStringLiteral("3.分数のかけ算（真分数×真分数）"));
        QCOMPARE(control<QLabel>(w, "lbljoutai")->text(), QStringLiteral("いんさつしました。"));
    }

    // When the print system refuses the job the window says so, and why,
    // never that the sheets were printed.
    void printingFails_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("says");
        QTest::newRow("printer stopped")
            << int(m6::worksheets::PrintResult::Failed)
            << QStringLiteral("プリンター「教室」は止まっているか、いんさつを受け付けていません。")
            << QStringLiteral("「教室」は止まっている");
        QTest::newRow("nothing said") << int(m6::worksheets::PrintResult::Failed) << QString()
                                      << QStringLiteral("理由は知らされていません");
        QTest::newRow("cancelled")
            << int(m6::worksheets::PrintResult::Cancelled) << QString() << QString();
    }
    void printingFails() {
        QFETCH(int, result);
        QFETCH(QString, why);
        QFETCH(QString, says);
        m6::Frmpurinto::setDialogs(
            {[&](QWidget*, const QString&, const m6::worksheets::PagePainter&) {
                return m6::worksheets::PrintOutcome{m6::worksheets::PrintResult(result), why};
            }});
        m6::Frmpurinto* w = openFromMenu();
        QVERIFY(w != nullptr);
        auto* ts = static_cast<m6test::TestSeams*>(&m6::seams());
        const qsizetype before = ts->messages.size();
        QTest::mouseClick(control<QPushButton>(w, "cmdinsatu"), Qt::LeftButton);
        const QString shown = control<QLabel>(w, "lbljoutai")->text();
        QVERIFY(!shown.contains(QStringLiteral("いんさつしました")));
        if (says.isEmpty()) {
            QCOMPARE(ts->messages.size(), before); // a cancel is no fault
            return;
        }
        QVERIFY2(shown.contains(QStringLiteral("いんさつできませんでした")), qPrintable(shown));
        QVERIFY2(shown.contains(says), qPrintable(shown));
        QCOMPARE(ts->messages.size(), before + 1);
        QVERIFY(ts->lastMessage().contains(QStringLiteral("いんさつできませんでした")));
        QVERIFY(ts->lastMessage().contains(says));
    }

    // On a printer whose paper is Letter the A4 page is shrunk to what the
    // printer can reach: no ink falls outside it, and the footer is there.
    void printsWithinTheLetterPage() {
        // Larger than the paper, so ink off the paper would show too.
        QImage canvas(700, 900, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        const QRect reach(18, 18, 576, 756);
        m6::Frmpurinto::setDialogs(
            {[&](QWidget*, const QString&, const m6::worksheets::PagePainter& paint) {
                const m6::worksheets::PrintSurface letter{QSizeF(612, 792), QRectF(reach), 1};
                QPainter p(&canvas);
                paint(p, letter, [] { return false; }); // the first page only
                return m6::worksheets::PrintOutcome{m6::worksheets::PrintResult::Printed, {}};
            }});
        m6::Frmpurinto* w = openFromMenu();
        QVERIFY(w != nullptr);
        QTest::mouseClick(control<QPushButton>(w, "cmdinsatu"), Qt::LeftButton);
        int lowest = -1;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                if (qGray(canvas.pixel(x, y)) > 200)
                    continue;
                QVERIFY2(reach.contains(x, y),
                         qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                lowest = y;
            }
        // The footer's line of text, the lowest ink, ends just above the
        // printer's reach.
        QVERIFY2(lowest > reach.bottom() - 12, qPrintable(QString::number(lowest)));
    }

    // Every page can be looked at, keys and the answer list included.
    void previewShowsEveryPage() {
        m6::Frmpurinto* w = openFromMenu();
        QVERIFY(w != nullptr);
        auto* topic = control<QComboBox>(w, "cmbtopic");
        topic->setCurrentIndex(topic->findData(12));
        control<QSpinBox>(w, "spnmaisu")->setValue(3);
        auto* next = control<QPushButton>(w, "cmdtugi");
        auto* back = control<QPushButton>(w, "cmdmae");
        auto* where = control<QLabel>(w, "lblpeji");
        QCOMPARE(w->pageCount(), 6); // three sheets, three keys
        QCOMPARE(w->shownPage(), 0);
        QVERIFY(!back->isEnabled());
        QVERIFY(where->text().startsWith(QStringLiteral("1 / 6")));
        QList<QImage> seen;
        for (int i = 0; i < 6; ++i) {
            seen << control<QLabel>(w, "lblmihon")->pixmap().toImage();
            if (i < 5) {
                QVERIFY(next->isEnabled());
                QTest::mouseClick(next, Qt::LeftButton);
            }
        }
        QCOMPARE(w->shownPage(), 5);
        QVERIFY(!next->isEnabled());
        QVERIFY(where->text().contains(QStringLiteral("こたえ 3")));
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY2(seen.at(i) != seen.at(i - 1), "two pages look the same");
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(w->shownPage(), 4);

        // The keys as one list: one page after the sheets.
        auto* list = control<QCheckBox>(w, "chkitiran");
        QVERIFY(list->isEnabled());
        list->setChecked(true);
        QCOMPARE(w->pageCount(), 4);
        QVERIFY(w->sheets()->request.answerList);
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(w->shownPage(), 3);
        QVERIFY(where->text().contains(QStringLiteral("こたえ一覧")));
        // Without keys there is nothing to list.
        control<QCheckBox>(w, "chkkotae")->setChecked(false);
        QVERIFY(!list->isEnabled());
        QCOMPARE(w->pageCount(), 3);
        QVERIFY(!w->sheets()->request.answerList);
    }

    // More problems than a fraction set holds: told in the window, nothing
    // to save or print, and no box to close.
    void countTheSetCannotGive() {
        m6::Frmpurinto* w = openFromMenu();
        QVERIFY(w != nullptr);
        auto* ts = static_cast<m6test::TestSeams*>(&m6::seams());
        const qsizetype before = ts->messages.size();
        auto* topic = control<QComboBox>(w, "cmbtopic");
        topic->setCurrentIndex(topic->findData(2));
        auto* kazu = control<QComboBox>(w, "cmbkazu");
        kazu->setCurrentIndex(kazu->findData(30));
        QVERIFY(!control<QPushButton>(w, "cmdpdf")->isEnabled());
        QVERIFY(!control<QPushButton>(w, "cmdinsatu")->isEnabled());
        QVERIFY(control<QLabel>(w, "lbljoutai")->text().contains(QStringLiteral("20 問まで")));
        QCOMPARE(ts->messages.size(), before);
        kazu->setCurrentIndex(kazu->findData(20));
        QVERIFY(control<QPushButton>(w, "cmdpdf")->isEnabled());
    }

    void missingProblemSet() {
        QTemporaryDir res;
        QVERIFY(QDir(res.path()).mkpath("problems"));
        m6::paths::setResourceDir(res.path());
        auto* w = new m6::Frmpurinto;
        m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
        w->show();
        auto* ts = static_cast<m6test::TestSeams*>(&m6::seams());
        QCOMPARE(ts->messages.size(), 1);
        QVERIFY(
            ts->lastMessage().contains(QStringLiteral("問題のファイル「mon17」が読めません。")));
        QVERIFY(!control<QPushButton>(w, "cmdpdf")->isEnabled());
        QVERIFY(!control<QPushButton>(w, "cmdinsatu")->isEnabled());
        // Changing the number of sheets tells it no second time.
        control<QSpinBox>(w, "spnmaisu")->setValue(2);
        QCOMPARE(ts->messages.size(), 1);
        // The generated topics need no file.
        auto* topic = control<QComboBox>(w, "cmbtopic");
        topic->setCurrentIndex(topic->findData(11));
        QVERIFY(control<QPushButton>(w, "cmdpdf")->isEnabled());
    }

    // The print dialog itself cannot be answered by a test; the module that
    // shows it must at least load and offer its entry point.
    void printModuleLoads() {
        QLibrary lib(QStringLiteral(M6_PRINT_MODULE));
        QVERIFY2(lib.resolve("m6_print_pages") != nullptr, qPrintable(lib.errorString()));
    }

    void everyControlIsNamed() {
        auto* w = new m6::Frmpurinto;
        for (const char* name :
             {"cmbtopic", "cmbkazu", "spnmaisu", "chkkotae", "chkitiran", "cmdpdf", "cmdinsatu",
              "cmdtojiru", "lblmihon", "cmdmae", "cmdtugi", "lblpeji"})
            QVERIFY2(!control(w, name)->accessibleName().isEmpty(), name);
        delete w;
    }
};

M6_TEST_MAIN(TstFrmpurinto)
#include "tst_frmpurinto.moc"
