#pragma once
// A drill whose problems are given rather than drawn: the review of missed
// problems. Each problem belongs to a topic and is shown on that topic's
// screen, so the drill may pass from one screen to another; where it stands
// (the problem on view, the right answers) is kept here between them, as the
// screens keep everything else they hand over.

#include <QList>
#include <QString>

namespace m6::drill {

struct Given {
    int topic = 0;   // index of the topic in the menu
    QString problem; // the problem as its screen holds it
    bool operator==(const Given&) const = default;
};

class Plan {
public:
    // The plan the drill screens follow; inactive while they draw their own.
    static Plan& current();

    // A new given drill; an empty list leaves the plan inactive.
    void start(const QList<Given>& problems);
    // The screens draw their own problems again.
    void stop();

    bool active() const { return !problems_.isEmpty(); }
    int size() const { return static_cast<int>(problems_.size()); }
    // The given problem at a place in the drill; an empty one outside it.
    Given at(int place) const { return problems_.value(place); }

    // Where the drill stands, carried from one screen to the next.
    int number = 0;
    int right = 0;
    // Kept problems that left the review during this drill (answered right
    // on their last day needed).
    int left = 0;

private:
    QList<Given> problems_;
};

// The score out of 100 for `right` right answers: ten points each in a drill
// of ten, and in a given drill the same share of its own length.
int points(int right);

} // namespace m6::drill
