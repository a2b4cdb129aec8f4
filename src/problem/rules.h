#pragma once
// What every subsystem tells about the problems of its own topics: how one is
// judged, how it is read back from its line of text and, for a topic whose
// problems are generated, how one is drawn. The drill's session judges
// through these rules, and the review, the sampler and the worksheets find a
// topic's problems here; so a new topic is a registration, not a change to
// each of them.

#include "problem/problem.h"

#include <functional>
#include <optional>
#include <vector>

namespace m6 {

// A topic's own word on a wrong answer, shown as a message on top of the
// mark (the fraction drills: an answer not in lowest terms, say).
struct Message {
    QString text;
    QString title;
};

struct Judgement {
    bool right = false;
    std::optional<Message> message; // only for a wrong answer
};

struct ProblemRules {
    int topic = 0;
    // The form its problems take.
    Family family = Family::Fraction;
    // Judged exactly as the topic's drill judges it.
    std::function<Judgement(const Problem&, const Answer&)> judge;
    // A problem back from its line (problem_code); nullopt when the line is
    // not a problem the topic's drill can make or read.
    std::function<std::optional<Problem>(const QString& code)> read;
    // Draws one problem from the program's problem stream; empty for a topic
    // whose problems come from a set in a file (the fraction topics).
    std::function<Problem()> draw;
    // The topic's problems can be asked now (the fraction topics: their set
    // is there); empty for always.
    std::function<bool()> available;
};

// Adds a topic's rules, or replaces those of the same topic.
void add_problem_rules(ProblemRules rules);
void remove_problem_rules(int topic);
// nullptr for a topic without problems (the area-unit visualiser) or none.
const ProblemRules* problem_rules(int topic);
// The topics that have problems, in number order.
std::vector<int> topics_with_problems();
// "first-last" of the topics with problems, for messages.
QString topics_with_problems_text();
// The topics whose problems can be drawn, in number order.
std::vector<int> generated_topics();

// Through the topic's rules; wrong for a topic without rules.
Judgement judge(const Problem& problem, const Answer& answer);
bool is_right(const Problem& problem, const Answer& answer);
std::optional<Problem> problem_from_code(int topic, const QString& code);

} // namespace m6
