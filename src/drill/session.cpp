#include "drill/session.h"

#include <algorithm>

namespace m6::drill {

Listener::~Listener() = default;

Session::Session(int topic) {
    reset(topic);
}

void Session::reset(int topic) {
    topic_ = topic;
    number_ = 0;
    right_ = 0;
    begun_ = false;
    repeating_ = false;
    judging_ = false;
    finished_ = false;
}

bool Session::judge(const QString& problem, const QStringList& answer, bool right) {
    if (!open())
        return false;
    judging_ = true;
    const bool scored = !repeating_;
    if (right && scored)
        ++right_;
    const Judged j{topic_, number_, problem, answer, right, scored};
    // A copy: a listener may stop listening while it is told.
    const std::vector<Listener*> told = listeners_;
    for (Listener* l : told)
        l->judged(j);
    return true;
}

bool Session::next() {
    if (!judging_ || finished_)
        return !finished_;
    if (number_ >= kLength - 1) {
        finished_ = true;
        return false;
    }
    ++number_;
    repeating_ = false;
    judging_ = false;
    return true;
}

bool Session::repeatPrevious() {
    if (!open() || repeating_ || number_ <= 0)
        return false;
    --number_;
    repeating_ = true;
    return true;
}

void Session::addListener(Listener* l) {
    if (l != nullptr && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void Session::removeListener(Listener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

} // namespace m6::drill
