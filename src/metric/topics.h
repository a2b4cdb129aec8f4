#pragma once
// The unit topics: each one a row of the menu served by the metric screen
// and a generator table (length.cpp, weight.cpp, area.cpp, volume.cpp). A new
// unit topic is one more table and one more add_unit_topic() in topics.cpp.

#include "metric/engine.h"

#include <optional>

namespace m6::metric {

// A unit topic's generator table, made the first time it is asked for, so a
// program that shows no unit drill never builds one.
using UnitTable = const Generator& (*)();

// Puts a unit topic on the menu, served by the metric screen, with its
// table, and gives the drills its problems' rules.
void add_unit_topic(int number, const QString& title, const QString& shortTitle, UnitTable table);
// The generator of a unit topic; nullptr for any other topic.
const Generator* generator_of_topic(int topic);

// The problem of a topic's pair, size class and count; nullopt when the pair
// or the size class does not exist for the topic or the count is not one
// its size class draws.
std::optional<m6::Problem> unit_problem(int topic, int kumi, int keta, long long n);

// The four unit topics of the menu.
void register_topics();

} // namespace m6::metric
