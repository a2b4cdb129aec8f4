#pragma once
// The topics of the menu: each one's number, its titles and the screen that
// serves it, and nothing else. Every subsystem adds its own topics when the
// program is put together, with whatever else it needs to know about them
// (problems, rules, tables) kept in its own table; so the count of topics is
// what was added, never a figure kept by hand.
//
// A topic is known everywhere by its menu number (1, 2, ...). Only the menu's
// own row (`PASS::bangou`) counts from 0, and topic_in_row() / row_of_topic()
// are the one place that converts.

#include <QString>
#include <QStringList>

#include <vector>

namespace m6 {

struct Topic {
    int number = 0;     // as numbered in the menu, 1..
    QString title;      // as the menu lists it, "1.分数のかけ算（真分数×整数）"
    QString shortTitle; // where the whole title does not fit (a column of a table)
    QString screen;     // the navigator's name of the screen that serves it
};

// Adds a topic, or replaces the one of the same number. The menu lists the
// topics in the order of their numbers.
void add_topic(const Topic& topic);
// Takes a topic away again (a test's own topic).
void remove_topic(int number);

// Every topic, in menu order.
const std::vector<Topic>& topics();
int topic_count();
// The topic of a menu number; nullptr when there is none.
const Topic* topic_numbered(int number);
// The menu row (0-based, `PASS::bangou`) of a topic and back; -1 and 0 when
// there is none.
int row_of_topic(int number);
int topic_in_row(int row);

// The titles, in menu order; a row's title is at the row's index.
QStringList topic_titles();
// The short titles, in menu order.
QStringList topic_short_titles();
// A topic's title, or its bare number when no topic has it.
QString topic_title(int number);

} // namespace m6
