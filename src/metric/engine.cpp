/*
 * Builds and checks unit-conversion problems from a Generator table. generate() reseeds, draws a
 * pair (kumi), a size-class index (keta) and a count n, then hands them to make_problem().
 * make_problem() picks the precision the answer is held in and builds the question text for the
 * pair's direction. judge() reads the typed number and compares it at that same precision.
 * answer_text() turns the held answer back into text.
 */
#include "metric/engine.h"

#include "shell/coreseams.h"
#include "shell/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace m6::metric {

// Each row lists the keta values it serves, then lo, hi, step and its hint. For example, the row
// {4, 8} with 1..9 and step 10 gives n = 10, 20, … 90.
std::vector<SizeClass> thousands(const QString (&hints)[6]) {
    return {
        {{0, 6}, 1, 9, 1, hints[0]},  {{1, 7}, 10, 99, 1, hints[1]},
        {{2}, 100, 999, 1, hints[2]}, {{3}, 1000, 9999, 1, hints[3]},
        {{4, 8}, 1, 9, 10, hints[4]}, {{5, 9}, 1, 9, 100, hints[5]},
    };
}

// Linear search in table order, so if a keta value appeared in two rows the earlier row would win.
const SizeClass* size_class(const UnitPair& pair, int keta) {
    for (const SizeClass& c : pair.classes)
        if (std::find(c.keta.begin(), c.keta.end(), keta) != c.keta.end())
            return &c;
    return nullptr;
}

namespace {

// Counts of ten thousand and more are held in double precision: their Up
// answers have more significant digits than a single-precision number keeps.
Held held_for(const UnitPair& pair, const SizeClass& c) {
    // Same-direction pairs are never Double. A set textPlaces makes the answer Text.
    if (pair.dir == Direction::Same)
        return c.textPlaces >= 0 ? Held::Text : Held::Single;
    // The product is taken in long long so lo × step cannot overflow int. For example, lo 100 with
    // step 100 gives 10000, which is held as Double.
    if (pair.alwaysDouble || static_cast<long long>(c.lo) * c.step >= 10000)
        return Held::Double;
    return Held::Single;
}

// std::to_chars with a format but no precision writes the shortest fixed text that reads back to
// the same value. 400 bytes covers the fixed form of the largest double. Infinity and NaN take
// QString::number's text instead.
template <typename T> QString shortestImpl(T value) {
    if (!std::isfinite(value))
        return QString::number(static_cast<double>(value));
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // to_chars writes no terminator, so the length comes from res.ptr.
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

} // namespace

QString shortest(float value) {
    return shortestImpl(value);
}
QString shortest(double value) {
    return shortestImpl(value);
}

// An out-of-range kumi returns a problem carrying only kumi, keta and n. A pair with no class for
// keta also gets its units and hint1, but returns before held and the question are set.
Problem make_problem(const Generator& g, int kumi, int keta, long long n) {
    Problem pr;
    pr.kumi = kumi;
    pr.keta = keta;
    pr.n = n;
    if (kumi < 0 || kumi >= static_cast<int>(g.pairs.size()))
        return pr;
    const UnitPair& pair = g.pairs[static_cast<std::size_t>(kumi)];
    const SizeClass* c = size_class(pair, keta);
    pr.mondaiTani = pair.mondaiTani;
    pr.kotaeTani = pair.kotaeTani;
    pr.hint1 = pair.hint1;
    if (c == nullptr)
        return pr;
    pr.held = held_for(pair, *c);
    pr.hint2 = pair.dir == Direction::Same ? pair.sameHint2 : c->hint2;

    // Both precisions start from the double nearest to n / F, the same value a
    // typed decimal reads as, so equal decimals always judge equal.
    const double exact = static_cast<double>(n) / pair.factor;
    switch (pair.dir) {
    case Direction::Down:
        if (pr.held == Held::Single) {
            // Down: the answer is the count n itself, in the smaller unit, and the question is n /
            // F. For example, n = 5 with F = 100 asks about 0.05, trimmed by the pair's p and q
            // rules.
            pr.single = static_cast<float>(n);
            const float v = static_cast<float>(exact);
            pr.question = c->fixedPlaces >= 0 ? numtext::fixed(v, c->fixedPlaces)
                                              : numtext::trimmed_decimal(v, pair.p, pair.q);
        } else {
            pr.dbl = static_cast<double>(n);
            pr.question = c->fixedPlaces >= 0 ? numtext::fixed(exact, c->fixedPlaces)
                                              : numtext::trimmed_decimal(exact, pair.p, pair.q);
        }
        break;
    case Direction::Up:
        // The question is the answer times F, a whole number. In single
        // precision that product can miss it (0.009 x 10000 is 89.99999), so
        // it is taken to the whole number it stands for.
        if (pr.held == Held::Single) {
            // Up: the answer is n / F and the question is n again, recovered from the held value.
            pr.single = static_cast<float>(exact);
            const float times = pr.single * static_cast<float>(pair.factor);
            // std::nearbyint rounds in the current rounding mode, which is to-nearest by default,
            // so 89.99999 becomes 90.
            pr.question = numtext::plain(std::nearbyint(times));
        } else {
            pr.dbl = exact;
            pr.question = numtext::plain(std::nearbyint(pr.dbl * pair.factor));
        }
        break;
    case Direction::Same:
        if (pr.held == Held::Text) {
            // Text: the answer is n / 10 written with textPlaces places. The question is the
            // number read back from that text, so both name one value.
            pr.text = numtext::fixed(static_cast<double>(n) / 10.0, c->textPlaces);
            pr.question = numtext::plain(numtext::leading_number(pr.text));
        } else {
            pr.single = static_cast<float>(n);
            pr.question = numtext::plain(pr.single);
        }
        break;
    }
    // The question, then the unit, then は, as shown on the screen.
    pr.mondai = pr.question + pr.mondaiTani + QStringLiteral("は");
    return pr;
}

Problem generate(const Generator& g) {
    core_seams().randomizeProblems();
    int kumi = 0;
    int keta = 0;
    // Both draws come from one sequence, so swapping their order changes which problem a given
    // seed yields.
    if (g.kumiFirst) {
        kumi = problem_below(g.kumiCount);
        keta = problem_below(g.ketaCount);
    } else {
        keta = problem_below(g.ketaCount);
        kumi = problem_below(g.kumiCount);
    }
    long long n = 0;
    if (kumi >= 0 && kumi < static_cast<int>(g.pairs.size())) {
        if (const SizeClass* c = size_class(g.pairs[static_cast<std::size_t>(kumi)], keta))
            n = static_cast<long long>(c->step) * (c->lo + problem_below(c->hi - c->lo + 1));
    }
    return make_problem(g, kumi, keta, n);
}

bool judge(const Problem& problem, const QString& typed) {
    const double value = numtext::leading_number(typed);
    switch (problem.held) {
    case Held::Single:
        // Beyond the single-precision range no answer can match, and the
        // conversion itself would be undefined.
        if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
            return false;
        // The typed value is rounded to float before comparing, just as the answer was when it was
        // stored.
        return static_cast<float>(value) == problem.single;
    case Held::Double:
        return value == problem.dbl;
    case Held::Text:
        // Both sides are compared as numbers read from text, so 2.5 and 2.50 compare equal.
        return value == numtext::leading_number(problem.text);
    }
    return false;
}

QString answer_text(const Problem& problem) {
    switch (problem.held) {
    case Held::Single:
        return shortest(problem.single);
    case Held::Double:
        return shortest(problem.dbl);
    case Held::Text:
        return problem.text;
    }
    return QString();
}

} // namespace m6::metric
