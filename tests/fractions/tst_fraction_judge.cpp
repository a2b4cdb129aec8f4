/*
 * Table-driven checks of judge_answer and of the Fraction type with its gcd and lcm helpers.
 * judge_answer takes the three typed boxes as strings and a StoredAnswer of qint16 numbers, and
 * returns a verdict plus an optional titled message. judge_data lists the cases, and judge fetches
 * one row at a time, builds the stored answer and compares both the verdict and the message.
 * fractionArithmetic covers sign and reduction normalisation, mixed-number text and the operations
 * that return no value.
 */
#include "fractions/fraction.h"
#include "fractions/judge.h"
#include "support/testmain.h"

#include <QTest>

using m6::fractions::Fraction;

class TstFractionJudge : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the typed whole, bunbo and bunsi strings, then the stored seisuu, bunbo and
    // bunsi, the expected verdict, and the message text and title; an empty text stands for no
    // message.
    void judge_data() {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("bunbo");
        QTest::addColumn<QString>("bunsi");
        QTest::addColumn<int>("seisuu");
        QTest::addColumn<int>("storedBunbo");
        QTest::addColumn<int>("storedBunsi");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");

        const QString yakubun = QStringLiteral("約分していないよ");
        // Typed 6/4 has the value of the stored 3/2 but is not reduced, so the message names
        // gcd(6, 4) = 2.
        QTest::newRow("unreduced by 2") << ""
                                        << "6"
                                        << "4" << 0 << 3 << 2 << false
                                        << "分母の 6 と、分子の 4 は 2 で約分できるよ。" << yakubun;
        // 12/8 reduces by 4 straight to 3/2, so the factor quoted is the greatest common divisor,
        // not the smallest shared one (2).
        QTest::newRow("unreduced by 4")
            << ""
            << "12"
            << "8" << 0 << 3 << 2 << false << "分母の 12 と、分子の 8 は 4 で約分できるよ。"
            << yakubun;
        // The typed whole part 1 matches the stored 1, so 4/10 against the stored bunbo 5 and
        // bunsi 2 is still checked for reduction and gets the factor 2.
        QTest::newRow("unreduced with whole part")
            << "1"
            << "10"
            << "4" << 1 << 5 << 2 << false << "分母の 10 と、分子の 4 は 2 で約分できるよ。"
            << yakubun;
        // Leading zeros are dropped before comparing and quoting: "0" counts as whole 0, and the
        // message says 6 and 4, not 06 and 004.
        QTest::newRow("unreduced with leading zeros")
            << "0"
            << "06"
            << "004" << 0 << 3 << 2 << false << "分母の 6 と、分子の 4 は 2 で約分できるよ。"
            << yakubun;
        // 3/2 with an empty whole box has bunsi above bunbo and is not a whole number, so the hint
        // is to write it as a mixed number.
        QTest::newRow("improper, not whole")
            << ""
            << "2"
            << "3" << 1 << 2 << 1 << false << "仮分数は帯分数になおしてね。"
            << "おしいよ";
        // 6/2 comes out exactly to 3, so it gets its own text and title instead of the
        // mixed-number hint given to 3/2.
        QTest::newRow("improper, whole") << ""
                                         << "2"
                                         << "6" << 3 << 0 << 0 << false << "整数になおせるよ"
                                         << "もう少し";
        // 5/2 is not the stored 1 1/3 in value, yet it still gets the improper-fraction message.
        QTest::newRow("improper of the wrong value")
            << ""
            << "2"
            << "5" << 1 << 3 << 1 << false << "仮分数は帯分数になおしてね。"
            << "おしいよ";
        // The typed whole part 0 differs from the stored 1, and the unreduced 2/4 then earns no
        // message.
        QTest::newRow("whole part differs: no message") << "0"
                                                        << "4"
                                                        << "2" << 1 << 2 << 1 << false << ""
                                                        << "";
        // 4/4 has bunsi equal to bunbo and gets no improper-fraction message, although its value
        // is the stored whole number 1.
        QTest::newRow("equal numbers: no message") << ""
                                                   << "4"
                                                   << "4" << 1 << 0 << 0 << false << ""
                                                   << "";
        // 6/4 could be reduced, but the typed whole part 2 does not match the stored 0, so nothing
        // is said.
        QTest::newRow("unreduced but whole part wrong: no message")
            << "2"
            << "6"
            << "4" << 0 << 3 << 2 << false << ""
            << "";
        QTest::newRow("other value, proper: no message") << ""
                                                         << "5"
                                                         << "3" << 0 << 3 << 2 << false << ""
                                                         << "";
        // All three boxes empty against the stored 1/2: wrong and silent.
        QTest::newRow("all empty, answer 1/2") << ""
                                               << ""
                                               << "" << 0 << 2 << 1 << false << ""
                                               << "";

        // An empty whole box here and "0" in the next row are both accepted for a stored whole
        // part of 0.
        QTest::newRow("right, below 1, whole empty") << ""
                                                     << "3"
                                                     << "2" << 0 << 3 << 2 << true << ""
                                                     << "";
        QTest::newRow("right, below 1, whole 0") << "0"
                                                 << "3"
                                                 << "2" << 0 << 3 << 2 << true << ""
                                                 << "";
        QTest::newRow("right, mixed") << "1"
                                      << "5"
                                      << "1" << 1 << 5 << 1 << true << ""
                                      << "";
        // "007" parses to 7, and the empty bunbo and bunsi boxes match stored zeros.
        QTest::newRow("right, whole with 007") << "007"
                                               << ""
                                               << "" << 7 << 0 << 0 << true << ""
                                               << "";
        // Explicit zeros in the fraction boxes match stored zeros just as empty boxes do.
        QTest::newRow("right, whole with zeros in the boxes") << "7"
                                                              << "0"
                                                              << "0" << 7 << 0 << 0 << true << ""
                                                              << "";
        QTest::newRow("empty boxes satisfy an empty problem") << ""
                                                              << ""
                                                              << "" << 0 << 0 << 0 << true << ""
                                                              << "";
        // Four-digit entries in every box against 1 1/2: wrong, and no message, although bunsi and
        // bunbo share the factor 9999.
        QTest::newRow("largest entries") << "9999"
                                         << "9999"
                                         << "9999" << 1 << 2 << 1 << false << ""
                                         << "";
    }
    void judge() {
        QFETCH(QString, whole);
        QFETCH(QString, bunbo);
        QFETCH(QString, bunsi);
        QFETCH(int, seisuu);
        QFETCH(int, storedBunbo);
        QFETCH(int, storedBunsi);
        QFETCH(bool, right);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // The int columns are narrowed to qint16 to build StoredAnswer; every value in the table
        // fits that range.
        const m6::fractions::StoredAnswer stored{static_cast<qint16>(seisuu),
                                                 static_cast<qint16>(storedBunbo),
                                                 static_cast<qint16>(storedBunsi)};
        const auto j = m6::fractions::judge_answer(whole, bunbo, bunsi, stored);
        QCOMPARE(j.right, right);
        // An empty expected text means the optional message must be absent, not present with empty
        // text.
        if (text.isEmpty()) {
            QVERIFY(!j.message.has_value());
        } else {
            QVERIFY(j.message.has_value());
            QCOMPARE(j.message->text, text);
            QCOMPARE(j.message->title, title);
        }
    }

    void fractionArithmetic() {
        // make returns an optional, and dereferencing it is sound here because both denominators
        // are non-zero.
        const Fraction a = *Fraction::make(2, 3);
        const Fraction b = *Fraction::make(4, 5);
        QCOMPARE((a * b).text(), QStringLiteral("8/15"));
        // 2/3 + 4/5 = 22/15, printed in mixed form as the whole part, a space, then the proper
        // remainder 7/15.
        QCOMPARE((a + b).text(), QStringLiteral("1 7/15"));
        QCOMPARE((a - b).text(), QStringLiteral("-2/15"));
        QVERIFY((a - b).isNegative());
        // (2/3) ÷ (4/5) = 10/12, which comes back reduced to 5/6.
        QCOMPARE(a.divided(b)->text(), QStringLiteral("5/6"));
        // Dividing by zero and making a fraction with a zero denominator both give an empty
        // optional instead of a value.
        QVERIFY(!a.divided(Fraction(0)).has_value());
        QVERIFY(!Fraction::make(1, 0).has_value());
        // 6/-8 is normalised to -3/4: it is reduced by 2 and the sign moves to the numerator, so
        // den() is the positive 4.
        QCOMPARE(*Fraction::make(6, -8), *Fraction::make(-3, 4));
        QCOMPARE(Fraction::make(6, -8)->den(), qint64(4));
        // mixed(2, 1, 3) is 2 1/3 = 7/3, and wholePart and properNum split it back into 2 and 1.
        const Fraction m = *Fraction::mixed(2, 1, 3);
        QCOMPARE(m.num(), qint64(7));
        QCOMPARE(m.den(), qint64(3));
        QCOMPARE(m.wholePart(), qint64(2));
        QCOMPARE(m.properNum(), qint64(1));
        QCOMPARE((m * Fraction(3)).text(), QStringLiteral("7"));
        QVERIFY((m * Fraction(3)).isWhole());
        // Zero is stored with denominator 1, whatever denominator it was made with.
        QCOMPARE(Fraction::make(0, 7)->den(), qint64(1));
        // gcd ignores signs and gives n for gcd(0, n); lcm with a zero argument is 0.
        QCOMPARE(m6::fractions::gcd(12, 18), qint64(6));
        QCOMPARE(m6::fractions::gcd(0, 5), qint64(5));
        QCOMPARE(m6::fractions::gcd(-4, 6), qint64(2));
        QCOMPARE(m6::fractions::lcm(4, 6), qint64(12));
        QCOMPARE(m6::fractions::lcm(0, 6), qint64(0));
    }
};

M6_TEST_GUILESS_MAIN(TstFractionJudge)
#include "tst_fraction_judge.moc"
