#pragma once
// The rules of one drill, whatever screen shows it: ten problems in turn,
// the unscored second try at the problem before, the count of right answers,
// the time between an answer's judgement and the next problem, and the end
// of the drill. A screen asks it what to show and tells it what happened;
// whoever wants to know about each judged problem (a diagnosis, a review of
// missed problems) listens to it.

#include <QString>
#include <QStringList>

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

class Listener {
public:
    virtual ~Listener();
    virtual void judged(const Judged& j) = 0;
};

class Session {
public:
    static constexpr int kLength = 10;

    explicit Session(int topic = 0);

    // A new drill: the first problem, nothing counted yet, not begun.
    void reset(int topic);
    // The first problem is on view and may be answered.
    void begin() { begun_ = true; }

    int topic() const { return topic_; }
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
    // the first problem, during a second try, or when the drill is not open.
    bool repeatPrevious();

    void addListener(Listener* l);
    void removeListener(Listener* l);

private:
    int topic_ = 0;
    int number_ = 0;
    int right_ = 0;
    bool begun_ = false;
    bool repeating_ = false;
    bool judging_ = false;
    bool finished_ = false;
    std::vector<Listener*> listeners_;
};

} // namespace m6::drill
