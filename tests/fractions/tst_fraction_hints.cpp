/*
 * Tests the fraction drills' hint builders against worked problems. Two-term kinds 12 to 19 get a
 * first hint of four cells and a second hint in which the cancelling factors yakubun1 and yakubun2
 * have divided the cells they pair. Three-term kinds get a product hint that turns divisors over,
 * and a common-denominator sum hint when a plus or minus is present. They also get an exact value
 * that works × and ÷ before + and −. threeTermSum checks each sum hint against that value, not
 * only against fixed strings.
 */
#include "fractions/hints.h"
#include "support/testmain.h"

#include <QTest>

using m6::fractions::HintTexts;
using m6::fractions::TwoTermOperands;

// Lets TwoTermOperands be used as a QTest data column.
Q_DECLARE_METATYPE(TwoTermOperands)

namespace {
// Turns an absent hint into the one-word list "none", so rows that expect no hint compare with
// QCOMPARE like the others.
QStringList list(const std::optional<HintTexts>& h) {
    if (!h)
        return {QStringLiteral("none")};
    return QStringList(h->begin(), h->end());
}
// The arguments are the whole part, denominator and numerator of each term. For 5/6 × 4 the 4 sits
// in N2 with D2 = 0; a whole first term sits in W1 with D1 = 0.
TwoTermOperands ops(int W1, int D1, int N1, int W2, int D2, int N2) {
    return TwoTermOperands{W1, D1, N1, W2, D2, N2};
}
} // namespace

class TstFractionHints : public QObject {
    Q_OBJECT
private slots:
    // Both levels for every kind: top left, bottom left, top right, bottom right.
    void twoTerm_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TwoTermOperands>("o");
        QTest::addColumn<int>("yakubun1");
        QTest::addColumn<int>("yakubun2");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");

        // Kind 12, 5/6 × 4: the first level writes 4 as 4/1. yakubun1 = 2 divides the bottom-left
        // 6 and the top-right 4, giving 5 3 2 1.
        QTest::newRow("12: 5/6 x 4")
            << 12 << ops(0, 6, 5, 0, 0, 4) << 2 << 0 << QStringList{"5", "6", "4", "1"}
            << QStringList{"5", "3", "2", "1"};
        QTest::newRow("13: 2 1/3 x 4")
            << 13 << ops(2, 3, 1, 0, 0, 4) << 0 << 0 << QStringList{"7", "3", "4", "1"}
            << QStringList{"7", "3", "4", "1"};
        // 1 1/8 becomes 9/8; yakubun1 = 4 cancels the 8 against the 4, leaving 9/2 × 1/1.
        QTest::newRow("13: 1 1/8 x 4")
            << 13 << ops(1, 8, 1, 0, 0, 4) << 4 << 0 << QStringList{"9", "8", "4", "1"}
            << QStringList{"9", "2", "1", "1"};
        // Kind 14, 4/9 × 3/8: yakubun1 = 3 cancels the 9 with the 3, and yakubun2 = 4 cancels the
        // top-left 4 with the bottom-right 8, giving 1 3 1 2.
        QTest::newRow("14: 4/9 x 3/8")
            << 14 << ops(0, 9, 4, 0, 8, 3) << 3 << 4 << QStringList{"4", "9", "3", "8"}
            << QStringList{"1", "3", "1", "2"};
        // Mixed numbers become 3/2 × 8/3; yakubun1 = 2 turns the 2 and the 8 into 1 and 4, and
        // yakubun2 = 3 turns both 3s into 1.
        QTest::newRow("15: 1 1/2 x 2 2/3")
            << 15 << ops(1, 2, 1, 2, 3, 2) << 2 << 3 << QStringList{"3", "2", "8", "3"}
            << QStringList{"1", "1", "4", "1"};
        // A whole-number divisor is shown as its reciprocal, 1/6; yakubun2 = 3 then cancels the
        // top-left 3 with the bottom-right 6.
        QTest::newRow("16: 3/4 / 6")
            << 16 << ops(0, 4, 3, 0, 0, 6) << 0 << 3 << QStringList{"3", "4", "1", "6"}
            << QStringList{"1", "4", "1", "2"};
        QTest::newRow("16: 6/7 / 3")
            << 16 << ops(0, 7, 6, 0, 0, 3) << 0 << 3 << QStringList{"6", "7", "1", "3"}
            << QStringList{"2", "7", "1", "1"};
        // 8/3 × 1/4 after turning the 4 over; yakubun2 = 4 cancels the 8 with the 4, leaving 2/3 ×
        // 1/1.
        QTest::newRow("17: 2 2/3 / 4")
            << 17 << ops(2, 3, 2, 0, 0, 4) << 0 << 4 << QStringList{"8", "3", "1", "4"}
            << QStringList{"2", "3", "1", "1"};
        // 2/5 and 4/3 share no factor, so both levels are the same.
        QTest::newRow("18: 2/5 / 3/4")
            << 18 << ops(0, 5, 2, 0, 4, 3) << 0 << 0 << QStringList{"2", "5", "4", "3"}
            << QStringList{"2", "5", "4", "3"};
        // Kind 18 turns 9/8 over to 8/9. yakubun1 = 4 pairs the bottom-left 4 with the top-right
        // 8, and yakubun2 = 3 pairs the top-left 3 with the bottom-right 9.
        QTest::newRow("18: 3/4 / 9/8")
            << 18 << ops(0, 4, 3, 0, 8, 9) << 4 << 3 << QStringList{"3", "4", "8", "9"}
            << QStringList{"1", "1", "2", "3"};
        // 3/2 ÷ 9/4 becomes 3/2 × 4/9 and then cancels as in kind 18, again giving 1 1 2 3.
        QTest::newRow("19: 1 1/2 / 2 1/4")
            << 19 << ops(1, 2, 1, 2, 4, 1) << 2 << 3 << QStringList{"3", "2", "4", "9"}
            << QStringList{"1", "1", "2", "3"};
        // A first term without a fraction part counts its denominator as 1.
        QTest::newRow("17: whole first term")
            << 17 << ops(3, 0, 0, 0, 0, 2) << 0 << 0 << QStringList{"3", "1", "1", "2"}
            << QStringList{"3", "1", "1", "2"};
        // A factor that does not divide shows a decimal.
        QTest::newRow("14: factor not dividing")
            << 14 << ops(0, 3, 3, 0, 4, 2) << 2 << 0 << QStringList{"3", "3", "2", "4"}
            << QStringList{"3", "1.5", "1", "4"};
        // Kind 20 is a three-term kind, and it gets no two-term hint at either level.
        QTest::newRow("other kind")
            << 20 << ops(0, 3, 2, 0, 4, 3) << 0 << 0 << QStringList{"none"} << QStringList{"none"};
    }
    void twoTerm() {
        QFETCH(int, kind);
        QFETCH(TwoTermOperands, o);
        QFETCH(int, yakubun1);
        QFETCH(int, yakubun2);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QCOMPARE(list(m6::fractions::kakeru_hinto(kind, o)), first);
        QCOMPARE(list(m6::fractions::kakeru_hinto2(kind, o, yakubun1, yakubun2)), second);
    }

    void bothFactorsZeroGiveTheFirstLevel() {
        const TwoTermOperands o = ops(1, 5, 2, 1, 7, 3);
        // With both factors 0 nothing is cancelled, so for each kind from 12 to 19 the second
        // level equals the first on the same operands.
        for (int kind = 12; kind <= 19; ++kind)
            QCOMPARE(list(m6::fractions::kakeru_hinto2(kind, o, 0, 0)),
                     list(m6::fractions::kakeru_hinto(kind, o)));
    }

    void operators() {
        // Codes 0 to 3 give full-width plus, full-width minus, × and ÷; codes outside that range
        // give an empty string.
        QCOMPARE(m6::fractions::operator_text(0), QString(QChar(0xFF0B)));
        QCOMPARE(m6::fractions::operator_text(1), QString(QChar(0xFF0D)));
        QCOMPARE(m6::fractions::operator_text(2), QString(QChar(0x00D7)));
        QCOMPARE(m6::fractions::operator_text(3), QString(QChar(0x00F7)));
        QCOMPARE(m6::fractions::operator_text(4), QString());
        QCOMPARE(m6::fractions::operator_text(-1), QString());
    }

    void threeTermProduct_data() {
        QTest::addColumn<int>("op1");
        QTest::addColumn<int>("op2");
        QTest::addColumn<QStringList>("upper"); // lblhinto(1), (3), (5)
        QTest::addColumn<QStringList>("lower"); // lblhinto(0), (2), (4)
        // 2/3 x 4/5 / 3/7
        QTest::newRow("x /") << 2 << 3 << QStringList{"2", "4", "7"} << QStringList{"3", "5", "3"};
        QTest::newRow("x x") << 2 << 2 << QStringList{"2", "4", "3"} << QStringList{"3", "5", "7"};
        QTest::newRow("/ /") << 3 << 3 << QStringList{"2", "5", "7"} << QStringList{"3", "4", "3"};
        // Any code other than x turns the fraction over.
        QTest::newRow("unknown codes")
            << 7 << 0 << QStringList{"2", "5", "7"} << QStringList{"3", "4", "3"};
    }
    void threeTermProduct() {
        QFETCH(int, op1);
        QFETCH(int, op2);
        QFETCH(QStringList, upper);
        QFETCH(QStringList, lower);
        // Six label texts in problem order; in each row the first term lands as 2 over 3, whatever
        // the codes.
        const std::array<QString, 6> lblmon{"2", "3", "4", "5", "3", "7"};
        const auto h = m6::fractions::three_term_product_hint(lblmon, op1, op2);
        QCOMPARE((QStringList{h[1], h[3], h[5]}), upper);
        QCOMPARE((QStringList{h[0], h[2], h[4]}), lower);
    }

    void threeTermSum_data() {
        QTest::addColumn<QList<int>>("values"); // numerator, denominator of each fraction
        QTest::addColumn<int>("op1");
        QTest::addColumn<int>("op2");
        QTest::addColumn<QStringList>("numerators");
        QTest::addColumn<QStringList>("signs");
        QTest::addColumn<QString>("denominator");
        QTest::addColumn<bool>("productFirst");
        const QString plus = QChar(0xFF0B), minus = QChar(0xFF0D);
        // Over the common denominator 12, the terms 1/2, 1/3 and 1/4 become 6/12, 4/12 and 3/12;
        // with no × or ÷, all three numerators are shown.
        QTest::newRow("1/2 + 1/3 + 1/4")
            << QList<int>{1, 2, 1, 3, 1, 4} << 0 << 0 << QStringList{"6", "4", "3"}
            << QStringList{plus, plus} << "12" << false;
        QTest::newRow("3/4 - 1/3 + 1/6")
            << QList<int>{3, 4, 1, 3, 1, 6} << 1 << 0 << QStringList{"9", "4", "2"}
            << QStringList{minus, plus} << "12" << false;
        // × comes first: 1/3 × 3/4 = 1/4; then 1/2 + 1/4 over 4 gives numerators 2 and 1 and a
        // single sign.
        QTest::newRow("1/2 + 1/3 x 3/4")
            << QList<int>{1, 2, 1, 3, 3, 4} << 0 << 2 << QStringList{"2", "1"} << QStringList{plus}
            << "4" << true;
        // 4/5 ÷ 2/3 = 12/10, reduced to 6/5 before the common denominator is found; then 6/5 − 1/2
        // over 10 gives numerators 12 and 5.
        QTest::newRow("4/5 / 2/3 - 1/2")
            << QList<int>{4, 5, 2, 3, 1, 2} << 3 << 1 << QStringList{"12", "5"}
            << QStringList{minus} << "10" << true;
        // 2/3 ÷ 4/9 = 3/2, and 1/3 + 3/2 over 6 gives numerators 2 and 9.
        QTest::newRow("1/3 + 2/3 / 4/9")
            << QList<int>{1, 3, 2, 3, 4, 9} << 0 << 3 << QStringList{"2", "9"} << QStringList{plus}
            << "6" << true;
        // Terms that already share a denominator keep it.
        QTest::newRow("3/5 + 1/2 x 4/5")
            << QList<int>{3, 5, 1, 2, 4, 5} << 0 << 2 << QStringList{"3", "2"} << QStringList{plus}
            << "5" << true;
    }
    void threeTermSum() {
        QFETCH(QList<int>, values);
        QFETCH(int, op1);
        QFETCH(int, op2);
        QFETCH(QStringList, numerators);
        QFETCH(QStringList, signs);
        QFETCH(QString, denominator);
        QFETCH(bool, productFirst);
        std::array<int, 6> v{};
        std::copy(values.begin(), values.end(), v.begin());
        const auto h = m6::fractions::three_term_sum_hint(v, op1, op2);
        QVERIFY(h.has_value());
        QCOMPARE(h->numerators, numerators);
        QCOMPARE(h->signs, signs);
        QCOMPARE(h->denominator, denominator);
        QCOMPARE(h->caption, productFirst ? QStringLiteral("×と÷を先に計算して、通分すると")
                                          : QStringLiteral("通分して１つの分数にすると"));
        // The hint is true: the fraction it shows is the problem's value.
        qint64 top = h->numerators.at(0).toLongLong();
        for (int i = 0; i < h->signs.size(); ++i) {
            const qint64 n = h->numerators.at(i + 1).toLongLong();
            top += h->signs.at(i) == QChar(0xFF0B) ? n : -n;
        }
        const auto value = m6::fractions::three_term_value(v, op1, op2);
        QVERIFY(value.has_value());
        QCOMPARE(*m6::fractions::Fraction::make(top, h->denominator.toLongLong()), *value);
    }

    void noSumHintWithoutPlusOrMinus() {
        const std::array<int, 6> v{2, 3, 4, 5, 3, 7};
        // No sum hint is given without a plus or minus. None is given either when a code is
        // unknown, even next to a plus (0, 9) or a minus (5, 1).
        QVERIFY(!m6::fractions::three_term_sum_hint(v, 2, 3).has_value());
        QVERIFY(!m6::fractions::three_term_sum_hint(v, 0, 9).has_value());
        QVERIFY(!m6::fractions::three_term_sum_hint(v, 5, 1).has_value());
        // A division by a zero fraction cannot be worked out.
        const std::array<int, 6> zero{1, 2, 0, 3, 1, 4};
        // 1/2 ÷ 0/3 divides by a zero fraction; the next case has a first denominator of 0.
        QVERIFY(!m6::fractions::three_term_sum_hint(zero, 3, 0).has_value());
        const std::array<int, 6> noDen{1, 0, 1, 3, 1, 4};
        QVERIFY(!m6::fractions::three_term_sum_hint(noDen, 0, 0).has_value());
    }

    void threeTermValue_data() {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("op1");
        QTest::addColumn<int>("op2");
        QTest::addColumn<QString>("value");
        // 8/15 ÷ 3/7 = 56/45, which text() writes as a mixed number.
        QTest::newRow("2/3 x 4/5 / 3/7") << QList<int>{2, 3, 4, 5, 3, 7} << 2 << 3 << "1 11/45";
        QTest::newRow("x before +") << QList<int>{1, 2, 1, 3, 3, 4} << 0 << 2 << "3/4";
        // 3/4 ÷ 3/2 = 1/2 comes first, then 7/8 − 1/2 = 3/8.
        QTest::newRow("/ before -") << QList<int>{7, 8, 3, 4, 3, 2} << 1 << 3 << "3/8";
        // 2/3 × 3/4 = 1/2, then 1/2 + 1/3 = 5/6.
        QTest::newRow("x then +") << QList<int>{2, 3, 3, 4, 1, 3} << 2 << 0 << "5/6";
        // Equal precedence runs left to right: 9/10 − 2/5 − 1/4 = 18/20 − 8/20 − 5/20 = 1/4.
        QTest::newRow("left to right -, -") << QList<int>{9, 10, 2, 5, 1, 4} << 1 << 1 << "1/4";
        // 5/8 ÷ 3/4 = 5/6, then 5/6 ÷ 5/9 = 3/2, shown as 1 1/2.
        QTest::newRow("left to right /, /") << QList<int>{5, 8, 3, 4, 5, 9} << 3 << 3 << "1 1/2";
        // 1/4 − 1/2 − 1/3 = −7/12; text() puts the sign in front of the fraction.
        QTest::newRow("negative") << QList<int>{1, 4, 1, 2, 1, 3} << 1 << 1 << "-7/12";
    }
    void threeTermValue() {
        QFETCH(QList<int>, values);
        QFETCH(int, op1);
        QFETCH(int, op2);
        QFETCH(QString, value);
        std::array<int, 6> v{};
        std::copy(values.begin(), values.end(), v.begin());
        const auto f = m6::fractions::three_term_value(v, op1, op2);
        QVERIFY(f.has_value());
        QCOMPARE(f->text(), value);
    }
};

M6_TEST_GUILESS_MAIN(TstFractionHints)
#include "tst_fraction_hints.moc"
