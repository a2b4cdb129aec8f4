#pragma once
// The metric problems: one engine that makes a unit-conversion problem from a
// table of unit pairs and size classes. Length, weight, area and volume are
// four tables for it (length.cpp, weight.cpp, area.cpp, volume.cpp).

#include "problem/problem.h"

#include <QString>

#include <utility>
#include <vector>

namespace m6::metric {

// Down: from the larger unit to the smaller, a whole-number answer.
// Up: from the smaller unit to the larger, a decimal answer.
// Same: two names of one size (volume only), the answer is the number asked.
enum class Direction { Down, Up, Same };

using m6::Held;

// One row of a pair's size-class table: the values of `keta` it serves, the
// range of n and the hint of that size.
struct SizeClass {
    SizeClass(std::vector<int> keta_, int lo_, int hi_, int step_, QString hint2_,
              int fixedPlaces_ = -1, int textPlaces_ = -1)
        : keta(std::move(keta_)), lo(lo_), hi(hi_), step(step_), hint2(std::move(hint2_)),
          fixedPlaces(fixedPlaces_), textPlaces(textPlaces_) {}

    std::vector<int> keta;
    int lo = 1; // n = step x (lo..hi), a uniform whole number
    int hi = 9;
    int step = 1; // 10, 100, ... for the classes "(1..9) x 10" and so on
    QString hint2;
    // A fixed number of places that replaces the trimmed question text.
    int fixedPlaces = -1;
    // Same-size pairs: the answer is the text of m / 10 with this many places
    // (-1: the answer is the whole number m).
    int textPlaces = -1;
};

struct UnitPair {
    UnitPair(Direction dir_, QString mondaiTani_, QString kotaeTani_, double factor_, int p_,
             int q_, QString hint1_, bool alwaysDouble_, std::vector<SizeClass> classes_,
             QString sameHint2_ = QString())
        : dir(dir_), mondaiTani(std::move(mondaiTani_)), kotaeTani(std::move(kotaeTani_)),
          factor(factor_), p(p_), q(q_), hint1(std::move(hint1_)), alwaysDouble(alwaysDouble_),
          classes(std::move(classes_)), sameHint2(std::move(sameHint2_)) {}

    Direction dir = Direction::Down;
    QString mondaiTani; // written after the number of the question
    QString kotaeTani;  // shown beside the answer box
    double factor = 1;  // larger unit / smaller unit
    int p = 0;          // trimmed-decimal rule of a Down question: p places,
    int q = 0;          // trimmed down to no fewer than q
    QString hint1;
    // The answer is held in double precision whatever its size.
    bool alwaysDouble = false;
    std::vector<SizeClass> classes;
    // Same-size pairs have one hint 2 for every size.
    QString sameHint2;
};

struct Generator {
    QString name;
    int kumiCount = 0;
    int ketaCount = 0;
    bool kumiFirst = false; // the order of the first two draws
    std::vector<UnitPair> pairs;
};

using Problem = MetricProblem;

const Generator& length_generator(); // mondainagasa
const Generator& weight_generator(); // mondaiomosa
const Generator& area_generator();   // mondaihirosa
const Generator& volume_generator(); // mondaikasa

// The size classes shared by every pair with the factor 1000 of the length
// and weight tables; `hints` are hint 2 for the classes 1..9, 10..99,
// 100..999, 1000..9999, (1..9) x 10 and (1..9) x 100.
std::vector<SizeClass> thousands(const QString (&hints)[6]);

// Draws one problem: reseeds, draws kumi and keta in the table's order, then
// the count of the size class.
Problem generate(const Generator& g);
// The problem of a given pair, size class and count, without drawing.
Problem make_problem(const Generator& g, int kumi, int keta, long long n);

// The size class of a pair that serves `keta`; nullptr when none does.
const SizeClass* size_class(const UnitPair& pair, int keta);

// Right when the number read from `typed` equals the expected answer at the
// precision in which the answer is held.
bool judge(const Problem& problem, const QString& typed);

// The expected answer as its shortest decimal text; a text answer as held.
QString answer_text(const Problem& problem);

// Shortest decimal texts that read back as the same value, never in
// exponent form ("0.000001", "1234567").
QString shortest(float value);
QString shortest(double value);

} // namespace m6::metric
