/*
 * Checks the layout helpers: cint16 rounds halves to the even neighbour and clamps to the 16-bit
 * range, set_cont and Scale::place take width and height before x and y, and Scale multiplies
 * design sizes by its factor with the same half-to-even rounding, done in single precision when
 * its second member is true.
 */
#include "shell/layout.h"
#include "support/testmain.h"

#include <QLabel>
#include <QTest>

class TstLayout : public QObject {
    Q_OBJECT
private slots:
    void halvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.4999") << 2.4999 << 2;
        QTest::newRow("2.5001") << 2.5001 << 3;
        QTest::newRow("0.5") << 0.5 << 0;
        // Values past the 16-bit range clamp to its ends instead of wrapping.
        QTest::newRow("above range") << 40000.0 << 32767;
        QTest::newRow("below range") << -40000.0 << -32768;
    }
    void halvesToEven() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(int(m6::cint16(value)), expected);
    }

    void setContOrder() {
        QWidget parent;
        auto* l = new QLabel(&parent);
        // The arguments run width, height, x, y, while QRect takes x, y, width, height.
        m6::set_cont(l, 30, 40, 5, 6);
        QCOMPARE(l->geometry(), QRect(5, 6, 30, 40));
    }

    void scaleAtDesignSizeIsIdentity() {
        // An 800 x 600 screen gives the fraction drill a factor of exactly 1.
        const m6::Scale s{600.0 / 600.0, false};
        QWidget parent;
        auto* l = new QLabel(&parent);
        s.place(l, 123, 45, 67, 89);
        QCOMPARE(l->geometry(), QRect(67, 89, 123, 45));
        QCOMPARE(s.fontSize(24), 24.0);
    }

    void scaleRoundsProducts() {
        const m6::Scale s{1.5, false};
        // Each product here lands exactly on a half, so the rows show rounding to the even
        // neighbour rather than always up.
        QCOMPARE(int(s(5)), 8);  // 7.5 -> 8
        QCOMPARE(int(s(3)), 4);  // 4.5 -> 4
        QCOMPARE(int(s(7)), 10); // 10.5 -> 10
    }

    void singlePrecisionProduct() {
        // 569 * (1024/569 in single precision) is not exactly 1024 in double,
        // but the single-precision product is.
        const float f = 1024.0f / 569.0f;
        const m6::Scale s{static_cast<double>(f), true};
        QCOMPARE(s.product(569), static_cast<double>(569.0f * f));
        QCOMPARE(int(s(569)), 1024);
    }
};

M6_TEST_MAIN(TstLayout)
#include "tst_layout.moc"
