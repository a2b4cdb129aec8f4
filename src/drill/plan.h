#pragma once
// A drill whose problems are given rather than drawn: the review of missed
// problems. Each problem belongs to a topic and is shown on that topic's
// screen, so the drill may pass from one screen to another; where it stands
// (the problem on view, the right answers) is kept here between them.

#include "problem/problem.h"

#include <QList>

namespace m6::drill {

class Plan {
public:
    // A new given drill of at most ten problems; an empty list leaves the
    // plan inactive.
    void start(const QList<Problem>& problems);
    // The screens draw their own problems again.
    void stop();

    bool active() const { return !problems_.isEmpty(); }
    int size() const { return static_cast<int>(problems_.size()); }
    // The given problem at a place in the drill; nullptr outside it.
    const Problem* at(int place) const;

    // Where the drill stands, carried from one screen to the next.
    int number = 0;
    int right = 0;
    // Kept problems that left the review during this drill (answered right
    // on their last day needed).
    int left = 0;

private:
    QList<Problem> problems_;
};

} // namespace m6::drill
