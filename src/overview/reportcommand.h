#pragma once
// mizumo6 --report [--data-dir DIR]... [--from D] [--to D] [--roster-order]
// [--csv FILE] [--pdf FILE] [--per-learner FILE]: the class report without a
// window, kept to the period from..to (yyyy-mm-dd, both days included), the
// learners in 五十音順 unless the roster's order is asked for. Prints the
// class table when no file is asked for; --per-learner writes the 個人票.

#include <QDateTime>
#include <QString>
#include <QStringList>

class QTextStream;

namespace m6::overview {

// `args` are the arguments after --report; `defaultDataDir` is read when no
// --data-dir is given; `now` is the date printed on the report. Exit code 0, 1 (something could not
// be read or written) or 2 (bad usage).
int run_report(const QStringList& args, const QString& defaultDataDir, const QDateTime& now,
               QTextStream& out, QTextStream& err);

} // namespace m6::overview
