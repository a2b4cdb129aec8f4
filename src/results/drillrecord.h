#pragma once
// The drill's record and its one storing in the results book, without a
// window. The score screen loads the book (hidden) when it opens: that load
// appends the drill's record while the drill is begun. The screen may
// unload the book and load it again; a later load only shows the file, so
// the record is never in the book twice.

#include "results/kekkafile.h"

#include <QDate>
#include <QString>

namespace m6::results {

// The drill's record: the learner ("" for everyone), the day, the grade,
// the topic's title and the score out of 100.
Record drill_record(const QString& learner, const QDate& day, const QString& topic, int points);

class DrillRecordOnce {
public:
    // Called for each load of the book, with whether the drill is begun:
    // true when this load is to append the drill's record, which is the
    // first load of a begun drill and no other.
    bool storesOnLoad(bool begun);
    // A load has stored the drill's record.
    bool stored() const { return stored_; }

private:
    bool stored_ = false;
};

} // namespace m6::results
