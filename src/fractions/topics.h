#pragma once
// The fraction topics: the menu's rows 1 to 10 with, for each, the kind of
// its problem set (`syurui`), the set's file and the rules the screen, the
// hints and the problem-set checker follow. register_topics() puts them on
// the menu and gives their problems' rules to the drills.

#include "problem/problem.h"

#include <QString>

#include <vector>

namespace m6::fractions {

struct KindRow {
    int topic = 0; // menu number
    QString title;
    QString shortTitle;
    int kind = 0;        // the problem-set kind (`syurui`)
    QString problemFile; // its file's bare name under data/problems/
    bool threeTerm = false;
    // A two-term kind's rules.
    QString op;               // "×" or "÷" (U+00D7, U+00F7)
    bool wholeSecond = false; // the second term is a whole number
    bool mixedFirst = false;  // the first term is a mixed number
    bool mixedSecond = false; // the second term is a mixed number
    // A three-term kind that uses only × and ÷.
    bool productsOnly = false;
    bool division() const { return op == QStringLiteral("÷"); }
};

// Every kind, in menu order.
const std::vector<KindRow>& kind_rows();
// nullptr when there is none.
const KindRow* kind_row(int kind);
const KindRow* kind_row_of_topic(int topic);
// The kind of a fraction topic, 0 for any other topic.
int kind_of_topic(int topic);
int first_kind();
int last_kind();

// The problem of a fraction topic's line of fields, of the kind its topic is.
Problem fraction_problem(int topic, const FractionFields& fields);

// Adds the fraction topics to the menu and their problems' rules (judged as
// the drill judges, read back through the problem-set checker's rules).
void register_topics();

} // namespace m6::fractions
