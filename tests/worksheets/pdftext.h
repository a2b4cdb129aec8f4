#pragma once
// Reading a worksheet PDF back as text with poppler's pdftotext, in the
// order the text was drawn, and cutting it into pages and problems.

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

namespace m6test {

// The pages' text; empty when pdftotext could not read the file. `raw`:
// in the order the text was drawn; otherwise in reading order, as a viewer
// copies it.
inline QStringList pdf_pages(const QString& path, bool raw = true) {
    QProcess p;
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    if (raw)
        args.prepend(QStringLiteral("-raw"));
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct PageKind {
    bool key = false;
    int sheet = 0; // 1-based
    int sheets = 0;
    bool list = false; // a page of こたえ一覧: `sheet` is the page of the list
};

// From the footer: "sheet c of C", "key to sheet c of C" or "answer list
// c of C"; sheet 0 when the page has no footer.
inline PageKind page_kind(const QString& page) {
    static const QRegularExpression re(
        QStringLiteral("(key to sheet|sheet|answer list) (\\d+) of (\\d+)"));
    const QRegularExpressionMatch m = re.match(page);
    if (!m.hasMatch())
        return {};
    const QString what = m.captured(1);
    return PageKind{what != QLatin1String("sheet"), m.captured(2).toInt(), m.captured(3).toInt(),
                    what == QLatin1String("answer list")};
}

// The problems of a run of pages by their printed number （１）, （２）…:
// each number's text up to the next number or the end of its page. A number
// printed twice is kept twice, under `repeated`.
struct Problems {
    QMap<int, QString> byNumber;
    QList<int> repeated;
};

inline int full_width_number(const QString& digits) {
    int n = 0;
    for (const QChar c : digits)
        n = n * 10 + (c.unicode() - u'０');
    return n;
}

inline Problems problems_of(const QStringList& pages) {
    static const QRegularExpression label(QStringLiteral("（([０-９]+)）"));
    Problems r;
    for (const QString& page : pages) {
        QList<QRegularExpressionMatch> marks;
        auto it = label.globalMatch(page);
        while (it.hasNext())
            marks << it.next();
        for (int i = 0; i < marks.size(); ++i) {
            const int number = full_width_number(marks.at(i).captured(1));
            const qsizetype from = marks.at(i).capturedEnd();
            const qsizetype to =
                i + 1 < marks.size() ? marks.at(i + 1).capturedStart() : page.size();
            if (r.byNumber.contains(number))
                r.repeated << number;
            r.byNumber.insert(number, page.mid(from, to - from).simplified());
        }
    }
    return r;
}

} // namespace m6test
