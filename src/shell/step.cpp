#include "shell/step.h"

#include <QStringList>

namespace m6 {

QString step_text(const Step& step) {
    QStringList words;
    for (const StepPart& p : step) {
        if (!p.isFraction()) {
            words << p.text;
            continue;
        }
        const auto part = [](const QString& t) {
            // A product stays one number on a single line: (3×5).
            return t.contains(QChar(0x00D7)) ? QStringLiteral("(") + t + QStringLiteral(")") : t;
        };
        const QString frac = part(p.num) + QLatin1Char('/') + part(p.den);
        words << (p.whole.isEmpty() ? frac : p.whole + QStringLiteral("と") + frac);
    }
    return words.join(QLatin1Char(' '));
}

} // namespace m6
