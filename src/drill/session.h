#pragma once
// The rules of one drill, whatever screen shows it: ten problems in turn,
// the unscored second try at the problem before, the count of right answers,
// the time between an answer's judgement and the next problem, and the end
// of the drill. A screen asks it what to show and tells it what happened;
// whoever wants to know about each judged problem (a diagnosis, a review of
// missed problems) listens to it.

#include <QString>
#include <QStringList>

#include <QList>

#include <functional>
#include <utility>
#include <vector>

namespace m6::drill {

// One judged problem, as the pupil met it.
struct Judged {
    int topic = 0;      // index of the topic in the menu
    int number = 0;     // place in the drill, 0 for the first problem
    QString problem;    // the problem as the screen holds it
    QStringList answer; // what the pupil wrote, box by box
    bool right = false;
    bool scored = false; // false on the second try at an earlier problem
};

// A drill that has come to its end: its last problem judged and its pause
// over.
struct Finished {
    int topic = 0;      // index of the topic of the screen it ended on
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

// Listeners that hear every drill, whichever screen holds it (the keeping of
// missed problems); each is told after the drill's own listeners.
void listen_to_every_drill(Listener* l);
void stop_listening_to_every_drill(Listener* l);

// One piece of a worked step: a word or sign, or a number written as a
// fraction (an optional whole part, the numerator over the denominator). A
// piece's numerator or denominator may itself be a small product ("3×5").
struct StepPart {
    QString text;  // a word, a sign or a whole number
    QString whole; // a fraction's whole part, "" when none
    QString num;
    QString den; // "" for a piece that is no fraction
    bool isFraction() const { return !den.isEmpty(); }
    bool operator==(const StepPart&) const = default;
};
using Step = QList<StepPart>;
// The step written on one line ("3/4 ÷ 2/5 = 3/4 × 5/2 = 15/8", a mixed
// number as "1と7/8"), for the typed screens and a screen reader.
QString step_text(const Step& step);

// What is said about a wrong answer: the likely mistake in one short line
// and the one step that would have been right, ending in the right answer.
struct Remark {
    Remark() = default;
    Remark(QString l) : line(std::move(l)) {} // NOLINT: a line alone is a remark
    Remark(QString l, Step s) : line(std::move(l)), step(std::move(s)) {}
    QString line;
    Step step;
    bool operator==(const Remark&) const = default;
};

// Who puts a wrong answer into words for the pupil (a likely mistake), or
// says nothing (an empty line). Asked once for every judged problem.
using Remarker = std::function<Remark(const Judged& j)>;
void set_remarker(Remarker remarker);

// Who is learning, as a name that tells learners apart ("" when nobody
// says): a second try is only ever at the learner's own problem.
using LearnerSource = std::function<QString()>;
void set_learner_source(LearnerSource source);

class Session {
public:
    static constexpr int kLength = 10;

    explicit Session(int topic = 0);

    // A new drill: the first problem, nothing counted yet, not begun. While
    // a plan of given problems is active (plan.h) the drill goes on where
    // the plan stands instead.
    void reset(int topic);
    // The first problem is on view and may be answered.
    void begin();

    int topic() const { return topic_; }
    // Problems in the drill: ten, or as many as the plan gives.
    int length() const { return length_; }
    // The problem on view is given by the plan, not drawn by the screen.
    bool given() const { return given_; }
    // The given problem on view ("" when the screen draws its own).
    QString givenProblem() const;
    // The problem due belongs to another topic: its screen is to show it.
    bool elsewhere() const;
    int dueTopic() const;
    // What was said about the last judged answer, until the next problem.
    QString remark() const { return remark_.line; }
    // The worked step under that line (empty when there is no line).
    const Step& step() const { return remark_.step; }
    // A line is shown: after the pause the drill waits for the pupil to go on.
    bool waitsForPupil() const { return judging_ && !remark_.line.isEmpty(); }
    bool begun() const { return begun_; }
    // Place of the problem on view in the drill, 0 for the first.
    int number() const { return number_; }
    // The problem on view is the second try at the one before it.
    bool repeating() const { return repeating_; }
    int right() const { return right_; }
    // Between an answer's judgement and the next problem.
    bool judging() const { return judging_; }
    // The last problem has been judged and its pause is over.
    bool finished() const { return finished_; }
    // Answers may be written and tools used.
    bool open() const { return begun_ && !judging_ && !finished_; }

    // Records the judgement of the problem on view and tells the listeners.
    // Ignored (false) unless the drill is open.
    bool judge(const QString& problem, const QStringList& answer, bool right);
    // After the pause: the next problem, or the end of the drill. Returns
    // false when that was the last problem.
    bool next();
    // Back to the problem before, for a try that does not count. False on
    // the first problem, during a second try, when the drill is not open,
    // when the problem before was another topic's, or when it was another
    // learner's (handedOver()).
    bool repeatPrevious();
    // The last second try was refused because the problem before was
    // answered by another learner (the learner changed since).
    bool handedOver() const { return handedOver_; }

    void addListener(Listener* l);
    void removeListener(Listener* l);

private:
    int topic_ = 0;
    int length_ = kLength;
    bool given_ = false;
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
