#pragma once
// Data folders of known records for the class overview's tests, written as
// the program writes them (code page 932, CR LF), and checksums of every
// file in them to show that nothing was changed.

#include "shell/cp932.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace m6test {

inline void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray cp932Lines(const QStringList& lines) {
    QString all;
    for (const QString& l : lines)
        all += l + QStringLiteral("\r\n");
    const auto bytes = m6::cp932::encode(all);
    if (!bytes)
        qFatal("test text not in code page 932");
    return *bytes;
}

// A results file: `records` of (date, topic, score) with the name field
// `name`; `declared` overrides the count line (a damaged file).
struct Rec {
    QString date;
    QString topic;
    QString score;
};
inline QByteArray book(const QString& name, const QList<Rec>& records, int declared = -1) {
    QStringList lines{QString::number(declared >= 0 ? declared : records.size())};
    for (const Rec& r : records)
        lines << QLatin1Char('"') + name + QLatin1Char('"')
              << QLatin1Char('"') + r.date + QLatin1Char('"') << QStringLiteral("\"６年\"")
              << QLatin1Char('"') + r.topic + QLatin1Char('"')
              << QLatin1Char('"') + r.score + QLatin1Char('"');
    return cp932Lines(lines);
}

inline QByteArray roster(const QStringList& names) {
    return cp932Lines(QStringList{QStringLiteral(" %1 ").arg(names.size())} + names);
}

const QString T11 = QStringLiteral("11.比を簡単にする。");
const QString T12 = QStringLiteral("12.メートル法のしくみ（長さ）");
const QString T1 = QStringLiteral("1.分数のかけ算（真分数×整数）");

// Two folders of one class and a third that is not there:
//  A: roster あおい, ゆうと (ゆうと has no book yet); the shared book; あおい's
//     book; はると's book without a roster line; a damaged book of こわれ
//     (says 3 records, holds 1); a book whose name cannot be a learner's.
//  B (a name with a comma and a quote): あおい's book from another computer;
//     a shared book with a date in another format and a topic title with a
//     comma that starts like a formula.
struct ClassFolders {
    QTemporaryDir root;
    QString a, b, missing;

    ClassFolders() {
        a = root.filePath(QStringLiteral("学校A"));
        b = root.filePath(QStringLiteral("学校B,\"2\""));
        missing = root.filePath(QStringLiteral("ない"));
        QDir().mkpath(a);
        QDir().mkpath(b);
        writeRaw(a + QStringLiteral("/s6siyou.dat"),
                 roster({QStringLiteral("あおい"), QStringLiteral("ゆうと")}));
        writeRaw(a + QStringLiteral("/s6seiseki.dat"),
                 book(QString(), {{QStringLiteral("26/12/05"), T12, QStringLiteral("40点")},
                                  {QStringLiteral("26/12/01"), T11, QStringLiteral("70点")},
                                  {QStringLiteral("26/12/02"), T11, QStringLiteral("点")}}));
        writeRaw(a + QStringLiteral("/s6あおい.dat"),
                 book(QStringLiteral("あおい"),
                      {{QStringLiteral("26/12/01"), T11, QStringLiteral("60点")},
                       {QStringLiteral("26/12/03"), T11, QStringLiteral("80点")},
                       {QStringLiteral("26/12/03"), T1, QStringLiteral("100点")}}));
        writeRaw(a + QStringLiteral("/s6はると.dat"),
                 book(QStringLiteral("はると"),
                      {{QStringLiteral("26/11/20"), T11, QStringLiteral("30点")},
                       {QStringLiteral("26/11/21"), T11, QStringLiteral("50点")}}));
        writeRaw(a + QStringLiteral("/s6こわれ.dat"),
                 book(QStringLiteral("こわれ"),
                      {{QStringLiteral("26/12/04"), T12, QStringLiteral("90点")}}, 3));
        writeRaw(a + QStringLiteral("/s6a,b.dat"), book(QStringLiteral("a,b"), {}));
        writeRaw(a + QStringLiteral("/memo.txt"), "not a book");
        writeRaw(b + QStringLiteral("/s6あおい.dat"),
                 book(QStringLiteral("あおい"),
                      {{QStringLiteral("26/12/02"), T11, QStringLiteral("90点")},
                       {QStringLiteral("26/11/30"), T11, QStringLiteral("50点")}}));
        writeRaw(b + QStringLiteral("/s6seiseki.dat"),
                 book(QStringLiteral("けい"),
                      {{QStringLiteral("2026/12/"), T12, QStringLiteral("100点")},
                       {QStringLiteral("26/12/06"), QStringLiteral("=3.ちがう,題"),
                        QStringLiteral("20点")}}));
    }
};

// A review file of kept missed problems, written out by hand in its format
// (a heading, then one tab-split line a problem): a problem for each method
// id in `methods` ("" for one no method was found in), then `tail` as it is.
inline QByteArray reviewFile(const QStringList& methods, const QByteArray& tail = {}) {
    QByteArray out = "mizumo6-fukusyu 1\r\n";
    int i = 0;
    for (const QString& m : methods) {
        ++i;
        out += QByteArray::number(i % 15 + 1) + "\tq" + QByteArray::number(i) + "\t3,%2C\t" +
               m.toLatin1() + "\t2026-12-0" + QByteArray::number(i % 9 + 1) + "\t0\t-\r\n";
    }
    return out + tail;
}

// Every file under `dir` with the SHA-256 of its content.
inline QMap<QString, QByteArray> checksums(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        out.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

// RFC 4180 records, read independently of the code under test.
inline QList<QStringList> readCsv(const QString& text, bool* wellFormed) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool ok = true;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool atFieldStart = true;
    while (i < n) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                if (i < n && text.at(i) != u',' && text.at(i) != u'\r')
                    ok = false;
                continue;
            }
            field += c;
            ++i;
            continue;
        }
        if (c == u'"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\n')
            ok = false; // a bare quote, or a line end that is not CR LF
        if (c == u',') {
            row << field;
            field.clear();
            atFieldStart = true;
            ++i;
            continue;
        }
        if (c == u'\r') {
            if (i + 1 >= n || text.at(i + 1) != u'\n')
                ok = false;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            atFieldStart = true;
            i += 2;
            continue;
        }
        field += c;
        atFieldStart = false;
        ++i;
    }
    if (quoted || !row.isEmpty() || !field.isEmpty())
        ok = false; // the last record must end with CR LF
    if (wellFormed != nullptr)
        *wellFormed = ok;
    return rows;
}

} // namespace m6test
