#include "drill/turns.h"

namespace m6::drill {

Turns::View::~View() = default;

Turns::Turns(Session& session, View& view, Pause pause, Wait wait)
    : session_(session), view_(view), pause_(std::move(pause)), wait_(std::move(wait)) {}

bool Turns::check(const Answer& answer) {
    const Verdict verdict = session_.answer(answer);
    if (!verdict.taken)
        return false;
    // The screen, and this with it, may be gone when the view says so.
    if (!view_.showVerdict(verdict))
        return true;
    pause_(1000, [this] { afterPause(); });
    return true;
}

void Turns::afterPause() {
    if (!session_.waitsForPupil()) {
        next();
        return;
    }
    waiting_ = true;
    view_.showWaiting(true);
    wait_([this] { goOn(); });
}

void Turns::goOn() {
    if (!waiting_)
        return;
    waiting_ = false;
    view_.showWaiting(false);
    next();
}

void Turns::next() {
    view_.clearVerdict();
    if (!session_.next()) {
        view_.showScore();
        return;
    }
    if (session_.elsewhere()) {
        view_.handOver(session_.dueTopic());
        return;
    }
    view_.showNext();
}

} // namespace m6::drill
