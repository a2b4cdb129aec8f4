#include "drill/plan.h"

namespace m6::drill {

namespace {
constexpr int kMostGiven = 10;
}

void Plan::start(const QList<Problem>& problems) {
    problems_ = problems.mid(0, kMostGiven);
    number = 0;
    right = 0;
    left = 0;
}

void Plan::stop() {
    problems_.clear();
    number = 0;
    right = 0;
    left = 0;
}

const Problem* Plan::at(int place) const {
    return place >= 0 && place < problems_.size() ? &problems_.at(place) : nullptr;
}

} // namespace m6::drill
