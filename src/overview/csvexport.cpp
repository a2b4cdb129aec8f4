#include "overview/csvexport.h"

#include "overview/classtable.h"
#include "overview/mistakes.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace m6::overview {

QString csv_field(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {
// A spreadsheet takes a cell that begins with = + - @ (or a tab or carriage
// return) as a formula; names and titles are typed by pupils, so such a text
// gets a leading apostrophe and stays text.
QString inert(const QString& text) {
    static const QString starts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && starts.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString line(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields)
        out << csv_field(f);
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}
} // namespace

QByteArray make_csv(const Gathered& g) {
    // Each record line carries its learner's frequent mistakes, so a
    // spreadsheet's filter by learner shows them; a learner with mistakes
    // kept but no record yet gets a line of their own.
    QHash<QString, QString> mistakes;
    for (auto it = g.mistakes.cbegin(); it != g.mistakes.cend(); ++it)
        mistakes.insert(
            it.key(),
            mistakes_text(frequent_methods(it.value())).split(QLatin1Char('\n')).join(kLineJoin));
    QString text = line({QStringLiteral("学習者"), QStringLiteral("名前"), QStringLiteral("日付"),
                         QStringLiteral("番号"), QStringLiteral("内容"), QStringLiteral("得点"),
                         QStringLiteral("ファイル"), kMistakesTitle});
    QSet<QString> recorded;
    for (const Entry& e : g.entries) {
        recorded.insert(e.learner);
        // Who did the drill: the book's learner, or the name typed into the
        // shared book (empty when none was typed).
        const QString name = e.shared ? e.name.trimmed() : e.learner;
        text += line({inert(e.learner), inert(name),
                      e.date.isDay() ? e.date.day.toString(QStringLiteral("yyyy-MM-dd"))
                                     : inert(e.date.text),
                      e.topic > 0 ? QString::number(e.topic) : QString(), inert(e.topicTitle),
                      e.score ? QString::number(*e.score) : QString(),
                      inert(QDir::toNativeSeparators(e.source)), mistakes.value(e.learner)});
    }
    for (const QString& learner : g.learners)
        if (!recorded.contains(learner) && !mistakes.value(learner).isEmpty())
            text += line({inert(learner), QString(), QString(), QString(), QString(), QString(),
                          QString(), mistakes.value(learner)});
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace m6::overview
