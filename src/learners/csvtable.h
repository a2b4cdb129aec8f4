#pragma once
// A reader of comma-separated text as school systems exchange it (RFC 4180):
// UTF-8 with or without a byte-order mark, fields in double quotes where they
// hold a comma, a quote (doubled) or a line end, records ended by CR LF or a
// bare LF. Every record keeps the line it starts on, so a fault can be shown
// where the teacher finds it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace m6::learners::csv {

struct Record {
    qint64 line = 0; // 1-based line of the file the record starts on
    QStringList fields;
};

struct Table {
    QStringList header;
    QList<Record> records; // each with as many fields as the header
    // The index of a column by its header name, -1 when absent.
    int column(const QString& name) const { return static_cast<int>(header.indexOf(name)); }
};

struct Fault {
    qint64 line = 0;
    QString reason; // Japanese / English
};

struct Parsed {
    std::optional<Table> table;
    Fault fault; // when there is no table
};

// Reads the whole text. Blank lines are passed over; a record whose number
// of fields differs from the header's, a quoted field left open, text after
// a closing quote and bytes that are not UTF-8 are faults.
Parsed parse(const QByteArray& bytes);

// The line of the first byte that is not part of well-formed UTF-8, or 0
// when every byte is (overlong forms, surrogates and code points above
// U+10FFFF are not well-formed).
qint64 first_bad_utf8_line(const QByteArray& bytes);

} // namespace m6::learners::csv
