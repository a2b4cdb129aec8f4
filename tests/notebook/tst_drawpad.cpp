// The drawing rules of the notebook's surface, shared by the notebook window
// and the fraction drills' scratch pad.

#include "notebook/drawpad.h"
#include "support/testmain.h"
#include "support/typed_util.h"

#include <QImage>
#include <QTest>

using m6test::mouse;
using m6test::stroke;

// Each test gets a new 200 x 150 pad from init and checks its backing image through drawing()
// rather than the screen; only the last test also grabs the rendered widget.
class TstDrawpad : public QObject {
    Q_OBJECT
    std::unique_ptr<m6::DrawPad> pad;

    // Reads the pad's image in widget coordinates. Coordinates outside the image are not guarded
    // here.
    QColor at(int x, int y) const { return pad->drawing().pixelColor(x, y); }
    // Ink is anything other than the palette's Base colour, so every blank check depends on the
    // image being filled with exactly that colour.
    QColor background() const { return pad->palette().color(QPalette::Base); }
    // How many pixels of column x, rows y0..y1, are not background.
    int inked(int x, int y0, int y1) const {
        int n = 0;
        // Both ends are inclusive, so inked(100, 40, 60) looks at 21 pixels.
        for (int y = y0; y <= y1; ++y)
            n += at(x, y) != background();
        return n;
    }

private slots:
    // A new pad for each test means pen colour, width and drawing never carry over. Waiting for
    // exposure ensures the synthetic mouse events reach a visible widget.
    void init() {
        pad = std::make_unique<m6::DrawPad>();
        pad->resize(200, 150);
        pad->show();
        QVERIFY(QTest::qWaitForWindowExposed(pad.get()));
    }
    void cleanup() { pad.reset(); }

    // The image must match the widget size. A lightness below 100 is the test's idea of a dark
    // pen, not one exact colour.
    void startsBlankWithADarkThinPen() {
        QCOMPARE(pad->drawing().size(), QSize(200, 150));
        QCOMPARE(inked(100, 0, 149), 0);
        QCOMPARE(pad->penWidth(), 1);
        QVERIFY(pad->penColor().lightness() < 100);
    }

    void leftDragDrawsAContinuousTrail() {
        // Four points make three segments: along row 20, down column 60, then along row 80. Every
        // fifth pixel of each segment must carry the pen colour, so a gap left by a dropped move
        // fails.
        stroke(pad.get(), {{10, 20}, {60, 20}, {60, 80}, {120, 80}});
        for (int x = 10; x <= 60; x += 5)
            QVERIFY2(at(x, 20) == pad->penColor(), qPrintable(QString::number(x)));
        for (int y = 20; y <= 80; y += 5)
            QCOMPARE(at(60, y), pad->penColor());
        for (int x = 60; x <= 120; x += 5)
            QCOMPARE(at(x, 80), pad->penColor());
        // The pen position follows the last point of the drag.
        QCOMPARE(pad->penPosition(), QPoint(120, 80));
    }

    void aNewPressStartsANewStrokeWithoutAJoin() {
        stroke(pad.get(), {{10, 10}, {50, 10}});
        // Released, moved with no button, then pressed elsewhere.
        mouse(pad.get(), QEvent::MouseMove, {150, 120}, Qt::NoButton, Qt::NoButton);
        stroke(pad.get(), {{150, 120}, {190, 120}});
        QCOMPARE(at(190, 120), pad->penColor());
        // Nothing along the way from the end of the first to the start of the
        // second.
        for (int i = 1; i < 10; ++i) {
            // The samples run from (60, 21) to (140, 109), which lie exactly on the straight line
            // from (50, 10) to (150, 120), slope 1.1. A joining segment between the two strokes
            // would ink them.
            const QPoint p(50 + 10 * i, 10 + 11 * i);
            QVERIFY2(at(p.x(), p.y()) == background(), qPrintable(QString::number(i)));
        }
    }

    void pressAloneDrawsNothingButMovesThePen() {
        // A press on its own moves the pen position, but the whole of column 70 must stay blank.
        mouse(pad.get(), QEvent::MouseButtonPress, {70, 70}, Qt::RightButton, Qt::RightButton);
        QCOMPARE(pad->penPosition(), QPoint(70, 70));
        QCOMPARE(inked(70, 0, 149), 0);
    }

    // Each row is a set of buttons held during the move after a left press. "left and right" shows
    // that the left button must be held alone to draw.
    void onlyTheLeftButtonAloneDraws_data() {
        QTest::addColumn<int>("held");
        QTest::newRow("no button") << int(Qt::NoButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton);
    }
    void onlyTheLeftButtonAloneDraws() {
        QFETCH(int, held);
        mouse(pad.get(), QEvent::MouseButtonPress, {20, 30}, Qt::LeftButton, Qt::LeftButton);
        mouse(pad.get(), QEvent::MouseMove, {120, 30}, Qt::NoButton, Qt::MouseButtons(held));
        // Column 70 lies halfway along the line from x 20 to x 120 that a drawing move would have
        // made.
        QCOMPARE(inked(70, 0, 149), 0);
        // The position stays where the press left it.
        QCOMPARE(pad->penPosition(), QPoint(20, 30));
    }

    // Width 3 on row 50 must ink exactly 3 of the 21 scanned rows. clear() must wipe the ink but
    // keep the colour and width that were set before it, and the stroke on row 100 checks this.
    void redThickLineAndClearKeepsThePen() {
        pad->setPenColor(QColor(255, 0, 0));
        pad->setPenWidth(3);
        stroke(pad.get(), {{20, 50}, {180, 50}});
        QCOMPARE(at(100, 50), QColor(255, 0, 0));
        QCOMPARE(inked(100, 40, 60), 3);

        pad->clear();
        QCOMPARE(inked(100, 40, 60), 0);
        QCOMPARE(pad->penColor(), QColor(255, 0, 0));
        QCOMPARE(pad->penWidth(), 3);

        stroke(pad.get(), {{20, 100}, {180, 100}});
        QCOMPARE(at(100, 100), QColor(255, 0, 0));
        QCOMPARE(inked(100, 90, 110), 3);
    }

    void thinLineIsOnePixel() {
        stroke(pad.get(), {{20, 50}, {180, 50}});
        // At the default width of 1, exactly one of rows 40 to 60 is inked.
        QCOMPARE(inked(100, 40, 60), 1);
    }

    // Growing to 300 x 250 must enlarge the image while keeping earlier strokes at the same
    // coordinates. The new area must accept strokes too. grab() then checks the on-screen
    // rendering and not only the image.
    void drawingSurvivesGrowingAndIsShownOnScreen() {
        stroke(pad.get(), {{10, 10}, {40, 10}});
        pad->resize(300, 250);
        QCOMPARE(pad->drawing().size(), QSize(300, 250));
        QCOMPARE(at(20, 10), pad->penColor());
        // Drawing in the grown part works too.
        stroke(pad.get(), {{250, 200}, {290, 200}});
        QCOMPARE(at(270, 200), pad->penColor());
        const QImage shown = pad->grab().toImage();
        QCOMPARE(shown.pixelColor(20, 10), pad->penColor());
    }
};

M6_TEST_MAIN(TstDrawpad)
#include "tst_drawpad.moc"
