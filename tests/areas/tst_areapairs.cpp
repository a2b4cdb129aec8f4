// The area explorer's arithmetic: reading the sides, counting cells, the two
// result texts, the ruler captions and what is drawn.

#include "areas/areapairs.h"
#include "shell/screens.h"
#include "support/testmain.h"

#include <QImage>
#include <QTest>

using namespace m6::areas;

// Registers Verdict with Qt's metatype system so it can be a column of the data table in
// compute_data.
Q_DECLARE_METATYPE(m6::areas::Verdict)

namespace {
// Pixels covered by a list of rectangles, each pixel once.
QImage coverage(const QList<QRect>& rects, QSize size = QSize(420, 420)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    paint(img, rects, Qt::black);
    return img;
}
// Counts pure black pixels only. Anything painted in another colour is not counted.
int blackPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    return n;
}
} // namespace

// Each test reads one of the nine unit pairs through `pair(tani)`, numbered 1 to 9 as in the data
// rows.
class TstAreapairs : public QObject {
    Q_OBJECT
private slots:
    // For each pair: the screen its grid uses, the longest side it accepts, the unit of length,
    // the small and large area units, and the caption showing the range.
    void pairsAndScreens_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("saidai");
        QTest::addColumn<QString>("nagasa");
        QTest::addColumn<QString>("tani1");
        QTest::addColumn<QString>("tani2");
        QTest::addColumn<QString>("range");
        using namespace m6::screens;
        QTest::newRow("1") << 1 << frmmm_cm << 10 << "mm"
                           << "平方mm"
                           << "平方cm"
                           << "（数字は １～10 まで）";
        QTest::newRow("2") << 2 << frmm_km << 1000 << "mm"
                           << "平方mm"
                           << "平方m"
                           << "（数字は １～1000 まで）";
        QTest::newRow("3") << 3 << frmcm_m << 100 << "cm"
                           << "平方cm"
                           << "平方m"
                           << "（数字は １～100 まで）";
        QTest::newRow("4") << 4 << frmm_km << 1000 << "m"
                           << "平方m"
                           << "平方km"
                           << "（数字は １～1000 まで）";
        QTest::newRow("5") << 5 << frmmm_cm << 10 << "m"
                           << "平方m"
                           << "a"
                           << "（数字は １～10 まで）";
        QTest::newRow("6") << 6 << frmcm_m << 100 << "m"
                           << "平方m"
                           << "ha"
                           << "（数字は １～100 まで）";
        QTest::newRow("7") << 7 << frmmm_cm << 100 << "m"
                           << "a"
                           << "ha"
                           << "（数字は 10～100 まで）10おきに";
        QTest::newRow("8") << 8 << frmcm_m << 1000 << "m"
                           << "a"
                           << "平方km"
                           << "（数字は 10～1000 まで）10おきに";
        QTest::newRow("9") << 9 << frmmm_cm << 1000 << "m"
                           << "ha"
                           << "平方km"
                           << "（数字は 100～1000 まで）100おきに";
    }
    void pairsAndScreens() {
        QFETCH(int, tani);
        QFETCH(QString, screen);
        QFETCH(int, saidai);
        QFETCH(QString, nagasa);
        QFETCH(QString, tani1);
        QFETCH(QString, tani2);
        QFETCH(QString, range);
        // `pair` returns a reference to a stored pair, so the lookup through the pair's own grid
        // must give back that very object, which is compared by address.
        const Pair& p = pair(tani);
        QCOMPARE(p.tani, tani);
        QCOMPARE(traits(grid_for(tani)).screen, screen);
        QCOMPARE(&pair_for(p.grid, tani), &p);
        QCOMPARE(int(p.saidai), saidai);
        QCOMPARE(p.nagasa_tani, nagasa);
        QCOMPARE(p.menseki_tani1, tani1);
        QCOMPARE(p.menseki_tani2, tani2);
        QCOMPARE(range_text(p), range);
    }

    void foreignPairFallsBackToTheScreensOwn() {
        // A screen opened for a pair it does not draw keeps to its own scale.
        QCOMPARE(pair_for(Grid::CmM, 1).tani, 3);
        QCOMPARE(pair_for(Grid::MKm, 0).tani, 2);
        QCOMPARE(pair_for(Grid::MmCm, 12).tani, 1);
    }

    // Pairs 1 to 4 count the whole part of the side: 9.99 gives 9. Pair 7 counts whole tens and
    // pair 9 whole hundreds: 15 gives 1 and 150 gives 1. Pair 8 divides by ten and rounds half to
    // even: 15 gives 2, 25 gives 2, 35 gives 4.
    void cells_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("1: whole") << 1 << 7.0 << 7;
        QTest::newRow("1: decimal dropped") << 1 << 2.5 << 2;
        QTest::newRow("1: 9.99") << 1 << 9.99 << 9;
        QTest::newRow("3: 100") << 3 << 100.0 << 100;
        QTest::newRow("4: 1000") << 4 << 1000.0 << 1000;
        QTest::newRow("7: 15 is one ten") << 7 << 15.0 << 1;
        QTest::newRow("7: 5 is none") << 7 << 5.0 << 0;
        QTest::newRow("7: 99.9") << 7 << 99.9 << 9;
        QTest::newRow("7: 100") << 7 << 100.0 << 10;
        QTest::newRow("9: 150") << 9 << 150.0 << 1;
        QTest::newRow("9: 1000") << 9 << 1000.0 << 10;
        QTest::newRow("8: 15 rounds up to even") << 8 << 15.0 << 2;
        QTest::newRow("8: 25 rounds down to even") << 8 << 25.0 << 2;
        QTest::newRow("8: 35 rounds up to even") << 8 << 35.0 << 4;
        QTest::newRow("8: 5 rounds to 0") << 8 << 5.0 << 0;
        QTest::newRow("8: 16") << 8 << 16.0 << 2;
        QTest::newRow("8: 14") << 8 << 14.0 << 1;
        // The fraction goes before the rounding: 14.9 is 14, so 1.4 -> 1.
        QTest::newRow("8: 14.9") << 8 << 14.9 << 1;
        QTest::newRow("8: 1000") << 8 << 1000.0 << 100;
    }
    void cells() {
        QFETCH(int, tani);
        QFETCH(double, value);
        QFETCH(int, expected);
        // The cell count is cast to int for the comparison.
        QCOMPARE(int(m6::areas::cells(pair(tani), value)), expected);
    }

    // A verdict of Empty comes first, when either box holds nothing at all. Otherwise the side
    // going down (tate) is checked before the side going across (yoko). A side passes from 1 up to
    // the pair's longest side, and decimals inside that range are accepted.
    void compute_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("tate");
        QTest::addColumn<QString>("yoko");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<int>("tateMasu");
        QTest::addColumn<int>("yokoMasu");
        QTest::newRow("3 by 4") << 3 << "3"
                                << "4" << Verdict::Ok << 3 << 4;
        QTest::newRow("tate empty") << 3 << ""
                                    << "4" << Verdict::Empty << 0 << 0;
        QTest::newRow("yoko empty") << 3 << "3"
                                    << "" << Verdict::Empty << 0 << 0;
        QTest::newRow("both empty") << 3 << ""
                                    << "" << Verdict::Empty << 0 << 0;
        // A blank is not an empty box: it reads 0 and is out of range.
        QTest::newRow("blank") << 3 << " "
                               << "4" << Verdict::TateOutOfRange << 0 << 0;
        // Zero, letters and a minus sign all give a side below 1.
        QTest::newRow("zero") << 3 << "0"
                              << "4" << Verdict::TateOutOfRange << 0 << 0;
        QTest::newRow("letters") << 3 << "abc"
                                 << "4" << Verdict::TateOutOfRange << 0 << 0;
        QTest::newRow("negative") << 3 << "-5"
                                  << "4" << Verdict::TateOutOfRange << 0 << 0;
        // 0.5 is below 1 even though it is a positive number.
        QTest::newRow("0.5") << 3 << "0.5"
                             << "4" << Verdict::TateOutOfRange << 0 << 0;
        // Pair 4's limit is 1000, so 1001 fails, and 1000.5 fails as yoko.
        QTest::newRow("1001 on 1000") << 4 << "1001"
                                      << "4" << Verdict::TateOutOfRange << 0 << 0;
        QTest::newRow("1000.5 on 1000") << 4 << "3"
                                        << "1000.5" << Verdict::YokoOutOfRange << 0 << 0;
        QTest::newRow("yoko 11 on 10") << 1 << "3"
                                       << "11" << Verdict::YokoOutOfRange << 0 << 0;
        QTest::newRow("both bad: tate first") << 1 << "0"
                                              << "11" << Verdict::TateOutOfRange << 0 << 0;
        QTest::newRow("edges") << 4 << "1"
                               << "1000" << Verdict::Ok << 1 << 1000;
        // The number at the start of the text is read: " 12cm" gives 12. The blank inside "1 5" is
        // ignored, giving 15.
        QTest::newRow("leading number") << 3 << " 12cm"
                                        << "1 5" << Verdict::Ok << 12 << 15;
        // Full-width digits are read as ordinary digits.
        QTest::newRow("full-width") << 3 << "１２"
                                    << "３" << Verdict::Ok << 12 << 3;
        QTest::newRow("decimal side") << 1 << "2.5"
                                      << "3" << Verdict::Ok << 2 << 3;
        // Pair 7's caption starts at 10, but 5 still passes the check; it only makes no cells.
        QTest::newRow("pair 7, side 5") << 7 << "5"
                                        << "5" << Verdict::Ok << 0 << 0;
        QTest::newRow("pair 7, side 15") << 7 << "15"
                                         << "15" << Verdict::Ok << 1 << 1;
        QTest::newRow("pair 8, side 15") << 8 << "15"
                                         << "15" << Verdict::Ok << 2 << 2;
        // The area is the product of the cell counts, here 0 × 100 = 0, not of the typed sides.
        QTest::newRow("pair 8, side 5") << 8 << "5"
                                        << "1000" << Verdict::Ok << 0 << 100;
    }
    void compute() {
        QFETCH(int, tani);
        QFETCH(QString, tate);
        QFETCH(QString, yoko);
        QFETCH(Verdict, verdict);
        QFETCH(int, tateMasu);
        QFETCH(int, yokoMasu);
        const Outcome o = m6::areas::compute(pair(tani), tate, yoko);
        QCOMPARE(o.verdict, verdict);
        // The cell counts and the area are only meaningful when the verdict is Ok.
        if (verdict == Verdict::Ok) {
            QCOMPARE(int(o.tate_masu), tateMasu);
            QCOMPARE(int(o.yoko_masu), yokoMasu);
            QCOMPARE(int(o.area), tateMasu * yokoMasu);
        }
    }

    // The first text gives the cell count in the small unit. The second converts it to the large
    // unit, shows a trailing point when the result is whole, and shows "0." when it is zero. Rows
    // for pairs 3, 6 and 8 have no leading space in the first text; the other pairs have one.
    void results_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QString>("tate");
        QTest::addColumn<QString>("yoko");
        QTest::addColumn<QString>("kotae1");
        QTest::addColumn<QString>("kotae2");
        QTest::newRow("cm and m, 3 by 4") << 3 << "3"
                                          << "4"
                                          << "12平方cm"
                                          << "0.0012平方m";
        QTest::newRow("mm and cm, 10 by 10") << 1 << "10"
                                             << "10"
                                             << " 100平方mm"
                                             << "1.平方cm";
        QTest::newRow("mm and cm, 3 by 7") << 1 << "3"
                                           << "7"
                                           << " 21平方mm"
                                           << "0.21平方cm";
        QTest::newRow("m and a, 1 by 1") << 5 << "1"
                                         << "1"
                                         << " 1平方m"
                                         << "0.01a";
        QTest::newRow("a and ha, side 5") << 7 << "5"
                                          << "5"
                                          << " 0a"
                                          << "0.ha";
        // Pair 7: side 15 gives 1 ten and side 100 gives 10. The area is 10, which is 10a, which
        // is 0.1ha.
        QTest::newRow("a and ha, side 15") << 7 << "15"
                                           << "100"
                                           << " 10a"
                                           << "0.1ha";
        QTest::newRow("ha and km, 1000") << 9 << "1000"
                                         << "1000"
                                         << " 100ha"
                                         << "1.平方km";
        // Pair 9: 350 gives 3 hundreds and 100 gives 1, so 3ha, which is 0.03平方km.
        QTest::newRow("ha and km, 350") << 9 << "350"
                                        << "100"
                                        << " 3ha"
                                        << "0.03平方km";
        QTest::newRow("m and ha, 100") << 6 << "100"
                                       << "100"
                                       << "10000平方m"
                                       << "1.ha";
        QTest::newRow("m and ha, 1") << 6 << "1"
                                     << "1"
                                     << "1平方m"
                                     << "0.0001ha";
        // Pair 8: each 15 rounds to 2 tens, so 4a, which is 0.0004平方km.
        QTest::newRow("a and km, 15") << 8 << "15"
                                      << "15"
                                      << "4a"
                                      << "0.0004平方km";
        QTest::newRow("a and km, 1000") << 8 << "1000"
                                        << "1000"
                                        << "10000a"
                                        << "1.平方km";
        // 9 × 11 = 99平方m. Dividing by a million gives 0.000099平方km, with all six places kept.
        QTest::newRow("m and km, area 99") << 4 << "9"
                                           << "11"
                                           << " 99平方m"
                                           << "0.000099平方km";
        QTest::newRow("m and km, 1 by 1") << 4 << "1"
                                          << "1"
                                          << " 1平方m"
                                          << "0.000001平方km";
        QTest::newRow("mm and m, 1000") << 2 << "1000"
                                        << "1000"
                                        << " 1000000平方mm"
                                        << "1.平方m";
        QTest::newRow("mm and m, 123 by 7") << 2 << "123"
                                            << "7"
                                            << " 861平方mm"
                                            << "0.000861平方m";
    }
    void results() {
        QFETCH(int, tani);
        QFETCH(QString, tate);
        QFETCH(QString, yoko);
        QFETCH(QString, kotae1);
        QFETCH(QString, kotae2);
        const Outcome o = m6::areas::compute(pair(tani), tate, yoko);
        QCOMPARE(o.verdict, Verdict::Ok);
        QCOMPARE(m6::areas::kotae1(pair(tani), o.area), kotae1);
        QCOMPARE(m6::areas::kotae2(pair(tani), o.area), kotae2);
    }

    void secondResultRoundsToItsPlaces() {
        // Eight places on the mm/cm scale, six on cm/m (no real area reaches
        // them, but the format is the scale's).
        QCOMPARE(m6::areas::kotae2(pair(3), 1), QStringLiteral("0.0001平方m"));
        QCOMPARE(traits(Grid::CmM).places, 6);
        QCOMPARE(traits(Grid::MmCm).places, 8);
        QCOMPARE(traits(Grid::MKm).places, 8);
    }

    // Each ruler has eleven captions, from 0 in steps of 1, 10 or 100. The last caption across
    // carries the length unit; the captions going down have none.
    void rulerCaptions_data() {
        QTest::addColumn<int>("tani");
        QTest::addColumn<QStringList>("yoko");
        QTest::addColumn<QStringList>("tate");
        const QStringList ones{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        const QStringList tens{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
        const QStringList hundreds{"0",   "100", "200", "300", "400", "500",
                                   "600", "700", "800", "900", "1000"};
        // Takes the list by value, so each row gets its own copy and the shared list stays
        // unchanged.
        const auto withEnd = [](QStringList l, const char* end) {
            l[10] = QString::fromUtf8(end);
            return l;
        };
        QTest::newRow("1") << 1 << withEnd(ones, "10mm") << ones;
        QTest::newRow("5") << 5 << withEnd(ones, "10m") << ones;
        QTest::newRow("7") << 7 << withEnd(tens, "100m") << tens;
        QTest::newRow("9") << 9 << withEnd(hundreds, "1000m") << hundreds;
        QTest::newRow("3") << 3 << withEnd(tens, "100cm") << tens;
        QTest::newRow("6") << 6 << withEnd(tens, "100m") << tens;
        QTest::newRow("8") << 8 << withEnd(hundreds, "1000m") << hundreds;
        QTest::newRow("2") << 2 << withEnd(hundreds, "1000mm") << hundreds;
        QTest::newRow("4") << 4 << withEnd(hundreds, "1000m") << hundreds;
    }
    void rulerCaptions() {
        QFETCH(int, tani);
        QFETCH(QStringList, yoko);
        QFETCH(QStringList, tate);
        QCOMPARE(yoko_captions(pair(tani)), yoko);
        QCOMPARE(tate_captions(pair(tani)), tate);
    }

    // Rows for pairs 1, 5, 7, 3 and 6 share one set of sizes: all 12, except the last caption
    // going down, which is 9.
    void rulerFonts_data() {
        QTest::addColumn<int>("tani");
        // Sizes of elements 0, 1, 9 and 10 of each ruler.
        QTest::addColumn<QList<double>>("yoko");
        QTest::addColumn<QList<double>>("tate");
        for (int t : {1, 5, 7, 3, 6})
            QTest::addRow("%d", t)
                << t << QList<double>{12, 12, 12, 12} << QList<double>{12, 12, 12, 9};
        QTest::newRow("9") << 9 << QList<double>{12, 9, 9, 9} << QList<double>{12, 9, 9, 8};
        QTest::newRow("8") << 8 << QList<double>{9, 9, 9, 9} << QList<double>{8, 8, 8, 8};
        QTest::newRow("4") << 4 << QList<double>{12, 12, 12, 12} << QList<double>{9, 9, 9, 8};
        QTest::newRow("2") << 2 << QList<double>{12, 12, 12, 10} << QList<double>{9, 9, 9, 8};
    }
    void rulerFonts() {
        QFETCH(int, tani);
        QFETCH(QList<double>, yoko);
        QFETCH(QList<double>, tate);
        const Pair& p = pair(tani);
        // Elements 2 to 8 are left out here and checked against element 1 below.
        const QList<double> y{p.yokoFont[0], p.yokoFont[1], p.yokoFont[9], p.yokoFont[10]};
        const QList<double> t{p.tateFont[0], p.tateFont[1], p.tateFont[9], p.tateFont[10]};
        QCOMPARE(y, yoko);
        QCOMPARE(t, tate);
        // The middle elements all share element 1's size.
        for (int i = 2; i <= 8; ++i) {
            QCOMPARE(p.yokoFont[i], p.yokoFont[1]);
            QCOMPARE(p.tateFont[i], p.tateFont[1]);
        }
    }

    // Small cells are 40 pixels a side, so 4 across and 3 down make a box of 160 by 120. There is
    // one black line for each row and one for each column of cells, 7 in all.
    void planSmallCells() {
        // 3 high, 4 wide at 40 pixels: a 160 x 120 lime box, each cell with
        // a black right and bottom edge.
        const Plan plan = draw_plan(Grid::MmCm, 3, 4);
        QCOMPARE(plan.lime, QList<QRect>{QRect(0, 0, 160, 120)});
        QCOMPARE(plan.black.size(), 7);
        const QImage img = coverage(plan.black);
        for (int i = 1; i <= 4; ++i) {
            // Each column line sits on the last pixel of its cell, from top to bottom, and is one
            // pixel wide: the pixel beside it stays white.
            QCOMPARE(img.pixel(40 * i - 1, 0), qRgb(0, 0, 0));
            QCOMPARE(img.pixel(40 * i - 1, 119), qRgb(0, 0, 0));
            QCOMPARE(img.pixel(40 * i - 2, 5), qRgb(255, 255, 255));
        }
        QCOMPARE(img.pixel(0, 39), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(159, 119), qRgb(0, 0, 0));
        // The lines stop at the box's edge: the pixel just past the right and bottom edges stays
        // white.
        QCOMPARE(img.pixel(160, 39), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(5, 120), qRgb(255, 255, 255));
        // 3 rows of 160 and 4 columns of 120, sharing 12 crossings.
        QCOMPARE(blackPixels(img), 3 * 160 + 4 * 120 - 12);
    }

    void planMiddleCells() {
        // On this grid cells are 4 pixels a side: 4 × 4 = 16 and 3 × 4 = 12.
        const Plan plan = draw_plan(Grid::CmM, 3, 4);
        QCOMPARE(plan.lime, QList<QRect>{QRect(0, 0, 16, 12)});
        QCOMPARE(blackPixels(coverage(plan.black)), 3 * 16 + 4 * 12 - 12);
    }

    void planNothingForNoCells() {
        // A zero on either side gives an empty plan, on every grid.
        QVERIFY(draw_plan(Grid::MmCm, 0, 0).isEmpty());
        QVERIFY(draw_plan(Grid::MmCm, 0, 5).isEmpty());
        QVERIFY(draw_plan(Grid::CmM, 7, 0).isEmpty());
        QVERIFY(draw_plan(Grid::MKm, 0, 1000).isEmpty());
    }

    // On this grid 1000 units take 400 pixels, so 0.4 pixels a unit, with a line every ten units.
    void planLargeUnits_data() {
        QTest::addColumn<int>("tate");
        QTest::addColumn<int>("yoko");
        QTest::addColumn<QRect>("lime");
        QTest::addColumn<int>("lines");
        // Below 100 units a 3 x 3 mark stands for the rectangle.
        QTest::newRow("area 99") << 9 << 11 << QRect(0, 0, 3, 3) << 0;
        QTest::newRow("area 1") << 1 << 1 << QRect(0, 0, 3, 3) << 0;
        // 10 by 10 gives a 4-pixel box with one row line and one column line, each on its last
        // pixel.
        QTest::newRow("area 100") << 10 << 10 << QRect(0, 0, 4, 4) << 2;
        QTest::newRow("1000 by 1000") << 1000 << 1000 << QRect(0, 0, 400, 400) << 200;
        // 250 down is 100 pixels and 37 across rounds to 15 pixels. There are 25 row lines (one
        // every ten of 250) and 3 column lines (37 has three whole tens).
        QTest::newRow("250 by 37") << 250 << 37 << QRect(0, 0, 15, 100) << 25 + 3;
        // One unit wide is less than a pixel: still a one-pixel column.
        QTest::newRow("1000 by 1") << 1000 << 1 << QRect(-1, 0, 2, 400) << 0;
    }
    void planLargeUnits() {
        QFETCH(int, tate);
        QFETCH(int, yoko);
        QFETCH(QRect, lime);
        QFETCH(int, lines);
        const Plan plan = draw_plan(Grid::MKm, tate, yoko);
        QCOMPARE(plan.lime, QList<QRect>{lime});
        QCOMPARE(plan.black.size(), lines);
        for (const QRect& r : plan.black) {
            // Every tenth unit, 4 pixels apart, never beyond the box.
            QVERIFY(r.width() == 1 || r.height() == 1);
            QVERIFY(lime.united(r) == lime);
            const int at = r.width() == 1 ? r.left() : r.top();
            // Lines fall on the last pixel of each 4-pixel tenth: pixels 3, 7, 11 and so on.
            QCOMPARE((at + 1) % 4, 0);
        }
    }

    void rulerTicks() {
        // Over 401 pixels a tick stands every 4 pixels, 0 to 400, so 101 ticks. Every tenth of
        // them, at each 40 pixels, is 10 pixels longer.
        const QImage fine = coverage(ruler_ticks(true, true, 401), QSize(401, 20));
        // 101 short ticks of 10 pixels; 11 of them long, 20 pixels.
        QCOMPARE(blackPixels(fine), 101 * 10 + 11 * 10);
        // Short ticks fill rows 10 to 19, the edge away from row 0; the long tick at 400 reaches
        // row 0.
        QCOMPARE(fine.pixel(4, 10), qRgb(0, 0, 0));
        QCOMPARE(fine.pixel(4, 9), qRgb(255, 255, 255));
        QCOMPARE(fine.pixel(400, 0), qRgb(0, 0, 0));
        // Without fine ticks, only the 11 long ticks remain, every 40 pixels across a width of 20.
        // A pixel at 4 stays white.
        const QImage plain = coverage(ruler_ticks(false, false, 401), QSize(20, 401));
        QCOMPARE(blackPixels(plain), 11 * 20);
        QCOMPARE(plain.pixel(0, 40), qRgb(0, 0, 0));
        QCOMPARE(plain.pixel(19, 400), qRgb(0, 0, 0));
        QCOMPARE(plain.pixel(15, 4), qRgb(255, 255, 255));
    }

    void helpText() {
        // The lines are separated by carriage returns alone, and a blank line is written as two of
        // them.
        QCOMPARE(help_text(), QStringLiteral("数字は整数で入れる\r\r①  たての長さを入れる\r"
                                             "②  よこの長さを入れる\r③  [面積をだす]をおす\r\r"
                                             "下にそれぞれの面積がでます"));
    }
};

M6_TEST_GUILESS_MAIN(TstAreapairs)
#include "tst_areapairs.moc"
