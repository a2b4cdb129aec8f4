#include "fractions/judge.h"

#include "shell/numtext.h"
#include "shell/rounding.h"

namespace m6::fractions {

namespace {
QString number(double v) {
    return numtext::plain(v).trimmed();
}
} // namespace

Judgment judge_answer(const QString& whole, const QString& bunbo, const QString& bunsi,
                      const StoredAnswer& stored) {
    const double w = numtext::leading_number(whole);
    const qint16 d = cint16(numtext::leading_number(bunbo));
    const qint16 n = cint16(numtext::leading_number(bunsi));

    Judgment j;
    if (w == stored.seisuu && d == stored.bunbo && n == stored.bunsi) {
        j.right = true;
        return j;
    }

    // Unreduced: the whole part right and the fraction equal in value to the
    // stored one, only written with larger numbers.
    if (stored.bunbo != 0 && stored.bunsi != 0 && w == stored.seisuu) {
        // D / bunbo = N / bunsi, compared exactly by cross-multiplying.
        const bool sameValue = qint32(d) * stored.bunsi == qint32(n) * stored.bunbo;
        if (sameValue && d > n) {
            const double g = double(d) / double(stored.bunbo);
            j.message = Diagnosis{QStringLiteral("分母の ") + QString::number(d) +
                                      QStringLiteral(" と、分子の ") + QString::number(n) +
                                      QStringLiteral(" は ") + number(g) +
                                      QStringLiteral(" で約分できるよ。"),
                                  QStringLiteral("約分していないよ")};
            return j;
        }
    }

    // Improper: only the form of the entry counts, not its value.
    if (d != 0 && d < n) {
        if (n % d != 0)
            j.message = Diagnosis{QStringLiteral("仮分数は帯分数になおしてね。"),
                                  QStringLiteral("おしいよ")};
        else
            j.message = Diagnosis{QStringLiteral("整数になおせるよ"), QStringLiteral("もう少し")};
    }
    return j;
}

} // namespace m6::fractions
