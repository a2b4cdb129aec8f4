#pragma once
// The worksheet command for teachers, without a window:
//   mizumo6 --worksheet TOPIC [--count N] [--copies C] [--seed S] [--no-key] --out FILE.pdf

#include <QStringList>

class QTextStream;

namespace m6::worksheets {

int run_worksheet(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace m6::worksheets
