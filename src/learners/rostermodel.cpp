#include "learners/rostermodel.h"

#include <algorithm>

namespace m6::learners {

Roster RosterModel::load(const QString& dataDir, const QDateTime& now) {
    dataDir_ = dataDir;
    Roster r = load_roster(dataDir, now);
    names_ = arranged(r.names);
    return r;
}

QStringList RosterModel::arranged(const QStringList& names) const {
    const LearnerInfos infos = read_learner_infos(dataDir_);
    // Learners typed in by hand alone stay in the order they were added.
    const bool anyReading = std::any_of(names.cbegin(), names.cend(), [&](const QString& n) {
        return !infos.value(n).reading.isEmpty();
    });
    return anyReading ? sorted_gojuon(names, infos) : names;
}

RosterResult RosterModel::took(RosterResult r) {
    // The roster as it is now, with what other programs changed too.
    if (r.status == RosterStatus::Saved || r.status == RosterStatus::Duplicate)
        names_ = arranged(r.names);
    return r;
}

RosterResult RosterModel::add(const QString& name, const QDateTime& now) {
    return took(add_learner(dataDir_, name, now));
}

RosterResult RosterModel::removeAt(int row, const QDateTime& now) {
    if (row < 0 || row >= count()) {
        RosterResult none;
        none.status = RosterStatus::Saved;
        none.names = names_;
        return none;
    }
    return took(remove_learners(dataDir_, {names_.at(row)}, now));
}

RosterResult RosterModel::removeAll(const QDateTime& now) {
    return took(remove_learners(dataDir_, names_, now));
}

} // namespace m6::learners
