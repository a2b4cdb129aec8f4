#pragma once
// The ratio problems of the ratio drill: a ratio of two terms that share a
// factor, sometimes with one decimal place, to be written in simplest form.

#include "problem/problem.h"

#include <QString>

#include <optional>

namespace m6::hi {

using Problem = RatioProblem;

// Reduces two drawn terms (1..10) as the drill does: a term that divides the
// other, then a common 2, then a common 3.
void reduce(int& kotae1, int& kotae2);

// The problem text for the simplest form, the kind k (0..4) and d (0..9).
QString mondai_text(int kotae1, int kotae2, int k, int d);

// Reseeds and draws one problem: two terms, then k and d.
Problem mondai();

// Right when the boxes read, by the leading-number rule, as kotae1 and kotae2.
bool hantei(const QString& box1, const QString& box2, int kotae1, int kotae2);

// The problem of a line "kotae1 kotae2 text"; nullopt unless the drill could
// have drawn exactly that problem.
std::optional<Problem> read_code(const QString& code);

// The menu number of the ratio topic.
inline constexpr int kTopic = 11;
// Puts the ratio topic on the menu and gives the drills its problems' rules.
void register_topic();

} // namespace m6::hi
