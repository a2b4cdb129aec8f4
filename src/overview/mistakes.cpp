#include "overview/mistakes.h"

#include "diagnosis/diagnosis.h"

#include <QRegularExpression>

#include <algorithm>

namespace m6::overview {

QString pupil_wording(const diagnosis::Method& m) {
    // The pupil's line in general words, as the table gives it.
    if (!m.general.isEmpty())
        return m.general;
    // Otherwise the words a line takes from one wrong answer (numbers,
    // units) mean nothing for a count of many: they are left as "…".
    static const QRegularExpression slot(QStringLiteral("\\s*%[1-9]\\s*"));
    return QString(m.line).replace(slot, QStringLiteral("…"));
}

QList<MethodCount> frequent_methods(const MethodCounts& counts, int limit) {
    QList<MethodCount> out;
    // The table's order first; the stable sort keeps it among equal counts.
    for (const diagnosis::Method& m : diagnosis::methods()) {
        const int n = counts.value(m.id);
        if (n > 0)
            out << MethodCount{pupil_wording(m), n};
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const MethodCount& a, const MethodCount& b) { return a.count > b.count; });
    if (out.size() > limit)
        out.resize(std::max(0, limit));
    return out;
}

QString mistakes_text(const QList<MethodCount>& methods) {
    QStringList lines;
    for (const MethodCount& m : methods)
        lines << m.name + QLatin1Char(' ') + QString::number(m.count);
    return lines.join(QLatin1Char('\n'));
}

ExtraColumn mistakes_column(const Gathered& g) {
    // The column outlives the gathering it was made from: it keeps its own
    // texts.
    QHash<QString, QString> texts;
    for (auto it = g.mistakes.cbegin(); it != g.mistakes.cend(); ++it)
        texts.insert(it.key(), mistakes_text(frequent_methods(it.value())));
    return ExtraColumn{
        kMistakesTitle, [texts](const QString& learner) { return texts.value(learner); },
        QStringLiteral("よくあるまちがい: ふくしゅうに残っている問題で多いまちがい（子どもに出る"
                       "ことばで）と、その問題数 / frequent mistakes: the wrong methods found "
                       "most often in the missed problems kept for review, in the words the "
                       "pupil sees, with their numbers")};
}

} // namespace m6::overview
