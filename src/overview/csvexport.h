#pragma once
// The gathered records as CSV for a spreadsheet: one row a record (the
// table's row, the name of who did it, date, topic number, topic title,
// score, source file, the row's frequent mistakes), UTF-8 with a byte-order mark (so spreadsheet
// programs in Japan take it as UTF-8), CR LF line ends, fields quoted as RFC 4180 says.

#include "overview/gather.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace m6::overview {

// One field as RFC 4180 writes it: in double quotes, quotes doubled, when it
// holds a comma, a quote or a line end.
QString csv_field(const QString& text);

QByteArray make_csv(const Gathered& g);

} // namespace m6::overview
