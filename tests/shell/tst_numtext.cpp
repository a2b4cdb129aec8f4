/*
 * Checks the helpers that turn typed text into numbers and numbers into text. leading_number reads
 * the number at the start of the text and stops at the first character that cannot continue it.
 * plain writes a value with a leading blank in the sign's place. trimmed_decimal, fixed and hashes
 * write a chosen count of decimal places, each with its own rules for zeros and halves. The float
 * overloads write a float at its own precision, not as the double it widens to.
 */
#include "shell/numtext.h"
#include "support/testmain.h"

#include <QTest>

#include <cmath>

using namespace m6::numtext;

class TstNumtext : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Text with no number in it gives 0, not an error.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("leading zero") << "07" << 7.0;
        QTest::newRow("decimal") << "0.07" << 0.07;
        QTest::newRow("trailing zero") << "7.0" << 7.0;
        // Blanks are skipped anywhere, even between digits, so " 1 2 . 5" reads as 12.5.
        QTest::newRow("blanks anywhere") << " 1 2 . 5" << 12.5;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("letter ends it") << "12abc" << 12.0;
        QTest::newRow("sign") << "-3.5" << -3.5;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("sign after digits ends it") << "4-3" << 4.0;
        // The e counts as a letter like any other, so "1e3" stops after the 1.
        QTest::newRow("no exponent") << "1e3" << 1.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("point first") << ".5" << 0.5;
        // Full-width digits, the full-width point and the ideographic space count as their ASCII
        // forms.
        QTest::newRow("full-width digits") << "１２．５" << 12.5;
        QTest::newRow("ideographic space") << "\u3000３" << 3.0;
        QTest::newRow("line end") << "5\r\n" << 5.0;
        QTest::newRow("comma ends it") << "1,000" << 1.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leading_number(text), value);
    }
    void leadingNumberHuge() {
        const QString thousand(1000, QLatin1Char('9'));
        // A thousand nines overflow the double to infinity rather than failing.
        QVERIFY(std::isinf(leading_number(thousand)));
        // A 1 after a thousand zeros underflows to exactly 0.
        QCOMPARE(leading_number(QStringLiteral("0.") + QString(1000, QLatin1Char('0')) + "1"), 0.0);
    }

    void plainSingle_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // A non-negative value gets a blank where a minus sign would go, as the negative row
        // shows.
        QTest::newRow("whole") << 7.0f << " 7";
        QTest::newRow("0.07*100") << 0.07f * 100.0f << " 7";
        QTest::newRow("decimal") << 12.3f << " 12.3";
        QTest::newRow("zero") << 0.0f << " 0";
        QTest::newRow("negative") << -2.5f << "-2.5";
        QTest::newRow("small") << 0.001f << " 0.001";
        QTest::newRow("seven digits") << 1234567.0f << " 1234567";
        // A float keeps seven significant digits, so 12345678 is written as 12345680, and very
        // small values switch to exponent form with two exponent digits.
        QTest::newRow("eight digits") << 12345678.0f << " 12345680";
        QTest::newRow("tiny") << 1e-9f << " 1E-09";
    }
    void plainSingle() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(plain(value), text);
    }
    void plainDouble_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 7.0 << " 7";
        QTest::newRow("0.07*100") << 0.07 * 100.0 << " 7";
        // The sum 0.1+0.2 is not exactly 0.3 as a double, yet it prints as 0.3.
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << " 0.3";
        QTest::newRow("large") << 90000000.0 << " 90000000";
        QTest::newRow("decimal") << 0.000005 << " 0.000005";
    }
    void plainDouble() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(plain(value), text);
    }

    void trimmed_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("q");
        QTest::addColumn<QString>("text");
        // p is the most decimal places kept and q the fewest; trailing zeros are dropped only down
        // to q, so 2 with q1 gives 2.0 and 0.07 with q4 gives 0.0700.
        QTest::newRow("0.05 p3 q1") << 0.05 << 3 << 1 << "0.05";
        QTest::newRow("0.5 p3 q1") << 0.5 << 3 << 1 << "0.5";
        QTest::newRow("2 p3 q1") << 2.0 << 3 << 1 << "2.0";
        QTest::newRow("2 p1 q0") << 2.0 << 1 << 0 << "2";
        QTest::newRow("0.123 p3 q1") << 0.123 << 3 << 1 << "0.123";
        QTest::newRow("0.0005 p4 q2") << 0.0005 << 4 << 2 << "0.0005";
        QTest::newRow("0.5 p4 q2") << 0.5 << 4 << 2 << "0.50";
        QTest::newRow("2.5 p4 q2") << 2.5 << 4 << 2 << "2.50";
        QTest::newRow("2 p6 q4") << 2.0 << 6 << 4 << "2.0000";
        QTest::newRow("0.07 p6 q4") << 0.07 << 6 << 4 << "0.0700";
        QTest::newRow("0.000003 p6 q4") << 0.000003 << 6 << 4 << "0.000003";
        QTest::newRow("rounded at p") << 0.12345 << 3 << 1 << "0.123";
    }
    void trimmed() {
        QFETCH(double, value);
        QFETCH(int, p);
        QFETCH(int, q);
        QFETCH(QString, text);
        QCOMPARE(trimmed_decimal(value, p, q), text);
        // The float overload must give the same text as the double for every row.
        QCOMPARE(trimmed_decimal(static_cast<float>(value), p, q), text);
    }

    void fixedFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.6 one place") << 0.2 * 3 << 1 << "0.6";
        QTest::newRow("3 one place") << 3.0 << 1 << "3.0";
        QTest::newRow("12.3 two places") << 12.3 << 2 << "12.30";
        QTest::newRow("5 two places") << 5.0 << 2 << "5.00";
        // Halves round away from zero: 0.125 becomes 0.13 and -0.25 becomes -0.3.
        QTest::newRow("half away from zero") << 0.125 << 2 << "0.13";
        QTest::newRow("negative half") << -0.25 << 1 << "-0.3";
        QTest::newRow("carry") << 9.96 << 1 << "10.0";
        QTest::newRow("no places") << 2.5 << 0 << "3";
        // A negative value that rounds to zero prints without its sign.
        QTest::newRow("rounds to zero") << -0.01 << 1 << "0.0";
    }
    void fixedFormats() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(QString, text);
        QCOMPARE(fixed(value, places), text);
    }
    void fixedSingleUsesItsOwnDecimal() {
        // The single 0.7 is 0.699999988 as a double; written at its own
        // precision it is 0.7, so one place keeps it.
        QCOMPARE(fixed(0.7f, 1), QStringLiteral("0.7"));
        QCOMPARE(fixed(static_cast<double>(0.7f), 8), QStringLiteral("0.69999999"));
        QCOMPARE(fixed(0.7f, 8), QStringLiteral("0.70000000"));
    }

    void hashFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.12") << 0.12 << 8 << "0.12";
        // Trailing zeros are dropped but the point stays, so a whole number ends in a bare point.
        QTest::newRow("whole keeps point") << 1.0 << 8 << "1.";
        QTest::newRow("zero keeps point") << 0.0 << 8 << "0.";
        QTest::newRow("0.0012") << 0.0012 << 8 << "0.0012";
        QTest::newRow("rounded to eight") << 0.123456789 << 8 << "0.12345679";
        QTest::newRow("rounded to six") << 0.123456789 << 6 << "0.123457";
        // A value below half of the last place rounds to zero and prints as "0.".
        QTest::newRow("tiny to zero") << 0.000000001 << 8 << "0.";
    }
    void hashFormats() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(QString, text);
        QCOMPARE(hashes(value, places), text);
    }
    // The float 1.2 is written at its own precision, so the digits it gains as a double do not
    // appear.
    void hashSingle() { QCOMPARE(hashes(1.2f, 8), QStringLiteral("1.2")); }
};

M6_TEST_APPLESS_MAIN(TstNumtext)
#include "tst_numtext.moc"
