#pragma once
// The problems a learner (or everyone learning together) answered wrong,
// kept to be asked again. Two boxes in the manner of a Leitner file: a
// problem starts in the first; a right answer moves it on, and a right answer
// on a later day than that takes it out of the review; a wrong answer puts it
// back to the start. These rules work on a plain list, oldest first; the file
// is reviewfile.h.

#include "problem/problem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace m6::review {

// The topic title a review drill's record carries in the results book.
inline const QString kReviewTitle = QStringLiteral("ふくしゅう");

inline constexpr int kMaxProblems = 200; // kept a learner; the oldest go first
inline constexpr int kDrillLength = 10;  // problems in one review drill, as in any drill
inline constexpr int kRightDays = 2;     // days answered right to leave
// A box can be typed into without end; what is kept of a wrong answer is
// its start, so the file stays small.
inline constexpr int kMaxAnswerBoxes = 3;
inline constexpr int kMaxAnswerChars = 32;

struct Item {
    int topic = 0;      // the menu's number, 1..15
    QString problem;    // the problem's code (problem_code)
    QStringList answer; // the wrong answer, box by box as entered
    QString method;     // the diagnosed method's id, "" when none
    QDate missed;       // the day of the last wrong answer
    int rightDays = 0;  // different days answered right since then
    QDate lastRight;    // the last of those days (null while none)
    bool operator==(const Item&) const = default;
};

// A problem answered wrong: kept as the newest, replacing the same problem
// kept before (which starts again), and the oldest dropped beyond the limit.
// The wrong answer is cut to kMaxAnswerBoxes boxes of kMaxAnswerChars.
void add_wrong(QList<Item>& items, const Item& wrong);

// A kept problem answered right on `today`: it leaves once it has been
// answered right on kRightDays different days. Returns true when the problem
// was kept.
bool add_right(QList<Item>& items, int topic, const QString& problem, const QDate& today);

// Up to `count` problems for a review drill: those not yet answered right
// first, then those answered right before today, then those answered right
// today; the oldest first within each.
QList<Item> choose(const QList<Item>& items, const QDate& today, int count = kDrillLength);

// The drill of the chosen problems: those of one topic one after another,
// the topics in the order they were first chosen; a problem its topic can no
// longer read is left out.
QList<Problem> review_drill(const QList<Item>& chosen);

// Says whether a topic can still be drilled (its problem set is there).
using TopicCheck = std::function<bool(int topic)>;
// Drops the problems that can no longer be shown: an unknown topic, a topic
// the check refuses, a problem its topic's drill cannot make. Returns how
// many were dropped.
int drop_unusable(QList<Item>& items, const TopicCheck& topicAvailable);

} // namespace m6::review
