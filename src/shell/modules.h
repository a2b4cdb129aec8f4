#pragma once
// The program's modules, loaded on first use so start-up never waits for
// what they link (sound, charts, printing, sending, zip files).

#include <QFunctionPointer>
#include <QString>

namespace m6 {

// `symbol` of module `name`, looked for beside the program (build tree,
// portable copy), in its library folder when installed, then at `buildPath`
// (the build tree's own copy, for the tests). nullptr when none has it.
QFunctionPointer resolve_module(const QString& name, const char* symbol, const QString& buildPath);

} // namespace m6
