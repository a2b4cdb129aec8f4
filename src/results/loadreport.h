#pragma once
// What a screen tells the pupil (who is to fetch the teacher) about a data
// file it could not read whole: the results book and the roster say it in
// the same words, each naming its own file.

#include "results/kekkafile.h"

#include <QString>

#include <optional>

namespace m6::results {

inline const QString kTellTeacher = QStringLiteral("先生に知らせてください。");

struct FileWords {
    QString file;    // the file as the pupil knows it: "成績のファイル"
    QString shown;   // what is shown of a damaged file
    QString guarded; // what is not done, to keep the file as it is
};

// The report on a file read in `state` ("" copy when a damaged file could
// not be kept); nothing for a sound or missing file.
std::optional<QString> load_report(FileState state, const QString& damagedCopy,
                                   const FileWords& words);

} // namespace m6::results
