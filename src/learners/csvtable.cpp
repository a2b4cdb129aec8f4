#include "learners/csvtable.h"

namespace m6::learners::csv {

namespace {
// The length of the well-formed UTF-8 sequence at `i`, or 0.
int sequenceLength(const QByteArray& b, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b.at(k)); };
    const unsigned char c = at(i);
    if (c < 0x80)
        return 1;
    int n = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + n > b.size())
        return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned char t = at(i + k);
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return n;
}
} // namespace

qint64 first_bad_utf8_line(const QByteArray& bytes) {
    qint64 line = 1;
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = sequenceLength(bytes, i);
        if (n == 0)
            return line;
        if (bytes.at(i) == '\n')
            ++line;
        i += n;
    }
    return 0;
}

Parsed parse(const QByteArray& bytes) {
    Parsed out;
    if (const qint64 bad = first_bad_utf8_line(bytes)) {
        out.fault = {bad, QStringLiteral("UTF-8 ではない文字があります / not UTF-8 text")};
        return out;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<Record> rows;
    Record row;
    QString field;
    qint64 line = 1;
    row.line = 1;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has closed
    bool fieldStarted = false;
    qint64 quoteLine = 0;
    const auto endField = [&] {
        row.fields << field;
        field.clear();
        afterQuote = false;
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        // A blank line holds no record.
        if (!(row.fields.size() == 1 && row.fields.front().isEmpty()))
            rows << row;
        row = Record{};
        row.line = line;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord();
        } else if (afterQuote) {
            out.fault = {line, QStringLiteral("引用符のあとに文字があります / text after a "
                                              "closing quote")};
            return out;
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            quoteLine = line;
            fieldStarted = true;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        out.fault = {quoteLine, QStringLiteral("引用符が閉じていません / a quoted field is not "
                                               "closed")};
        return out;
    }
    if (!field.isEmpty() || afterQuote || !row.fields.isEmpty())
        endRecord();

    if (rows.isEmpty()) {
        out.fault = {1, QStringLiteral("見出しの行がありません / there is no header line")};
        return out;
    }
    Table table;
    table.header = rows.takeFirst().fields;
    for (Record& r : rows) {
        if (r.fields.size() != table.header.size()) {
            out.fault = {r.line, QStringLiteral("欄の数が %1 です (見出しは %2) / %1 fields where "
                                                "the header has %2")
                                     .arg(r.fields.size())
                                     .arg(table.header.size())};
            return out;
        }
    }
    table.records = std::move(rows);
    out.table = std::move(table);
    return out;
}

} // namespace m6::learners::csv
