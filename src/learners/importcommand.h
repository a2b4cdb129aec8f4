#pragma once
// mizumo6 --import-roster PATH [--class CLASS]: a school's class list into
// the learners without a window. Without --class it lists the classes and
// changes nothing.

#include <QDateTime>
#include <QString>
#include <QStringList>

class QTextStream;

namespace m6::learners {

// `args` are the arguments after --import-roster; `dataDir` the folder whose
// learners change. Exit code 0, 1 (the package was refused, or something
// could not be added or written) or 2 (bad usage).
int run_import_roster(const QStringList& args, const QString& dataDir, const QDateTime& now,
                      QTextStream& out, QTextStream& err);

} // namespace m6::learners
