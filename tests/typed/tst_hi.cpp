// The ratio problems: the reduction to the simplest form, the problem texts
// and the judgement.

#include "support/testcoreseams.h"
#include "support/testmain.h"
#include "typed/hi.h"

#include <QSet>
#include <QTest>

#include <numeric>

using m6test::draw;

namespace {
// The draw that makes random_below(n) give v.
} // namespace

class TstHi : public QObject {
    Q_OBJECT
private slots:
    void mondaiFromDraws_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("kotae1");
        QTest::addColumn<int>("kotae2");
        QTest::addColumn<QString>("text");
        QTest::newRow("4 and 8") << 4 << 8 << 1 << 0 << 1 << 2 << " 1 :  2";
        QTest::newRow("6 and 9, 0.6 : 0.9") << 6 << 9 << 0 << 2 << 2 << 3 << "0.6 : 0.9";
        QTest::newRow("9 and 6") << 9 << 6 << 2 << 3 << 3 << 2 << " 12 :  8";
        QTest::newRow("12 : 18") << 2 << 3 << 3 << 5 << 2 << 3 << " 12 :  18";
        QTest::newRow("4 : 4") << 4 << 4 << 1 << 3 << 1 << 1 << " 4 :  4";
        QTest::newRow("equal tens") << 10 << 10 << 4 << 0 << 1 << 1 << " 10 :  10";
        QTest::newRow("a one stays") << 1 << 7 << 4 << 9 << 1 << 7 << " 19 :  133";
        QTest::newRow("halved") << 6 << 10 << 1 << 0 << 3 << 5 << " 3 :  5";
        QTest::newRow("divides") << 10 << 2 << 1 << 0 << 5 << 1 << " 5 :  1";
        QTest::newRow("one place, m 1.0") << 3 << 4 << 0 << 9 << 3 << 4 << "3.0 : 4.0";
        QTest::newRow("one place, m 0.2") << 3 << 4 << 0 << 1 << 3 << 4 << "0.6 : 0.8";
        QTest::newRow("one place, m 0.1") << 7 << 10 << 0 << 0 << 7 << 10 << "0.7 : 1.0";
        QTest::newRow("multiplier 10") << 3 << 8 << 4 << 0 << 3 << 8 << " 30 :  80";
    }
    void mondaiFromDraws() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, k);
        QFETCH(int, d);
        QFETCH(int, kotae1);
        QFETCH(int, kotae2);
        QFETCH(QString, text);
        m6test::ScopedCoreSeams s;
        s->draws.append(QList<double>{draw(a - 1, 10), draw(b - 1, 10), draw(k, 5), draw(d, 10)});
        const m6::hi::Problem p = m6::hi::mondai();
        QCOMPARE(p.kotae1, kotae1);
        QCOMPARE(p.kotae2, kotae2);
        QCOMPARE(p.mondai, text);
        QCOMPARE(s->randomizeCalls, 1);
        QVERIFY(s->draws.isEmpty());
    }

    // Every pair of drawn terms ends without a common factor and in the same
    // ratio; there are 63 results, 1 : 1 the most frequent.
    void everyDrawnPairReduces() {
        QHash<QPair<int, int>, int> seen;
        for (int a = 1; a <= 10; ++a) {
            for (int b = 1; b <= 10; ++b) {
                int k1 = a, k2 = b;
                m6::hi::reduce(k1, k2);
                QVERIFY2(std::gcd(k1, k2) == 1, qPrintable(QStringLiteral("%1:%2").arg(a).arg(b)));
                QCOMPARE(a * k2, b * k1);
                ++seen[{k1, k2}];
            }
        }
        QCOMPARE(seen.size(), 63);
        QCOMPARE(seen.value({1, 1}), 10);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY(it.value() <= 10);
    }

    // The shown numbers always stand in the ratio of the answer, with exactly
    // one place for the decimal kind and none otherwise.
    void everyTextStandsInTheRatio() {
        for (int k1 = 1; k1 <= 10; ++k1) {
            for (int k2 = 1; k2 <= 10; ++k2) {
                for (int k = 0; k < 5; ++k) {
                    for (int d = 0; d < 10; ++d) {
                        const QString t = m6::hi::mondai_text(k1, k2, k, d);
                        const QStringList parts = t.split(QStringLiteral(" : "));
                        QCOMPARE(parts.size(), 2);
                        for (const QString& part : parts) {
                            if (k == 0) {
                                QVERIFY2(part.size() >= 3 && part.at(part.size() - 2) == '.',
                                         qPrintable(t));
                            } else {
                                QVERIFY2(part.startsWith(' ') && !part.contains('.'),
                                         qPrintable(t));
                            }
                        }
                        // Tenths counted exactly from the text.
                        const long long x = qRound64(parts[0].toDouble() * 10);
                        const long long y = qRound64(parts[1].toDouble() * 10);
                        QVERIFY2(x * k2 == y * k1, qPrintable(t));
                        const int m10 = k == 0 ? d + 1 : (k == 4 ? d + 10 : d + 1) * 10;
                        QCOMPARE(x, static_cast<long long>(m10) * k1);
                    }
                }
            }
        }
    }

    void hantei_data() {
        QTest::addColumn<QString>("box1");
        QTest::addColumn<QString>("box2");
        QTest::addColumn<int>("kotae1");
        QTest::addColumn<int>("kotae2");
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << "2"
                               << "3" << 2 << 3 << true;
        QTest::newRow("leading zero") << "02"
                                      << "3" << 2 << 3 << true;
        QTest::newRow("trailing point") << "2."
                                        << "3" << 2 << 3 << true;
        QTest::newRow("blanks") << " 2 "
                                << "3 " << 2 << 3 << true;
        QTest::newRow("full-width digits") << "２"
                                           << "３" << 2 << 3 << true;
        QTest::newRow("letters after") << "2cm"
                                       << "3x" << 2 << 3 << true;
        QTest::newRow("ten") << "10"
                             << "1" << 10 << 1 << true;
        QTest::newRow("order matters") << "3"
                                       << "2" << 2 << 3 << false;
        QTest::newRow("not simplest") << "6"
                                      << "4" << 3 << 2 << false;
        QTest::newRow("empty") << ""
                               << "" << 1 << 1 << false;
        QTest::newRow("one empty") << "1"
                                   << "" << 1 << 1 << false;
        QTest::newRow("letters only") << "a"
                                      << "b" << 1 << 1 << false;
        QTest::newRow("decimal") << "2.5"
                                 << "3" << 2 << 3 << false;
        QTest::newRow("negative") << "-2"
                                  << "3" << 2 << 3 << false;
        QTest::newRow("thousand digits") << QString(1000, '9') << "3" << 2 << 3 << false;
    }
    void hantei() {
        QFETCH(QString, box1);
        QFETCH(QString, box2);
        QFETCH(int, kotae1);
        QFETCH(int, kotae2);
        QFETCH(bool, right);
        QCOMPARE(m6::hi::hantei(box1, box2, kotae1, kotae2), right);
    }
};

M6_TEST_GUILESS_MAIN(TstHi)
#include "tst_hi.moc"
