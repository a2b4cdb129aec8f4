#pragma once
// The pace of a drill from an answer to the next problem, the same on every
// screen: the answer judged and shown, a pause of a second, then, while a
// line on a likely mistake is on view, the pupil's word to go on (Enter, a
// click, a pad key); then the next problem, another topic's screen, or the
// score. A screen only shows what it is told and forwards what the pupil
// does; the pause and the wait come in from the screen's seams, so a test
// never waits.

#include "drill/session.h"

#include <functional>

namespace m6::drill {

class Turns {
public:
    class View {
    public:
        virtual ~View();
        // The mark of a judged answer, its sound, its line and its message.
        // False when the screen is being left meanwhile (a message box runs
        // the event loop): nothing more is done then.
        virtual bool showVerdict(const Verdict& verdict) = 0;
        // The mark and the line go before the next problem.
        virtual void clearVerdict() = 0;
        // "Enter でつぎへ" while the drill waits for the pupil.
        virtual void showWaiting(bool waiting) = 0;
        // The next problem of this screen's topic is due.
        virtual void showNext() = 0;
        // The problem due is another topic's: its screen takes over.
        virtual void handOver(int topic) = 0;
        // The drill is over: the score.
        virtual void showScore() = 0;
    };

    using Pause = std::function<void(int ms, std::function<void()> then)>;
    using Wait = std::function<void(std::function<void()> then)>;

    Turns(Session& session, View& view, Pause pause, Wait wait);

    // The pupil's answer to the problem on view. False when the drill was
    // not open for it.
    bool check(const Answer& answer);
    // The pupil goes on from a line on view.
    void goOn();
    // A line is on view and the drill waits for the pupil.
    bool waiting() const { return waiting_; }

private:
    void afterPause();
    void next();

    Session& session_;
    View& view_;
    Pause pause_;
    Wait wait_;
    bool waiting_ = false;
};

} // namespace m6::drill
