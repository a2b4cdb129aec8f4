#include "overview/csvexport.h"

#include <QDir>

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
    QString text =
        line({QStringLiteral("学習者"), QStringLiteral("日付"), QStringLiteral("番号"),
              QStringLiteral("内容"), QStringLiteral("得点"), QStringLiteral("ファイル")});
    for (const Entry& e : g.entries)
        text += line({inert(e.learner),
                      e.date.isDay() ? e.date.day.toString(QStringLiteral("yyyy-MM-dd"))
                                     : inert(e.date.text),
                      e.topic > 0 ? QString::number(e.topic) : QString(), inert(e.topicTitle),
                      e.score ? QString::number(*e.score) : QString(),
                      inert(QDir::toNativeSeparators(e.source))});
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace m6::overview
