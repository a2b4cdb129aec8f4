#include "results/drillrecord.h"

namespace m6::results {

Record drill_record(const QString& learner, const QDate& day, const QString& topic, int points) {
    return Record{learner, date_field(day), kGrade, topic, points_field(points)};
}

bool DrillRecordOnce::storesOnLoad(bool begun) {
    const bool stores = begun && !stored_;
    stored_ = stored_ || stores;
    return stores;
}

} // namespace m6::results
