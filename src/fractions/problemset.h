#pragma once
// Problem-set files of the fraction drills: which file a kind reads, the
// fixed-column line format, loading a file and the order of one drill.
//
// A line holds eleven fields of two columns each, at columns 1, 4, 7, ...,
// 31 (1-based); the column between two fields is never read and anything
// after column 32 is ignored. A field is read like a typed number: blanks
// skipped, then the digits up to the first other character; a field without
// digits, or beyond the end of a short line, reads as 0.

#include "problem/problem.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace m6::fractions {

inline constexpr int kFieldCount = kFractionFieldCount;
inline constexpr int kLineColumns = 32; // the columns of a line that are read
inline constexpr int kMaxLines = 31;    // lines kept from a file
inline constexpr int kPoolSize = 20;    // lines 1..20 are the problems

using Fields = FractionFields;

// Column (0-based) where field `index` (0-based) starts.
constexpr int field_column(int index) {
    return index * 3;
}

Fields read_fields(const QString& line);

// A kind's rules are those of its row in the fraction topics (topics.h);
// these answer for an unknown kind as for none of the rule.
bool is_two_term_kind(int kind);
bool is_three_term_kind(int kind);
// The bare file name of a kind, "" for an unknown kind.
QString problem_file_for_kind(int kind);
// The kind a file name belongs to (0 when it is none of the ten names). Only
// the last part of a path counts.
int kind_for_problem_file(const QString& fileName);
// "×" or "÷" for a two-term kind (U+00D7, U+00F7); "" otherwise.
QString operator_for_kind(int kind);
// The second term is a whole number.
bool whole_number_second_term(int kind);
// The first term is a mixed number.
bool mixed_first_term(int kind);
// The second term is a mixed number.
bool mixed_second_term(int kind);
// A two-term division kind.
bool division_kind(int kind);
// A three-term kind that uses only × and ÷.
bool products_only_kind(int kind);
// The topic title of a kind, for reports, as the menu lists it.
QString kind_title(int kind);

enum class LoadStatus { Ok, Missing, Unreadable };

// How a problem-set file reads. The file is never read further than the
// lines a problem set can hold and a little more, so a huge or endless file
// (a device, a pipe) is refused at once instead of filling the memory.
enum class ProblemRead { Ok, Missing, NotRegular, Unreadable, NotCp932, TooLong };
inline constexpr qint64 kMaxProblemFileBytes = (kMaxLines + 1) * 256;
struct ProblemFile {
    ProblemRead status = ProblemRead::Missing;
    // The lines read (at most those of kMaxProblemFileBytes bytes); TooLong
    // when the file holds more bytes.
    QStringList lines;
};
ProblemFile read_problem_file(const QString& path);

struct ProblemLines {
    LoadStatus status = LoadStatus::Missing;
    // Lines 1..31 of the file; lines not present are empty.
    std::array<QString, kMaxLines> lines;
    int linesInFile = 0; // before the limit of 31 (of the part read, for a huge file)
};

// Reads a problem-set file (code page 932, CR LF). Never reads more than
// kMaxLines lines into the result, however long the file is.
ProblemLines load_problem_lines(const QString& path);

using Order = std::array<qint16, kPoolSize>;

// Sattolo's shuffle: a random cyclic permutation of 0..19, so entry k is
// never k. The random source is reseeded from the clock first.
Order shuffle_order();

} // namespace m6::fractions
