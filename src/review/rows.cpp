#include "review/rows.h"

#include "diagnosis/diagnosis.h"
#include "problem/rules.h"
#include "shell/topics.h"

#include <algorithm>

namespace m6::review {

namespace {

QString fullWidth(int n) {
    QString s;
    for (QChar c : QString::number(n))
        s += QChar(c.unicode() - u'0' + 0xFF10);
    return s;
}

QString box(const QStringList& answer, int i) {
    return answer.value(i).trimmed();
}

// The problem as the drill shows it: the part of the worked step before its
// first "＝" for a fraction or a ratio, the caption and unit for a metric one.
QString problemText(const Problem& p) {
    if (const MetricProblem* m = p.as<MetricProblem>())
        return m->mondai.trimmed() + QStringLiteral("　□") + m->kotaeTani.trimmed();
    Step shown;
    for (const StepPart& part : diagnosis::worked_step(p)) {
        if (part.text == QStringLiteral("＝"))
            break;
        shown << part;
    }
    return step_text(shown);
}

QString answerText(const Problem& p, const QStringList& answer) {
    switch (p.family()) {
    case Family::Fraction:
    case Family::ThreeTerm: {
        StepPart part;
        const QString whole = box(answer, 0);
        part.whole = whole == QLatin1String("0") ? QString() : whole;
        part.den = box(answer, 1);
        part.num = box(answer, 2);
        if (part.den.isEmpty() && part.num.isEmpty())
            return whole.isEmpty() ? QStringLiteral("（空らん）") : whole;
        if (part.den.isEmpty())
            part.den = QStringLiteral("□");
        if (part.num.isEmpty())
            part.num = QStringLiteral("□");
        return step_text({part});
    }
    case Family::Ratio:
        return box(answer, 0) + QStringLiteral("：") + box(answer, 1);
    case Family::Metric: {
        const QString a = box(answer, 0);
        return a.isEmpty() ? QStringLiteral("（空らん）")
                           : a + p.as<MetricProblem>()->kotaeTani.trimmed();
    }
    }
    return answer.join(QLatin1Char(' '));
}

} // namespace

QList<Row> rows(const QList<Item>& items) {
    QList<Row> out;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const Item& item = *it;
        const auto p = problem_from_code(item.topic, item.problem);
        if (!p)
            continue;
        Row r;
        const Topic* t = topic_numbered(item.topic);
        r.topic = t != nullptr ? t->shortTitle : QString();
        r.problem = problemText(*p);
        r.answer = answerText(*p, item.answer);
        if (!item.method.isEmpty()) {
            // The line as the pupil read it; the method's general words when
            // the kept answer no longer gives it (a changed table).
            const auto f = diagnosis::diagnose(*p, item.answer);
            r.line = f && f->id == item.method ? f->line : diagnosis::general_line(item.method);
        }
        r.date = QStringLiteral("%1月%2日").arg(item.missed.month()).arg(item.missed.day());
        r.left = QStringLiteral("あと") + fullWidth(std::max(1, kRightDays - item.rightDays)) +
                 QStringLiteral("日");
        out << r;
    }
    return out;
}

} // namespace m6::review
