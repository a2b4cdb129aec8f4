#pragma once
// The problem sampler for teachers and for checking the generators:
//   mizumo6 --sample TOPIC [--count N] [--seed S]
// prints N problems of menu topic TOPIC (the ratio and metric topics) without
// opening a window, one a line, fields separated by tabs.

#include <QString>
#include <QStringList>

class QTextStream;

namespace m6::metric {

// The menu numbers the sampler serves, "first-last".
QString sampled_topics();

int run_sample(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace m6::metric
