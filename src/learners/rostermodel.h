#pragma once
// The roster as the learner chooser shows it, without a window: the names
// (in 五十音順 of their readings once a class list has given readings, else
// in roster order) and the changes a teacher makes to them. Each change is made
// to the file as it is at that moment, and the names here are then the
// roster as it is in the file; the list only shows them.

#include "learners/readings.h"
#include "learners/roster.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace m6::learners {

class RosterModel {
public:
    // Reads the roster of `dataDir`; the roster as read is returned so its
    // state can be reported.
    Roster load(const QString& dataDir, const QDateTime& now);

    const QStringList& names() const { return names_; }
    int count() const { return static_cast<int>(names_.size()); }
    bool contains(const QString& name) const { return names_.contains(name); }
    // The name in `row`, "" when there is none.
    QString at(int row) const { return names_.value(row); }

    // Adds one learner and makes their own results file. On Saved, and on
    // Duplicate (another program added the name meanwhile), the names are
    // the roster as it is now.
    RosterResult add(const QString& name, const QDateTime& now);
    // Removes the learner in `row` and their own results file.
    RosterResult removeAt(int row, const QDateTime& now);
    // Removes every learner shown here: one another program added meanwhile
    // stays.
    RosterResult removeAll(const QDateTime& now);

private:
    RosterResult took(RosterResult r);
    // The names in the order they are shown.
    QStringList arranged(const QStringList& names) const;

    QString dataDir_;
    QStringList names_;
};

} // namespace m6::learners
