// A fraction problem as a screen reader says it: in reading order, each
// fraction as "denominator 分の numerator", operators as words.

#include "fractions/readaloud.h"
#include "shell/numtext.h"
#include "support/testmain.h"

#include <QTest>

using m6::fractions::SpokenTerm;

Q_DECLARE_METATYPE(QList<SpokenTerm>)

namespace {
SpokenTerm t(int whole, int denominator, int numerator) {
    return SpokenTerm{whole, denominator, numerator};
}
} // namespace

class TstFractionReadAloud : public QObject {
    Q_OBJECT
private slots:
    void problems_data() {
        QTest::addColumn<QList<SpokenTerm>>("terms");
        QTest::addColumn<QStringList>("signs");
        QTest::addColumn<QString>("spoken");

        // Numerators are not read before denominators, nor operators last.
        QTest::newRow("proper x proper")
            << QList<SpokenTerm>{t(0, 3, 2), t(0, 5, 4)} << QStringList{"×"}
            << QStringLiteral("３分の２ かける ５分の４ は");
        // The whole-number operand stands in the numerator's place.
        QTest::newRow("proper x whole")
            << QList<SpokenTerm>{t(0, 5, 2), t(0, 0, 3)} << QStringList{"×"}
            << QStringLiteral("５分の２ かける ３ は");
        QTest::newRow("mixed / mixed")
            << QList<SpokenTerm>{t(2, 3, 1), t(1, 4, 3)} << QStringList{"÷"}
            << QStringLiteral("２と３分の１ わる １と４分の３ は");
        QTest::newRow("two-digit numbers")
            << QList<SpokenTerm>{t(0, 12, 11), t(0, 0, 10)} << QStringList{"÷"}
            << QStringLiteral("１２分の１１ わる １０ は");
        QTest::newRow("three terms, plus and minus")
            << QList<SpokenTerm>{t(0, 2, 1), t(0, 3, 1), t(0, 6, 1)} << QStringList{"＋", "－"}
            << QStringLiteral("２分の１ たす ３分の１ ひく ６分の１ は");
        QTest::newRow("three terms, times and divided")
            << QList<SpokenTerm>{t(0, 3, 2), t(0, 5, 4), t(0, 7, 3)} << QStringList{"×", "÷"}
            << QStringLiteral("３分の２ かける ５分の４ わる ７分の３ は");
        // A zero numerator is shown, so it is said.
        QTest::newRow("zero numerator")
            << QList<SpokenTerm>{t(0, 4, 0), t(0, 5, 1)} << QStringList{"×"}
            << QStringLiteral("４分の０ かける ５分の１ は");
        // An operator the screen leaves empty says nothing.
        QTest::newRow("unknown operator")
            << QList<SpokenTerm>{t(0, 3, 2), t(0, 5, 4)} << QStringList{""}
            << QStringLiteral("３分の２ ５分の４ は");
        // An empty line shows nothing but the "＝".
        QTest::newRow("nothing shown") << QList<SpokenTerm>{t(0, 0, 0), t(0, 0, 0)}
                                       << QStringList{"×"} << QStringLiteral("かける は");
    }
    void problems() {
        QFETCH(QList<SpokenTerm>, terms);
        QFETCH(QStringList, signs);
        QFETCH(QString, spoken);
        QCOMPARE(m6::fractions::spoken_problem(terms, signs), spoken);
    }

    void fullWidthDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("all ten") << "0123456789" << QStringLiteral("０１２３４５６７８９");
        QTest::newRow("others kept") << "第 10 問: x" << QStringLiteral("第 １０ 問: x");
        QTest::newRow("already full-width") << QStringLiteral("３") << QStringLiteral("３");
    }
    void fullWidthDigits() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(m6::numtext::full_width_digits(text), written);
    }
};

M6_TEST_GUILESS_MAIN(TstFractionReadAloud)
#include "tst_fraction_readaloud.moc"
