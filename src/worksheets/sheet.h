#pragma once
// Printable worksheets: which problems go on which sheet, and the answer each
// one is judged by. The problems come from the drills' own sources (the
// fraction problem sets, the ratio generator and the metric generators), drawn
// through the functions the drills call, so a sheet asks what a drill asks.
//
// Nothing here needs a widget; the page layout is layout.h.

#include "fractions/judge.h"
#include "metric/engine.h"
#include "problem/problem.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <optional>

namespace m6::worksheets {

inline constexpr int kMinCount = 1;
inline constexpr int kMaxCount = 30;
inline constexpr int kDefaultCount = 20;
inline constexpr int kMinCopies = 1;
inline constexpr int kMaxCopies = 200;

using m6::Family;

// A term of a fraction problem: a whole part (0 = none) and a fraction
// (den 0 = none), as the drill shows it.
struct Term {
    int whole = 0;
    int den = 0;
    int num = 0;
};

struct Item {
    Family family = Family::Fraction;
    // Fraction and three-term problems: two or three terms with the
    // operators between them ("×", "÷", "＋", "－").
    QVector<Term> terms;
    QStringList ops;
    fractions::StoredAnswer answer;
    // Two-term problems: the second hint level as it reads in the drill
    // (top left, bottom left, top right, bottom right) and its factors.
    std::array<QString, 4> cancelled;
    int yakubun1 = 0;
    int yakubun2 = 0;
    int line = 0; // 1-based line of the problem set
    // Ratio problems.
    QString ratio; // "0.6 : 0.9"
    int kotae1 = 0;
    int kotae2 = 0;
    // Metric problems.
    metric::Problem metric;
};

struct Sheet {
    int number = 1; // 1..copies
    QVector<Item> items;
};

struct Request {
    int topic = 1; // as numbered in the menu, a printable one
    int count = kDefaultCount;
    int copies = 1;
    bool key = true;
    // The keys as one compact list of every sheet's answers instead of a
    // page a sheet (only with `key`).
    bool answerList = false;
    quint64 seed = 0;
};

// The longest answer the topic can ask for, in characters: the room a
// pupil's hand needs on every sheet of the topic, whatever was drawn.
struct AnswerRoom {
    int whole = 0;    // fractions: digits of the whole part (0: never one)
    int fraction = 0; // fractions: digits of the numerator or denominator
    int text = 0;     // ratio (each term) and metric answers
};

struct Worksheets {
    Request request;
    QString title; // the topic as the menu lists it
    Family family = Family::Fraction;
    AnswerRoom room;
    QVector<Sheet> sheets;
};

// The family of a menu topic; nullopt for a topic without problems (the
// area-unit visualiser) or a number outside the menu.
std::optional<Family> family_of(int topic);
// Topics that can be printed, as numbered in the menu: those with problems.
bool printable_topic(int topic);
// The range of printable topics, "first-last"; the message for a topic
// outside it (Japanese / English).
QString printable_topics();
QString not_printable(int topic);

struct BuildResult {
    std::optional<Worksheets> sheets;
    QString error; // Japanese / English, when sheets is empty
    // The request itself cannot be met (more problems a sheet than the
    // topic's set holds), as against a problem set that cannot be used.
    bool refused = false;
};

// Draws every sheet from `request.seed`. The random source is fixed to the
// seed while the sheets are drawn, then put back where it stood.
// No problem comes twice on one sheet, and the sheets of one request share
// as few problems as their topic's problems allow. A problem set that the
// problem-set checker finds fault with is not used: its findings are the
// error.
BuildResult build(const Request& request);

// The one line a sheet tells the pupil what to do, from the topic's rules.
QString instruction(int topic);

// A unit as printed on paper: half-width, area and volume with a raised
// 2 or 3 ("平方ｍ" m², "立方cm" cm³, "ＫＬ" kL).
QString paper_unit(const QString& drillUnit);

// A metric answer as the key prints it: the shortest decimal text of the
// expected answer.
QString metric_answer(const metric::Problem& problem);

// What tells two problems apart on paper: the same text is the same problem.
QString problem_key(const Item& item);

// A seed for a new set of sheets, short enough to be typed again.
quint64 new_seed();

} // namespace m6::worksheets
