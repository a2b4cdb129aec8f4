#include "drill/session.h"

#include <algorithm>

namespace m6::drill {

Listener::~Listener() = default;
void Listener::begun(int, bool) {}
void Listener::finished(const Finished&) {}

void Drills::listen(Listener* l) {
    if (l != nullptr && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void Drills::stopListening(Listener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void Drills::adopt(std::unique_ptr<Listener> l) {
    listen(l.get());
    owned_.push_back(std::move(l));
}

int Drills::points(int right) const {
    if (!plan.active())
        return right * 10;
    // Rounded half up, so three right of three is 100 and one of three 33.
    return (right * 200 + plan.size()) / (2 * plan.size());
}

Session::Session(Drills& drills, int topic) : drills_(drills) {
    reset(topic);
}

// Copies: a listener may stop listening while it is told.
std::vector<Listener*> Session::toTell() const {
    std::vector<Listener*> told = listeners_;
    const std::vector<Listener*>& every = drills_.listeners();
    told.insert(told.end(), every.begin(), every.end());
    return told;
}

void Session::reset(int topic) {
    topic_ = topic;
    const Plan& plan = drills_.plan;
    given_ = plan.active();
    length_ = given_ ? plan.size() : kLength;
    number_ = given_ ? std::clamp(plan.number, 0, length_ - 1) : 0;
    right_ = given_ ? plan.right : 0;
    problem_.reset();
    previous_.reset();
    remark_ = Remark();
    begun_ = false;
    repeating_ = false;
    judging_ = false;
    finished_ = false;
    handedOver_ = false;
    judgedBy_.clear();
}

int Session::dueTopic() const {
    if (!given_)
        return topic_;
    const Problem* p = drills_.plan.at(number_);
    return p != nullptr ? p->topic : topic_;
}

bool Session::elsewhere() const {
    return dueTopic() != topic_;
}

std::optional<Problem> Session::nextProblem() {
    if (given_) {
        const Problem* p = drills_.plan.at(number_);
        if (p != nullptr && p->topic == topic_)
            return *p;
    }
    // A given problem this topic cannot show is drawn afresh, so the drill
    // still has a problem to answer.
    const ProblemRules* rules = problem_rules(topic_);
    if (rules != nullptr && rules->draw)
        return rules->draw();
    return std::nullopt;
}

void Session::present(const Problem& problem) {
    problem_ = problem;
}

Verdict Session::answer(const Answer& answer) {
    Verdict v;
    if (!open() || !problem_)
        return v;
    const Judgement judgement = judge(*problem_, answer);
    judging_ = true;
    judgedBy_ = drills_.learner();
    const bool scored = !repeating_;
    if (judgement.right && scored)
        ++right_;
    if (given_)
        drills_.plan.right = right_;
    const Judged j{topic_, number_, *problem_, answer, judgement.right, scored};
    remark_ = judgement.right ? Remark() : drills_.remark(j);
    if (remark_.line.isEmpty())
        remark_.step.clear();
    for (Listener* l : toTell())
        l->judged(j);
    v.taken = true;
    v.right = judgement.right;
    v.scored = scored;
    if (!judgement.right)
        v.message = judgement.message;
    v.remark = remark_;
    v.rightSoFar = right_;
    v.last = number_ >= length_ - 1;
    return v;
}

void Session::begin() {
    if (begun_)
        return;
    begun_ = true;
    // A given drill that reached this screen from another one began there.
    if (number_ == 0)
        for (Listener* l : toTell())
            l->begun(topic_, given_);
}

bool Session::next() {
    if (!judging_ || finished_)
        return !finished_;
    remark_ = Remark();
    if (number_ >= length_ - 1) {
        finished_ = true;
        const Finished f{topic_, right_, length_, points(), given_};
        for (Listener* l : toTell())
            l->finished(f);
        return false;
    }
    ++number_;
    if (given_)
        drills_.plan.number = number_;
    previous_ = problem_;
    problem_.reset();
    repeating_ = false;
    judging_ = false;
    return true;
}

bool Session::repeatPrevious() {
    handedOver_ = false;
    if (!open() || repeating_ || number_ <= 0)
        return false;
    if (judgedBy_ != drills_.learner()) {
        handedOver_ = true;
        return false;
    }
    if (given_) {
        const Problem* before = drills_.plan.at(number_ - 1);
        if (before == nullptr || before->topic != topic_)
            return false;
    }
    remark_ = Remark();
    --number_;
    repeating_ = true;
    // A given problem is the plan's; a drawn one is the one shown before.
    if (given_)
        problem_ = *drills_.plan.at(number_);
    else if (previous_)
        problem_ = previous_;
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
