#pragma once
// What a school's class list tells about a learner beyond the name the
// roster holds: the kana reading (for 五十音順) and the school's own id of
// the pupil. Kept beside the roster in "s6siyou.yomi" (UTF-8, one learner a
// line: name, reading, id and class id, separated by tabs), so the roster's own format
// stays as it is and a roster without a class list needs no such file.

#include "shell/wholefile.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace m6::learners {

inline const QString kReadingsFile = QStringLiteral("s6siyou.yomi");

struct LearnerInfo {
    QString reading;   // hiragana or katakana; "" when not known
    QString sourcedId; // the school system's id of the pupil; "" when none
    // The school system's id of the class last read for them; "" when none.
    // Given a default so a table built from reading and id alone stays valid.
    QString classId = QString();
};
using LearnerInfos = QHash<QString, LearnerInfo>; // by roster name

// Parses the file's text; lines that do not hold a name are passed over.
LearnerInfos parse_learner_infos(const QString& text);
QByteArray format_learner_infos(const LearnerInfos& infos);

// Reads "s6siyou.yomi" of `dataDir`, never through a link; a missing or
// unreadable file is an empty table (the names then sort by themselves).
LearnerInfos read_learner_infos(const QString& dataDir);
// Replaces the file whole. The caller holds the data folder's lock and has
// read the file again under it.
WholeFileError write_learner_infos(const QString& dataDir, const LearnerInfos& infos);

// The names in 五十音順: by reading where one is known, otherwise by the name
// itself, both under Japanese collation; equal keys keep their given order.
QStringList sorted_gojuon(const QStringList& names, const LearnerInfos& infos);

} // namespace m6::learners
