#include "drill/plan.h"

#include "drill/session.h"

namespace m6::drill {

Plan& Plan::current() {
    static Plan plan;
    return plan;
}

void Plan::start(const QList<Given>& problems) {
    problems_ = problems.mid(0, Session::kLength);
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

int points(int right) {
    const Plan& plan = Plan::current();
    if (!plan.active())
        return right * 10;
    // Rounded half up, so three right of three is 100 and one of three 33.
    return (right * 200 + plan.size()) / (2 * plan.size());
}

} // namespace m6::drill
