#pragma once
// Helpers for the tests of the results book and the learner roster: data
// files written and read as raw code page 932 bytes, and sample records.

#include "results/kekkafile.h"
#include "shell/cp932.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTest>

namespace m6test {

inline QByteArray cp932(const QString& text) {
    const auto bytes = m6::cp932::encode(text);
    if (!bytes)
        qFatal("test text not in code page 932");
    return *bytes;
}

// The lines, each ended by CR LF, in code page 932.
inline QByteArray crlf(const QStringList& lines) {
    QString all;
    for (const QString& l : lines)
        all += l + QStringLiteral("\r\n");
    return cp932(all);
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline m6::results::Record rec(const QString& name, const QString& date, const QString& topic,
                               const QString& score) {
    return {name, date, QStringLiteral("６年"), topic, score};
}

// `n` records as a results book of a class would hold them.
inline QList<m6::results::Record> sampleRecords(int n) {
    QList<m6::results::Record> out;
    for (int i = 0; i < n; ++i)
        out << rec(i % 3 == 0 ? QString() : QStringLiteral("なまえ%1").arg(i),
                   QStringLiteral("26/%1/%2")
                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                   QStringLiteral("11.比を簡単にする。"),
                   QStringLiteral("%1点").arg(10 * (i % 11)));
    return out;
}

// The bytes of a results file holding `records`, as the program writes it.
inline QByteArray bookBytes(const QList<m6::results::Record>& records) {
    QStringList lines{QString::number(records.size())};
    for (const auto& r : records)
        for (const QString& f : r)
            lines << QLatin1Char('"') + f + QLatin1Char('"');
    return crlf(lines);
}

// Types `text` into a widget one character at a time, as a keyboard (or an
// input method) would; QTest's own key clicks take Latin-1 only.
inline void typeText(QObject* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// The names of the files in a folder, sorted.
inline QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace m6test
