#pragma once
// The problem-set checker for teachers who write new problems: every line
// is decoded, its answer worked out again with exact fractions, and each
// rule the drills rely on is checked.

#include "fractions/problemset.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

namespace m6::fractions {

struct LineReport {
    int number = 0; // 1-based
    QString text;
    Fields fields{};
    QString decoded;    // the problem as the drill shows it, with the line's answer
    QStringList errors; // each "日本語 / English"
    QStringList notes;  // worth a look, but the line works
    bool ok() const { return errors.isEmpty(); }
};

struct FileReport {
    QString path;
    int kind = 0;
    QStringList errors; // about the file as a whole
    QStringList notes;
    QList<LineReport> lines;
    bool ok() const;
};

// The problems and notes of one line of a file of `kind` (a fraction topic's kind).
LineReport check_line(int kind, const QString& line, int number = 1);
// Checks a whole file; `kind` 0 takes it from the file name.
FileReport check_file(const QString& path, int kind = 0);
void print_report(const FileReport& report, QTextStream& out);
// The faults of a report as the checker prints them, one a line ("  NG: ..."
// for the file, "  3 行目 / line 3: ..." for a line), at most `maxLines`
// lines and then how many more there are.
QString faults_text(const FileReport& report, int maxLines = 8);

// The console command: [--kind N] FILE... ; 0 when every file is right.
int run_check_problems(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace m6::fractions
