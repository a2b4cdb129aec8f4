#pragma once
// The problem sampler for teachers and for checking the generators:
//   mizumo6 --sample TOPIC [--count N] [--seed S]
// prints N problems of menu topic TOPIC (11 to 15) without opening a window,
// one a line, fields separated by tabs.

#include <QStringList>

class QTextStream;

namespace m6::metric {

int run_sample(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace m6::metric
