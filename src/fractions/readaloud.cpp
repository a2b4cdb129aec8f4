#include "fractions/readaloud.h"

#include "shell/numtext.h"

namespace m6::fractions {

namespace {
QString number(int n) {
    return numtext::full_width_digits(QString::number(n));
}
} // namespace

QString spoken_term(const SpokenTerm& t) {
    QString out;
    if (t.whole != 0)
        out = number(t.whole);
    if (t.denominator != 0) {
        // A mixed number is read "１と３分の２".
        if (!out.isEmpty())
            out += QStringLiteral("と");
        out += number(t.denominator) + QStringLiteral("分の") + number(t.numerator);
    } else if (t.numerator != 0) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += number(t.numerator);
    }
    return out;
}

QString spoken_operator(const QString& sign) {
    if (sign == QStringLiteral("×"))
        return QStringLiteral("かける");
    if (sign == QStringLiteral("÷"))
        return QStringLiteral("わる");
    if (sign == QStringLiteral("＋"))
        return QStringLiteral("たす");
    if (sign == QStringLiteral("－"))
        return QStringLiteral("ひく");
    return QString();
}

QString spoken_problem(const QList<SpokenTerm>& terms, const QStringList& signs) {
    QStringList words;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        if (const QString term = spoken_term(terms.at(i)); !term.isEmpty())
            words << term;
        if (i + 1 < terms.size())
            if (const QString op = spoken_operator(signs.value(i)); !op.isEmpty())
                words << op;
    }
    words << QStringLiteral("は");
    return words.join(QLatin1Char(' '));
}

} // namespace m6::fractions
