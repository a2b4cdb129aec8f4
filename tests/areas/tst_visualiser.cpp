// The three area visualisers, driven as a pupil would, with what they draw
// read back from the rendered screen.

#include "areas/areapairs.h"
#include "areas/register.h"
#include "areas/visualiser.h"
#include "areas_util.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using areastest::countCells;
using areastest::countColour;
using areastest::drawnBounds;
using areastest::inner;
using m6test::control;
using m6test::settle;

namespace {
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
// Colour of a drawn rectangle's cells; their edges are kBlack.
const QRgb kLime = qRgb(0, 255, 0);
} // namespace

// Each test opens one visualiser for a chosen pair through open(). init() makes only frmhyosi
// record its openings in shown, so the chooser and the visualisers stay the registered screens.
class TstVisualiser : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    // Fresh for each test; it holds the quit count and each message box the screens raised, with
    // its title, text and buttons.
    std::unique_ptr<m6test::ScopedSeams> seams;
    QStringList shown;

    // PASS::tani is set before the screen is built, because loads() expects that screen to carry
    // the rulers and range text of pair(tani). The screen name comes from the traits of the grid
    // serving that pair; for example, 7 gives frmmm_cm.
    QPointer<QWidget> open(int tani) {
        PASS::tani = static_cast<qint16>(tani);
        const QString name = m6::areas::traits(m6::areas::grid_for(tani)).screen;
        QWidget* w = m6::Navigator::instance().show(name);
        w->activateWindow();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("visualiser not exposed");
        return w;
    }
    static QLineEdit* tate(QWidget* w) { return control<QLineEdit>(w, "txttate"); }
    static QLineEdit* yoko(QWidget* w) { return control<QLineEdit>(w, "txtyoko"); }
    static QString text(QWidget* w, const char* name) {
        return control<QLabel>(w, QString::fromLatin1(name))->text();
    }
    static QWidget* picmain(QWidget* w) { return control<QWidget>(w, "picmain"); }
    // Types both sides and presses "面積をだす".
    static void press(QWidget* w, const QString& t, const QString& y) {
        tate(w)->setText(t);
        yoko(w)->setText(y);
        // The text is set directly instead of typed, so no key handling runs before the button is
        // clicked.
        QTest::mouseClick(control<QPushButton>(w, "cmdmenseki"), Qt::LeftButton);
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        shown.clear();
        m6::register_areas();
        // Only the topic menu records its opening. frmhajime stays the registered chooser, which
        // backShowsAFreshChooser looks for among the top-level windows.
        m6::Navigator::instance().add(m6::screens::frmhyosi, [this] {
            shown << m6::screens::frmhyosi;
            return new QWidget;
        });
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    void loads_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("fineTicks");
        // The rows fix which pairs share a screen: four on frmmm_cm, three on frmcm_m and two on
        // frmm_km. Only the last two screens have short ticks.
        const QColor yellow(255, 255, 128), green(192, 255, 192), cyan(192, 255, 255);
        for (int t : {1, 5, 7, 9})
            QTest::addRow("%d", t) << t << m6::screens::frmmm_cm << yellow << false;
        for (int t : {3, 6, 8})
            QTest::addRow("%d", t) << t << m6::screens::frmcm_m << green << true;
        for (int t : {2, 4})
            QTest::addRow("%d", t) << t << m6::screens::frmm_km << cyan << true;
    }
    void loads() {
        QFETCH(int, tani);
        QFETCH(QString, screen);
        QFETCH(QColor, colour);
        QFETCH(bool, fineTicks);
        auto w = open(tani);
        const m6::areas::Pair& p = m6::areas::pair(tani);
        QCOMPARE(w->objectName(), screen);
        QCOMPARE(w->size(), QSize(640, 480));
        const QRect s = m6::screen_rect();
        // Centred like the chooser, but 480 pixels tall and without a frame.
        QCOMPARE(w->pos(), QPoint(s.x() + (s.width() - 640) / 2, s.y() + (s.height() - 480) / 2));
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));

        QCOMPARE(text(w, "Label4"), m6::areas::range_text(p));
        QCOMPARE(text(w, "lbltani(0)"), p.nagasa_tani);
        QCOMPARE(text(w, "lbltani(1)"), p.nagasa_tani);
        QCOMPARE(text(w, "Label1"), QStringLiteral("たて"));
        QCOMPARE(text(w, "Label2"), QStringLiteral("よこ"));
        QCOMPARE(text(w, "label3"), QStringLiteral("面 積 は"));
        QCOMPARE(text(w, "lblhelp"), QStringLiteral("使い方"));
        QCOMPARE(control<QPushButton>(w, "cmdmenseki")->text(), QStringLiteral("面積をだす"));
        QCOMPARE(control<QPushButton>(w, "cmdend")->text(), QStringLiteral("おわり"));
        QCOMPARE(control<QPushButton>(w, "cmdmodoru")->text(), QStringLiteral("もどる"));
        QVERIFY(tate(w)->text().isEmpty());
        QVERIFY(yoko(w)->text().isEmpty());
        QVERIFY(text(w, "lblkotae1").isEmpty());
        QVERIFY(text(w, "lblkotae2").isEmpty());

        const QStringList yokoCaptions = m6::areas::yoko_captions(p);
        const QStringList tateCaptions = m6::areas::tate_captions(p);
        // Each ruler has eleven captions, 0 to 10, and each caption takes its font size from the
        // pair's own table.
        for (int i = 0; i <= 10; ++i) {
            auto* ly = control<QLabel>(w, QStringLiteral("lblyoko(%1)").arg(i));
            auto* lt = control<QLabel>(w, QStringLiteral("lbltate(%1)").arg(i));
            QCOMPARE(ly->text(), yokoCaptions.at(i));
            QCOMPARE(lt->text(), tateCaptions.at(i));
            // Captions step 40 pixels: lblyoko(3) sits at x 140 along the top, and lbltate(3) at y
            // 150 down the side.
            QCOMPARE(ly->geometry(), QRect(40 * i + 20, 0, 40, 20));
            QCOMPARE(lt->geometry(), QRect(0, 40 * i + 30, 20, 40));
            QCOMPARE(ly->font().pointSizeF(), p.yokoFont[static_cast<std::size_t>(i)]);
            QCOMPARE(lt->font().pointSizeF(), p.tateFont[static_cast<std::size_t>(i)]);
            QVERIFY(!ly->font().bold());
        }

        // pictool starts at x 441, just right of picmain's 401 pixels from x 40.
        QCOMPARE(picmain(w)->geometry(), QRect(40, 40, 401, 401));
        QCOMPARE(control<QWidget>(w, "pictool")->geometry(), QRect(441, 40, 200, 440));
        QCOMPARE(control<QWidget>(w, "lblkotae2")->geometry(), QRect(20, 240, 160, 30));

        // The screen's colour around the rulers and on the panel; the drawing
        // area starts white.
        const QImage screenImg = areastest::rendered(w);
        QCOMPARE(QColor(screenImg.pixel(5, 5)), colour);
        QCOMPARE(QColor(screenImg.pixel(441 + 5, 40 + 430)), colour);
        QCOMPARE(QColor(screenImg.pixel(40 + 2, 20 + 5)), colour);
        // 397 by 397 is every pixel inner() returns for the 401-pixel picmain, so the whole
        // drawing area is white.
        QCOMPARE(countColour(inner(picmain(w)), kWhite), 397 * 397);
        // The answer box behind the results: aqua inside a black edge.
        QCOMPARE(screenImg.pixel(441 + 15, 40 + 275), qRgb(0, 255, 255));
        QCOMPARE(screenImg.pixel(441 + 10, 40 + 275), kBlack);
        // Long ticks every 40 pixels; short ones every 4 on the finer scales.
        const QImage ruler = areastest::rendered(control<QWidget>(w, "picyoko"));
        // At x 40 a long tick reaches y 2. At x 4 only a short tick can appear, and it stops
        // before y 2, so only y 15 shows it, and only on the fine scales.
        QCOMPARE(ruler.pixel(40, 2), kBlack);
        QCOMPARE(ruler.pixel(4, 2), colour.rgb());
        QCOMPARE(ruler.pixel(4, 15), fineTicks ? kBlack : colour.rgb());
        const QImage side = areastest::rendered(control<QWidget>(w, "pictate"));
        // The side ruler mirrors this, with a long tick at y 80 and a short one at y 8.
        QCOMPARE(side.pixel(2, 80), kBlack);
        QCOMPARE(side.pixel(15, 8), fineTicks ? kBlack : colour.rgb());
    }

    void results_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("tateText");
        QTest::addColumn<QString>("yokoText");
        QTest::addColumn<QString>("kotae1");
        QTest::addColumn<QString>("kotae2");
        QTest::addColumn<int>("cell");  // pixels per cell drawn
        QTest::addColumn<int>("cells"); // cells counted on the drawing
        // Rows on frmcm_m expect lblkotae1 without a leading space; rows on the other screens
        // expect one.
        QTest::newRow("cm/m 3 by 4") << 3 << "3"
                                     << "4"
                                     << "12平方cm"
                                     << "0.0012平方m" << 4 << 12;
        QTest::newRow("mm/cm 3 by 4") << 1 << "3"
                                      << "4"
                                      << " 12平方mm"
                                      << "0.12平方cm" << 40 << 12;
        // 2.5 by 3 is expected to give the figures of 2 by 3: six 40-pixel cells.
        QTest::newRow("mm/cm decimal") << 1 << "2.5"
                                       << "3"
                                       << " 6平方mm"
                                       << "0.06平方cm" << 40 << 6;
        // A zero area leaves the drawing empty and a bare point in the second answer.
        QTest::newRow("a/ha side 5") << 7 << "5"
                                     << "50"
                                     << " 0a"
                                     << "0.ha" << 40 << 0;
        QTest::newRow("a/ha side 15") << 7 << "15"
                                      << "15"
                                      << " 1a"
                                      << "0.01ha" << 40 << 1;
        QTest::newRow("a/km side 15") << 8 << "15"
                                      << "15"
                                      << "4a"
                                      << "0.0004平方km" << 4 << 4;
        QTest::newRow("a/km side 5") << 8 << "5"
                                     << "1000"
                                     << "0a"
                                     << "0.平方km" << 4 << 0;
        QTest::newRow("ha/km 350 by 1000") << 9 << "350"
                                           << "200"
                                           << " 6ha"
                                           << "0.06平方km" << 40 << 6;
        // 20 by 30 gives 600 cells of 4 pixels each.
        QTest::newRow("m/ha 20 by 30") << 6 << "20"
                                       << "30"
                                       << "600平方m"
                                       << "0.06ha" << 4 << 600;
        QTest::newRow("m/a 9 by 9") << 5 << "9"
                                    << "9"
                                    << " 81平方m"
                                    << "0.81a" << 40 << 81;
    }
    void results() {
        QFETCH(int, tani);
        QFETCH(QString, tateText);
        QFETCH(QString, yokoText);
        QFETCH(QString, kotae1);
        QFETCH(QString, kotae2);
        QFETCH(int, cell);
        QFETCH(int, cells);
        auto w = open(tani);
        press(w, tateText, yokoText);
        // A valid pair of sides raises no message box.
        QVERIFY((*seams)->messages.isEmpty());
        QCOMPARE(text(w, "lblkotae1"), kotae1);
        QCOMPARE(text(w, "lblkotae2"), kotae2);
        // Both sides stay for the next try; the pupil goes on at the top.
        QCOMPARE(tate(w)->text(), tateText);
        QCOMPARE(yoko(w)->text(), yokoText);
        // After each answer the focus returns to the tate box, ready for the next try.
        QCOMPARE(QApplication::focusWidget(), tate(w));

        const QImage img = inner(picmain(w));
        QCOMPARE(countCells(img, cell), cells);
        // Cast to reach tate_masu() and yoko_masu(), which give the number of cells drawn each
        // way.
        auto* v = qobject_cast<m6::areas::AreaVisualiser*>(w.data());
        const QRect bounds = drawnBounds(img);
        // A zero count draws nothing, so there are no bounds to check.
        if (cells == 0) {
            QVERIFY(bounds.isNull());
            return;
        }
        // The rectangle to scale from the top left corner, lime with black
        // cell edges, and nothing else.
        QCOMPARE(bounds, QRect(0, 0, cell * v->yoko_masu(), cell * v->tate_masu()));
        const QImage drawn = img.copy(bounds);
        const int black = countColour(drawn, kBlack);
        // Since drawnBounds() equals the rectangle, nothing lies outside it, and here every pixel
        // inside is lime or black.
        QCOMPARE(countColour(drawn, kLime) + black, bounds.width() * bounds.height());
        const int rows = v->tate_masu(), cols = v->yoko_masu();
        // One black line per row and per column, with crossings counted once. With 3 rows and 4
        // columns of 4-pixel cells the rectangle is 16 by 12, so 3 × 16 + 4 × 12 − 12 = 84 black
        // pixels.
        QCOMPARE(black, rows * bounds.width() + cols * bounds.height() - rows * cols);
    }

    void fullGridFillsTheDrawingArea() {
        auto w = open(1);
        press(w, QStringLiteral("10"), QStringLiteral("10"));
        // 10 by 10 on the mm/cm pair takes the full 400 pixels each way.
        QCOMPARE(text(w, "lblkotae1"), QStringLiteral(" 100平方mm"));
        QCOMPARE(text(w, "lblkotae2"), QStringLiteral("1.平方cm"));
        const QImage img = inner(picmain(w));
        // Not one white pixel remains, so the grid covers the whole drawing area.
        QCOMPARE(countColour(img, kWhite), 0);
        // Nine whole cells each way show inside the sunken edge.
        QCOMPARE(countCells(img, 40), 81);
    }

    void largeUnits_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("tateText");
        QTest::addColumn<QString>("yokoText");
        QTest::addColumn<QString>("kotae1");
        QTest::addColumn<QString>("kotae2");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<int>("blackPixels");
        // Area 1 to 99: only a 3 x 3 mark.
        QTest::newRow("m/km area 99") << 4 << "9"
                                      << "11"
                                      << " 99平方m"
                                      << "0.000099平方km" << QRect(0, 0, 3, 3) << 0;
        QTest::newRow("mm/m area 1") << 2 << "1"
                                     << "1"
                                     << " 1平方mm"
                                     << "0.000001平方m" << QRect(0, 0, 3, 3) << 0;
        // 250 by 37 units: 100 x 15 pixels, a line every 10 units.
        QTest::newRow("m/km 250 by 37")
            << 4 << "250"
            << "37"
            << " 9250平方m"
            << "0.00925平方km" << QRect(0, 0, 15, 100) << 25 * 15 + 3 * 100 - 25 * 3;
        QTest::newRow("mm/m 100 by 10") << 2 << "100"
                                        << "10"
                                        << " 1000平方mm"
                                        << "0.001平方m" << QRect(0, 0, 4, 40) << 10 * 4 + 40 - 10;
    }
    void largeUnits() {
        QFETCH(int, tani);
        QFETCH(QString, tateText);
        QFETCH(QString, yokoText);
        QFETCH(QString, kotae1);
        QFETCH(QString, kotae2);
        QFETCH(QRect, bounds);
        QFETCH(int, blackPixels);
        auto w = open(tani);
        // Pairs 2 and 4 both run on frmm_km.
        QCOMPARE(w->objectName(), m6::screens::frmm_km);
        press(w, tateText, yokoText);
        QCOMPARE(text(w, "lblkotae1"), kotae1);
        QCOMPARE(text(w, "lblkotae2"), kotae2);
        const QImage img = inner(picmain(w));
        QCOMPARE(drawnBounds(img), bounds);
        QCOMPARE(countColour(img, kBlack), blackPixels);
        // Whatever inside the bounds is not black must be lime.
        QCOMPARE(countColour(img, kLime), bounds.width() * bounds.height() - blackPixels);
    }

    void largestRectangleOnEachScreen_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("side");
        QTest::newRow("frmmm_cm") << 9 << "1000";
        QTest::newRow("frmcm_m") << 3 << "100";
        QTest::newRow("frmm_km") << 2 << "1000";
    }
    void largestRectangleOnEachScreen() {
        QFETCH(int, tani);
        QFETCH(QString, side);
        auto w = open(tani);
        press(w, side, side);
        const QImage img = inner(picmain(w));
        // The whole drawing area is covered, and the scales' grids differ
        // only in their spacing.
        QCOMPARE(countColour(img, kWhite), 0);
        // Pair 9 is the only row here on frmmm_cm, with 40-pixel cells; the others use 4.
        const int spacing = tani == 9 ? 40 : 4;
        // Whole cells that fit in 396 pixels: 9 × 9 = 81 at 40 pixels, 99 × 99 = 9801 at 4.
        QCOMPARE(countCells(img, spacing), (396 / spacing) * (396 / spacing));
    }

    void refusedSide_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("tateText");
        QTest::addColumn<QString>("yokoText");
        QTest::addColumn<bool>("tateRefused");
        // tateRefused names the box that must be emptied and focused after the message.
        QTest::newRow("tate 0") << 3 << "0"
                                << "4" << true;
        QTest::newRow("tate abc") << 1 << "abc"
                                  << "4" << true;
        QTest::newRow("tate blank") << 1 << " "
                                    << "4" << true;
        QTest::newRow("yoko 1001 on 1000") << 4 << "5"
                                           << "1001" << false;
        QTest::newRow("yoko 11 on 10") << 5 << "5"
                                       << "11" << false;
        QTest::newRow("yoko 0.5") << 8 << "50"
                                  << "0.5" << false;
        // With both sides wrong, only tate is reported and emptied; yoko keeps its 0.
        QTest::newRow("both: tate first") << 3 << "101"
                                          << "0" << true;
    }
    void refusedSide() {
        QFETCH(int, tani);
        QFETCH(QString, tateText);
        QFETCH(QString, yokoText);
        QFETCH(bool, tateRefused);
        auto w = open(tani);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // A first valid answer gives a drawing and results that the refusal can wipe or keep.
        press(w, QStringLiteral("10"), QStringLiteral("10"));
        const QString before1 = text(w, "lblkotae1");
        const QString before2 = text(w, "lblkotae2");
        // Lime pixels show the first rectangle was drawn before the refused try.
        QVERIFY(countColour(inner(picmain(w)), kLime) > 0);

        press(w, tateText, yokoText);
        // Exactly one box, titled "もう一度", with only OK.
        QCOMPARE((*seams)->messages.size(), 1);
        QCOMPARE((*seams)->messages.first().text, QStringLiteral("数字をなおして"));
        QCOMPARE((*seams)->messages.first().title, QStringLiteral("もう一度"));
        QCOMPARE((*seams)->messages.first().buttons, m6::MsgButtons::Ok);
        QLineEdit* bad = tateRefused ? tate(w) : yoko(w);
        QLineEdit* good = tateRefused ? yoko(w) : tate(w);
        QVERIFY(bad->text().isEmpty());
        QCOMPARE(good->text(), tateRefused ? yokoText : tateText);
        QCOMPARE(QApplication::focusWidget(), bad);
        // The drawing is wiped; the last results stay.
        QCOMPARE(countColour(inner(picmain(w)), kWhite), 397 * 397);
        QCOMPARE(text(w, "lblkotae1"), before1);
        QCOMPARE(text(w, "lblkotae2"), before2);
    }

    void emptyBoxKeepsTheDrawing_data() {
        QTest::addColumn<bool>("emptyTate");
        QTest::newRow("tate empty") << true;
        QTest::newRow("yoko empty") << false;
    }
    void emptyBoxKeepsTheDrawing() {
        QFETCH(bool, emptyTate);
        auto w = open(3);
        QVERIFY(QTest::qWaitForWindowActive(w));
        press(w, QStringLiteral("3"), QStringLiteral("4"));
        const QImage before = inner(picmain(w));
        // An empty box is handled apart from a refused side: it shows another message, and the
        // drawing stays.
        press(w, emptyTate ? QString() : QStringLiteral("7"),
              emptyTate ? QStringLiteral("7") : QString());
        // lastMessage() is the text of the only box raised.
        QCOMPARE((*seams)->messages.size(), 1);
        QCOMPARE((*seams)->lastMessage(), QStringLiteral("数字を入れてね"));
        QCOMPARE((*seams)->messages.first().title, QStringLiteral("やりなおし"));
        // Unchanged pixel for pixel; it still holds the 12 cells of the 3 by 4 answer.
        QCOMPARE(inner(picmain(w)), before);
        QCOMPARE(countCells(before, 4), 12);
        QCOMPARE(text(w, "lblkotae1"), QStringLiteral("12平方cm"));
        QCOMPARE(text(w, "lblkotae2"), QStringLiteral("0.0012平方m"));
        // Focus returns to tate even when yoko was the empty box.
        QCOMPARE(QApplication::focusWidget(), tate(w));
    }

    void drawingSurvivesBeingHiddenAndRepainted() {
        auto w = open(6);
        press(w, QStringLiteral("30"), QStringLiteral("45"));
        const QImage before = inner(picmain(w));
        // 30 by 45 on the m/ha pair gives 1350 cells of 4 pixels.
        QCOMPARE(countCells(before, 4), 30 * 45);
        // Covered by another window, then uncovered.
        auto* cover = new QWidget;
        cover->setGeometry(w->geometry());
        cover->show();
        QVERIFY(QTest::qWaitForWindowExposed(cover));
        // Deleting the cover uncovers the screen before it is also hidden and shown again.
        delete cover;
        w->hide();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // repaint() paints at once, so the next image is what the widget draws now from its own
        // state.
        picmain(w)->repaint();
        QCOMPARE(inner(picmain(w)), before);
    }

    void anotherRectangleReplacesTheFirst() {
        auto w = open(1);
        press(w, QStringLiteral("8"), QStringLiteral("9"));
        // The second answer replaces the first: a 2 by 3 rectangle of 40-pixel cells is 120 wide
        // and 80 tall.
        press(w, QStringLiteral("2"), QStringLiteral("3"));
        const QImage img = inner(picmain(w));
        QCOMPARE(countCells(img, 40), 6);
        QCOMPARE(drawnBounds(img), QRect(0, 0, 120, 80));
    }

    void enterInEitherBoxWorksItOut() {
        auto w = open(3);
        QVERIFY(QTest::qWaitForWindowActive(w));
        tate(w)->setFocus();
        QTest::keyClicks(tate(w), QStringLiteral("3"));
        QTest::keyClick(tate(w), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), yoko(w));
        QTest::keyClicks(yoko(w), QStringLiteral("4"));
        // Return in yoko works out 3 by 4.
        QTest::keyClick(yoko(w), Qt::Key_Return);
        QCOMPARE(text(w, "lblkotae1"), QStringLiteral("12平方cm"));
        yoko(w)->setText(QStringLiteral("5"));
        // Enter from the keypad in tate also works it out, using yoko's new 5: 3 × 5 = 15.
        QTest::keyClick(tate(w), Qt::Key_Enter);
        QCOMPARE(text(w, "lblkotae1"), QStringLiteral("15平方cm"));
        QVERIFY((*seams)->messages.isEmpty());
    }

    void helpExplainsTheSteps() {
        auto w = open(2);
        // A click on the label alone raises the help box.
        QTest::mouseClick(control<QLabel>(w, "lblhelp"), Qt::LeftButton);
        QCOMPARE((*seams)->messages.size(), 1);
        QCOMPARE((*seams)->messages.first().title, QStringLiteral("使い方"));
        QCOMPARE((*seams)->messages.first().buttons, m6::MsgButtons::Ok);
        QCOMPARE((*seams)->lastMessage(), m6::areas::help_text());
        // The help text breaks its lines with carriage returns.
        QVERIFY((*seams)->lastMessage().startsWith(QStringLiteral("数字は整数で入れる\r\r①")));
    }

    void backShowsAFreshChooser() {
        auto w = open(7);
        press(w, QStringLiteral("50"), QStringLiteral("50"));
        QTest::mouseClick(control<QPushButton>(w, "cmdmodoru"), Qt::LeftButton);
        settle();
        // The visualiser has closed, and a chooser has been opened afresh.
        QVERIFY(w.isNull());
        QWidget* chooser = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == m6::screens::frmhajime && top->isVisible())
                chooser = top;
        QVERIFY(chooser != nullptr);
        QVERIFY(control<QPushButton>(chooser, "op1(2)")->isChecked());
        // The fresh chooser checks its default option and puts PASS::tani back to 3, though the
        // visualiser was opened on pair 7.
        QCOMPARE(PASS::tani, qint16(3));
    }

    void chooserAndBackKeepThePair() {
        // The chooser's choice reaches the screen it opens.
        QWidget* chooser = m6::Navigator::instance().show(m6::screens::frmhajime);
        // op1(7) selects pair 8, which frmcm_m serves.
        QTest::mouseClick(control<QPushButton>(chooser, "op1(7)"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(chooser, "cmdok"), Qt::LeftButton);
        settle();
        QWidget* v = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == m6::screens::frmcm_m)
                v = top;
        QVERIFY(v != nullptr);
        QCOMPARE(text(v, "Label4"), QStringLiteral("（数字は 10～1000 まで）10おきに"));
        QCOMPARE(text(v, "lblyoko(10)"), QStringLiteral("1000m"));
    }

    void leavingTheChooserKeepsTheProgramRunning() {
        // Once the chooser has closed, the visualiser is the only window:
        // the program must not take that for its last window closing.
        QWidget* chooser = m6::Navigator::instance().show(m6::screens::frmhajime);
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        bool stillRunning = false;
        // Queued so that the click runs inside exec() below and the chooser closes while the loop
        // is live.
        QTimer::singleShot(0, chooser,
                           [chooser] { control<QPushButton>(chooser, "cmdok")->click(); });
        // If the chooser's closing ended the loop, exec() would return before this timer fires and
        // stillRunning would stay false.
        QTimer::singleShot(300, qApp, [&stillRunning] {
            stillRunning = true;
            QCoreApplication::quit();
        });
        const bool quitOnLast = QApplication::quitOnLastWindowClosed();
        // Forced on so that a real last-window close would end the loop; the earlier setting is
        // restored once exec() returns.
        QApplication::setQuitOnLastWindowClosed(true);
        QCoreApplication::exec();
        QApplication::setQuitOnLastWindowClosed(quitOnLast);
        QVERIFY(stillRunning);
    }

    void endQuitsAtOnce() {
        auto w = open(5);
        QTest::mouseClick(control<QPushButton>(w, "cmdend"), Qt::LeftButton);
        // Ending takes one quit, shows no confirmation box and opens nothing.
        QCOMPARE((*seams)->quits, 1);
        QVERIFY((*seams)->messages.isEmpty());
        QVERIFY(shown.isEmpty());
    }

    void leavingBackButtonReturnsToTheFirstBox() {
        auto w = open(4);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* back = control<QPushButton>(w, "cmdmodoru");
        back->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), back);
        // Tab from the back button wraps round to the tate box.
        QTest::keyClick(back, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tate(w));
        back->setFocus(Qt::TabFocusReason);
        // With the back button focused, moving focus into yoko by mouse still ends on tate.
        yoko(w)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), tate(w));
        QVERIFY(shown.isEmpty());
    }

    // "使い方" from the keyboard: Tab reaches it before "もどる" and Enter or
    // the space bar opens it there; F1 opens it from anywhere. Enter in a
    // box still works the area out.
    void helpFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onTheLabel");
        QTest::newRow("Enter on it") << int(Qt::Key_Return) << true;
        QTest::newRow("space on it") << int(Qt::Key_Space) << true;
        QTest::newRow("F1 in a box") << int(Qt::Key_F1) << false;
    }
    void helpFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(bool, onTheLabel);
        auto w = open(2);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* help = control<QLabel>(w, "lblhelp");
        if (onTheLabel) {
            // Tab from cmdend lands on the help label, so the order runs cmdend, lblhelp,
            // cmdmodoru.
            control<QPushButton>(w, "cmdend")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), help);
        } else {
            tate(w)->setFocus();
        }
        // Key(key) turns the stored int back into a key code.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE((*seams)->messages.size(), 1);
        QCOMPARE((*seams)->messages.first().title, QStringLiteral("使い方"));
        QCOMPARE((*seams)->lastMessage(), m6::areas::help_text());
        if (onTheLabel) {
            // Then on to "もどる", as before.
            QTest::keyClick(help, Qt::Key_Tab);
            // Tab sent to the label after its help box goes on to cmdmodoru.
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdmodoru"));
        }
    }
};

M6_TEST_MAIN(TstVisualiser)
#include "tst_visualiser.moc"
