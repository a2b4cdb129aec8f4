#pragma once
// The rules of one drill, whatever screen shows it: ten problems in turn,
// each judged here by its topic's rules, the unscored second try at the
// problem before, the count and the score, and the end of the drill. A screen
// asks it what to show and tells it what the pupil did; whoever wants to know
// about each judged problem (the review of missed problems, the learning
// records) listens to it.
//
// What every drill of a run shares (the plan of given problems, who names a
// likely mistake, who listens to every drill, who is learning) is a `Drills`
// that the program makes once and hands to every screen.

#include "drill/plan.h"
#include "problem/rules.h"
#include "shell/step.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace m6::drill {

// The worked step and the remark are the shell's, so a screen can show them.
using m6::Remark;
using m6::Step;
using m6::step_text;
using m6::StepPart;

// One judged problem, as the pupil met it.
struct Judged {
    int topic = 0;      // menu number of the topic
    int number = 0;     // place in the drill, 0 for the first problem
    Problem problem;    // the problem, carrying its own kind
    QStringList answer; // what the pupil wrote, box by box
    bool right = false;
    bool scored = false; // false on the second try at an earlier problem
};

// A drill that has come to its end: its last problem judged and its pause
// over.
struct Finished {
    int topic = 0;      // menu number of the topic of the screen it ended on
    int right = 0;      // scored right answers
    int length = 0;     // problems in the drill
    int points = 0;     // the score out of 100, as the score screen shows it
    bool given = false; // a drill of given problems (the review)
};

class Listener {
public:
    virtual ~Listener();
    virtual void judged(const Judged& j) = 0;
    // A new drill's first problem is on view; not said again when a given
    // drill goes on on another topic's screen.
    virtual void begun(int topic, bool given);
    // Said once, when the drill ends.
    virtual void finished(const Finished& f);
};

// Who puts a wrong answer into words for the pupil (a likely mistake), or
// says nothing (an empty line). Asked once for every judged problem.
using Remarker = std::function<Remark(const Judged& j)>;

// Who is learning, as a name that tells learners apart ("" when nobody
// says): a second try is only ever at the learner's own problem.
using LearnerSource = std::function<QString()>;

// What every drill of one run shares.
class Drills {
public:
    // The given problems the screens follow; inactive while they draw their
    // own.
    Plan plan;

    void setRemarker(Remarker remarker) { remarker_ = std::move(remarker); }
    Remark remark(const Judged& j) const { return remarker_ ? remarker_(j) : Remark(); }

    void setLearnerSource(LearnerSource source) { learner_ = std::move(source); }
    QString learner() const { return learner_ ? learner_() : QString(); }

    // Listeners that hear every drill, whichever screen holds it; each is
    // told after the drill's own listeners.
    void listen(Listener* l);
    void stopListening(Listener* l);
    const std::vector<Listener*>& listeners() const { return listeners_; }
    // A listener of every drill that lives as long as this.
    void adopt(std::unique_ptr<Listener> l);

    // The score out of 100 for `right` right answers: ten points each in a
    // drill of ten, and in a given drill the same share of its own length.
    int points(int right) const;

private:
    Remarker remarker_;
    LearnerSource learner_;
    std::vector<Listener*> listeners_;
    std::vector<std::unique_ptr<Listener>> owned_;
};

// What became of an answer.
struct Verdict {
    bool taken = false; // false when the drill was not open: nothing happened
    bool right = false;
    bool scored = false;            // not the second try at a problem
    std::optional<Message> message; // the topic's own word on a wrong answer
    Remark remark;                  // the likely mistake, with its worked step
    int rightSoFar = 0;             // scored right answers, this one included
    bool last = false;              // the drill ends after this problem's pause
    bool waitsForPupil() const { return !remark.line.isEmpty(); }
};

class Session {
public:
    static constexpr int kLength = 10;

    Session(Drills& drills, int topic = 0);

    // A new drill: the first problem, nothing counted yet, not begun. While
    // a plan of given problems is active the drill goes on where the plan
    // stands instead.
    void reset(int topic);
    // The first problem is on view and may be answered.
    void begin();

    int topic() const { return topic_; }
    Drills& drills() const { return drills_; }
    // Problems in the drill: ten, or as many as the plan gives.
    int length() const { return length_; }
    // The problem on view is given by the plan, not drawn by the screen.
    bool given() const { return given_; }
    // The problem due belongs to another topic: its screen is to show it.
    bool elsewhere() const;
    int dueTopic() const;

    // The next problem to show: the plan's given one when it is one this
    // topic can read, else one drawn by the topic's rules. Nullopt for a
    // topic that draws none (its screen takes its problems from a set and
    // present()s them).
    std::optional<Problem> nextProblem();
    // The problem now on view, to be judged.
    void present(const Problem& problem);
    const std::optional<Problem>& problem() const { return problem_; }

    // Judges the answer to the problem on view by the topic's rules, counts
    // it, asks for a remark and tells the listeners. Nothing is taken unless
    // the drill is open and a problem is on view.
    Verdict answer(const Answer& answer);

    // What was said about the last judged answer, until the next problem.
    QString remark() const { return remark_.line; }
    const Step& step() const { return remark_.step; }
    // A line is shown: after the pause the drill waits for the pupil to go on.
    bool waitsForPupil() const { return judging_ && !remark_.line.isEmpty(); }
    bool begun() const { return begun_; }
    // Place of the problem on view in the drill, 0 for the first.
    int number() const { return number_; }
    // The problem on view is the second try at the one before it.
    bool repeating() const { return repeating_; }
    int right() const { return right_; }
    // The score out of 100 so far.
    int points() const { return drills_.points(right_); }
    // Between an answer's judgement and the next problem.
    bool judging() const { return judging_; }
    // The last problem has been judged and its pause is over.
    bool finished() const { return finished_; }
    // Answers may be written and tools used.
    bool open() const { return begun_ && !judging_ && !finished_; }

    // After the pause: the next problem, or the end of the drill. Returns
    // false when that was the last problem.
    bool next();
    // Back to the problem before, for a try that does not count. False on
    // the first problem, during a second try, when the drill is not open,
    // when the problem before was another topic's, or when it was another
    // learner's (handedOver()).
    bool repeatPrevious();
    // The problem before, shown again by repeatPrevious().
    const std::optional<Problem>& previous() const { return previous_; }
    // The last second try was refused because the problem before was
    // answered by another learner (the learner changed since).
    bool handedOver() const { return handedOver_; }

    void addListener(Listener* l);
    void removeListener(Listener* l);

private:
    std::vector<Listener*> toTell() const;

    Drills& drills_;
    int topic_ = 0;
    int length_ = kLength;
    bool given_ = false;
    std::optional<Problem> problem_;
    std::optional<Problem> previous_;
    Remark remark_;
    int number_ = 0;
    int right_ = 0;
    bool begun_ = false;
    bool repeating_ = false;
    bool judging_ = false;
    bool finished_ = false;
    bool handedOver_ = false;
    QString judgedBy_; // the learner of the last judged problem
    std::vector<Listener*> listeners_;
};

} // namespace m6::drill
