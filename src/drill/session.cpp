#include "drill/session.h"

#include "drill/plan.h"

#include <algorithm>

namespace m6::drill {

namespace {
std::vector<Listener*>& every_drill() {
    static std::vector<Listener*> listeners;
    return listeners;
}
Remarker& remarker() {
    static Remarker r;
    return r;
}
LearnerSource& learners() {
    static LearnerSource source;
    return source;
}
QString learner() {
    return learners() ? learners()() : QString();
}
} // namespace

Listener::~Listener() = default;
void Listener::begun(int, bool) {}
void Listener::finished(const Finished&) {}

namespace {
// Copies: a listener may stop listening while it is told.
std::vector<Listener*> to_tell(const std::vector<Listener*>& own) {
    std::vector<Listener*> told = own;
    told.insert(told.end(), every_drill().begin(), every_drill().end());
    return told;
}
} // namespace

QString step_text(const Step& step) {
    QStringList words;
    for (const StepPart& p : step) {
        if (!p.isFraction()) {
            words << p.text;
            continue;
        }
        const auto part = [](const QString& t) {
            // A product stays one number on a single line: (3×5).
            return t.contains(QChar(0x00D7)) ? QStringLiteral("(") + t + QStringLiteral(")") : t;
        };
        const QString frac = part(p.num) + QLatin1Char('/') + part(p.den);
        words << (p.whole.isEmpty() ? frac : p.whole + QStringLiteral("と") + frac);
    }
    return words.join(QLatin1Char(' '));
}

void listen_to_every_drill(Listener* l) {
    std::vector<Listener*>& all = every_drill();
    if (l != nullptr && std::find(all.begin(), all.end(), l) == all.end())
        all.push_back(l);
}

void stop_listening_to_every_drill(Listener* l) {
    std::vector<Listener*>& all = every_drill();
    all.erase(std::remove(all.begin(), all.end(), l), all.end());
}

void set_remarker(Remarker r) {
    remarker() = std::move(r);
}

void set_learner_source(LearnerSource source) {
    learners() = std::move(source);
}

Session::Session(int topic) {
    reset(topic);
}

void Session::reset(int topic) {
    topic_ = topic;
    const Plan& plan = Plan::current();
    given_ = plan.active();
    length_ = given_ ? plan.size() : kLength;
    number_ = given_ ? std::clamp(plan.number, 0, length_ - 1) : 0;
    right_ = given_ ? plan.right : 0;
    remark_ = Remark();
    begun_ = false;
    repeating_ = false;
    judging_ = false;
    finished_ = false;
    handedOver_ = false;
    judgedBy_.clear();
}

QString Session::givenProblem() const {
    return given_ ? Plan::current().at(number_).problem : QString();
}

int Session::dueTopic() const {
    return given_ ? Plan::current().at(number_).topic : topic_;
}

bool Session::elsewhere() const {
    return dueTopic() != topic_;
}

bool Session::judge(const QString& problem, const QStringList& answer, bool right) {
    if (!open())
        return false;
    judging_ = true;
    judgedBy_ = learner();
    const bool scored = !repeating_;
    if (right && scored)
        ++right_;
    if (given_)
        Plan::current().right = right_;
    const Judged j{topic_, number_, problem, answer, right, scored};
    remark_ = remarker() ? remarker()(j) : Remark();
    if (remark_.line.isEmpty())
        remark_.step.clear();
    for (Listener* l : to_tell(listeners_))
        l->judged(j);
    return true;
}

void Session::begin() {
    if (begun_)
        return;
    begun_ = true;
    // A given drill that reached this screen from another one began there.
    if (number_ == 0)
        for (Listener* l : to_tell(listeners_))
            l->begun(topic_, given_);
}

bool Session::next() {
    if (!judging_ || finished_)
        return !finished_;
    remark_ = Remark();
    if (number_ >= length_ - 1) {
        finished_ = true;
        const Finished f{topic_, right_, length_, points(right_), given_};
        for (Listener* l : to_tell(listeners_))
            l->finished(f);
        return false;
    }
    ++number_;
    if (given_)
        Plan::current().number = number_;
    repeating_ = false;
    judging_ = false;
    return true;
}

bool Session::repeatPrevious() {
    handedOver_ = false;
    if (!open() || repeating_ || number_ <= 0)
        return false;
    if (judgedBy_ != learner()) {
        handedOver_ = true;
        return false;
    }
    if (given_ && Plan::current().at(number_ - 1).topic != topic_)
        return false;
    remark_ = Remark();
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
