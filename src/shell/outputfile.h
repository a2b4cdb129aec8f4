#pragma once
// The files a teacher names for the program to write (a worksheet PDF, the
// class table as CSV or PDF), from a command or a window. One rule for all of
// them: nothing is written inside a data folder, whatever the file there is
// called (a book, the roster, a damaged file's only copy, the lock), nor
// inside the folder of the program's problem sets, sounds and pictures, nor
// over a file that is not an earlier output of the same kind (a problem set
// or a data file copied elsewhere).

#include <QString>
#include <QStringList>

#include <optional>

namespace m6 {

enum class OutputKind {
    Pdf, // begins with "%PDF-"
    Csv, // begins with the UTF-8 byte-order mark, as the class table's CSV does
};

struct OutputRefusal {
    QString japanese; // for a window, and the first half of a command's line
    QString english;
    // "japanese / english", as a command prints it.
    QString both() const { return japanese + QStringLiteral(" / ") + english; }
};

// Why `path` may not be written as a `kind` output, or nullopt when it may.
// The data folders are the one in use (or, for a command run without one,
// the one the program would use) and every one of `dataDirs`.
std::optional<OutputRefusal> output_refusal(const QString& path, OutputKind kind,
                                            const QStringList& dataDirs = {});

} // namespace m6
