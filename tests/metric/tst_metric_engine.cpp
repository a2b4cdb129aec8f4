// The metric problems: the four tables of the generator engine, their
// question texts, size classes and hints, and the judgement at the precision
// in which each answer is held.

#include "metric/engine.h"
#include "metric/topics.h"
#include "shell/numtext.h"
#include "support/testcoreseams.h"
#include "support/testmain.h"
#include "support/testtopics.h"

#include <QTest>

using namespace m6::metric;

namespace {

// One expected size class. n runs from lo*step to hi*step in multiples of step, and hint2 is the
// exact second hint. fixedPlaces is how many places the question must show, or -1 when the
// question is trimmed instead. The tables below are indexed by kumi and then keta, and are written
// out by hand rather than read from the engine.
struct Expected {
    int lo;
    int hi;
    int step;
    const char* hint2;
    int fixedPlaces;
};

// length: for each kumi, for each keta: lo, hi, step, hint 2, fixed places
const QVector<QVector<Expected>> lengthRows = {
    {
        {1, 9, 1, "０．０１ｍは１ｃｍだよ", -1},
        {1, 9, 1, "０．０１ｍは１ｃｍだよ", -1},
        {10, 99, 1, "０．１ｍは１０ｃｍだよ", -1},
        {100, 999, 1, "１ｍは１００ｃｍだよ", -1},
        {1, 9, 10, "０．１ｍは１０ｃｍだよ", -1},
        {1, 9, 1, "０．０１ｍは１ｃｍだよ", -1},
        {1, 9, 1, "０．０１ｍは１ｃｍだよ", -1},
        {10, 99, 1, "０．１ｍは１０ｃｍだよ", -1},
        {100, 999, 1, "１ｍは１００ｃｍだよ", -1},
        {1, 9, 10, "０．１ｍは１０ｃｍだよ", -1},
    },
    {
        {1, 9, 1, "１ｃｍは０．０１ｍだよ", -1},
        {1, 9, 1, "１ｃｍは０．０１ｍだよ", -1},
        {10, 99, 1, "１０ｃｍは０．１ｍだよ", -1},
        {100, 999, 1, "１００ｃｍは１ｍだよ", -1},
        {1, 9, 10, "１０ｃｍは０．１ｍだよ", -1},
        {1, 9, 1, "１ｃｍは０．０１ｍだよ", -1},
        {10, 99, 1, "１０ｃｍは０．１ｍだよ", -1},
        {100, 999, 1, "１００ｃｍは１ｍだよ", -1},
        {1, 9, 10, "１０ｃｍは０．１ｍだよ", -1},
        {1, 9, 1, "１ｃｍは０．０１ｍだよ", -1},
    },
    {
        {1, 50, 1, "０．１ｃｍは１ｍｍだよ", -1},
        {1, 50, 1, "０．１ｃｍは１ｍｍだよ", -1},
        {1, 50, 1, "０．１ｃｍは１ｍｍだよ", -1},
        {1, 50, 1, "１ｃｍは１０ｍｍだよ", -1},
        {1, 50, 1, "１ｃｍは１０ｍｍだよ", -1},
        {1, 50, 1, "０．１ｃｍは１ｍｍだよ", -1},
        {1, 50, 1, "０．１ｃｍは１ｍｍだよ", -1},
        {1, 50, 1, "０．１ｃｍは１ｍｍだよ", -1},
        {1, 50, 1, "１ｃｍは１０ｍｍだよ", -1},
        {1, 50, 1, "１ｃｍは１０ｍｍだよ", -1},
    },
    {
        {1, 9, 1, "１ｍｍは０．１ｃｍだよ", -1},
        {1, 9, 1, "１ｍｍは０．１ｃｍだよ", -1},
        {1, 9, 1, "１ｍｍは０．１ｃｍだよ", -1},
        {10, 99, 1, "１０ｍｍは１ｃｍだよ", -1},
        {10, 99, 1, "１０ｍｍは１ｃｍだよ", -1},
        {1, 9, 1, "１ｍｍは０．１ｃｍだよ", -1},
        {1, 9, 1, "１ｍｍは０．１ｃｍだよ", -1},
        {1, 9, 1, "１ｍｍは０．１ｃｍだよ", -1},
        {10, 99, 1, "１０ｍｍは１ｃｍだよ", -1},
        {10, 99, 1, "１０ｍｍは１ｃｍだよ", -1},
    },
    {
        {1, 9, 1, "０．００１ｍは１ｍｍだよ", -1},
        {10, 99, 1, "０．０１ｍは１０ｍｍだよ", -1},
        {100, 999, 1, "０．１ｍは１００ｍｍだよ", -1},
        {1000, 9999, 1, "１ｍは１０００ｍｍだよ", -1},
        {1, 9, 10, "０．０１ｍは１０ｍｍだよ", -1},
        {1, 9, 100, "０．１ｍは１００ｍｍだよ", -1},
        {1, 9, 1, "０．００１ｍは１ｍｍだよ", -1},
        {10, 99, 1, "０．０１ｍは１０ｍｍだよ", -1},
        {1, 9, 10, "０．０１ｍは１０ｍｍだよ", -1},
        {1, 9, 100, "０．１ｍは１００ｍｍだよ", -1},
    },
    {
        {1, 9, 1, "１ｍｍは０．００１ｍだよ", -1},
        {10, 99, 1, "１０ｍｍは０．０１ｍだよ", -1},
        {100, 999, 1, "１００ｍｍは０．１ｍだよ", -1},
        {1000, 9999, 1, "１０００ｍｍは１ｍだよ", -1},
        {1, 9, 10, "１０ｍｍは０．０１ｍだよ", -1},
        {1, 9, 100, "１００ｍｍは０．１ｍだよ", -1},
        {1, 9, 1, "１ｍｍは０．００１ｍだよ", -1},
        {10, 99, 1, "１０ｍｍは０．０１ｍだよ", -1},
        {1, 9, 10, "１０ｍｍは０．０１ｍだよ", -1},
        {1, 9, 100, "１００ｍｍは０．１ｍだよ", -1},
    },
    {
        {1, 9, 1, "０．００１ｋｍは１ｍだよ", -1},
        {10, 99, 1, "０．０１ｋｍは１０ｍだよ", -1},
        {100, 999, 1, "０．１ｋｍは１００ｍだよ", -1},
        {1000, 9999, 1, "１ｋｍは１０００ｍだよ", -1},
        {1, 9, 10, "０．０１ｋｍは１０ｍだよ", -1},
        {1, 9, 100, "０．１ｋｍは１００ｍだよ", -1},
        {1, 9, 1, "０．００１ｋｍは１ｍだよ", -1},
        {10, 99, 1, "０．０１ｋｍは１０ｍだよ", -1},
        {1, 9, 10, "０．０１ｋｍは１０ｍだよ", -1},
        {1, 9, 100, "０．１ｋｍは１００ｍだよ", -1},
    },
    {
        {1, 9, 1, "１ｍは０．００１ｋｍだよ", -1},
        {10, 99, 1, "１０ｍは０．０１ｋｍだよ", -1},
        {100, 999, 1, "１００ｍは０．１ｋｍだよ", -1},
        {1000, 9999, 1, "１０００ｍは１ｋｍだよ", -1},
        {1, 9, 10, "１０ｍは０．０１ｋｍだよ", -1},
        {1, 9, 100, "１００ｍは０．１ｋｍだよ", -1},
        {1, 9, 1, "１ｍは０．００１ｋｍだよ", -1},
        {10, 99, 1, "１０ｍは０．０１ｋｍだよ", -1},
        {1, 9, 10, "１０ｍは０．０１ｋｍだよ", -1},
        {1, 9, 100, "１００ｍは０．１ｋｍだよ", -1},
    },
};
// weight: for each kumi, for each keta: lo, hi, step, hint 2, fixed places
const QVector<QVector<Expected>> weightRows = {
    {
        {1, 9, 1, "０．００１ｋｇは１ｇだよ", -1},
        {10, 99, 1, "０．０１ｋｇは１０ｇだよ", -1},
        {100, 999, 1, "０．１ｋｇは１００ｇだよ", -1},
        {1000, 9999, 1, "１ｋｇは１０００ｇだよ", -1},
        {1, 9, 10, "０．０１ｋｇは１０ｇだよ", -1},
        {1, 9, 100, "０．１ｋｇは１００ｇだよ", -1},
        {1, 9, 1, "０．００１ｋｇは１ｇだよ", -1},
        {10, 99, 1, "０．０１ｋｇは１０ｇだよ", -1},
        {1, 9, 10, "０．０１ｋｇは１０ｇだよ", -1},
        {1, 9, 100, "０．１ｋｇは１００ｇだよ", -1},
    },
    {
        {1, 9, 1, "１ｇは０．００１ｋｇだよ", -1},
        {10, 99, 1, "１０ｇは０．０１ｋｇだよ", -1},
        {100, 999, 1, "１００ｇは０．１ｋｇだよ", -1},
        {1000, 9999, 1, "１０００ｇは１ｋｇだよ", -1},
        {1, 9, 10, "１０ｇは０．０１ｋｇだよ", -1},
        {1, 9, 100, "１００ｇは０．１ｋｇだよ", -1},
        {1, 9, 1, "１ｇは０．００１ｋｇだよ", -1},
        {10, 99, 1, "１０ｇは０．０１ｋｇだよ", -1},
        {1, 9, 10, "１０ｇは０．０１ｋｇだよ", -1},
        {1, 9, 100, "１００ｇは０．１ｋｇだよ", -1},
    },
    {
        {1, 9, 1, "０．００１ｇは１ｍｇだよ", -1},
        {10, 99, 1, "０．０１ｇは１０ｍｇだよ", -1},
        {100, 999, 1, "０．１ｇは１００ｍｇだよ", -1},
        {1000, 9999, 1, "１ｇは１０００ｍｇだよ", -1},
        {1, 9, 10, "０．０１ｇは１０ｍｇだよ", -1},
        {1, 9, 100, "０．１ｇは１００ｍｇだよ", -1},
        {1, 9, 1, "０．００１ｇは１ｍｇだよ", -1},
        {10, 99, 1, "０．０１ｇは１０ｍｇだよ", -1},
        {1, 9, 10, "０．０１ｇは１０ｍｇだよ", -1},
        {1, 9, 100, "０．１ｇは１００ｍｇだよ", -1},
    },
    {
        {1, 9, 1, "１ｍｇは０．００１ｇだよ", -1},
        {10, 99, 1, "１０ｍｇは０．０１ｇだよ", -1},
        {100, 999, 1, "１００ｍｇは０．１ｇだよ", -1},
        {1000, 9999, 1, "１０００ｍｇは１ｇだよ", -1},
        {1, 9, 10, "１０ｍｇは０．０１ｇだよ", -1},
        {1, 9, 100, "１００ｍｇは０．１ｇだよ", -1},
        {1, 9, 1, "１ｍｇは０．００１ｇだよ", -1},
        {10, 99, 1, "１０ｍｇは０．０１ｇだよ", -1},
        {1, 9, 10, "１０ｍｇは０．０１ｇだよ", -1},
        {1, 9, 100, "１００ｍｇは０．１ｇだよ", -1},
    },
    {
        {1, 9, 1, "０．００１ｔは１ｋｇだよ", -1},
        {10, 99, 1, "０．０１ｔは１０ｋｇだよ", -1},
        {100, 999, 1, "０．１ｔは１００ｋｇだよ", -1},
        {1000, 9999, 1, "１ｔは１０００ｋｇだよ", -1},
        {1, 9, 10, "０．０１ｔは１０ｋｇだよ", -1},
        {1, 9, 100, "０．１ｔは１００ｋｇだよ", -1},
        {1, 9, 1, "０．００１ｔは１ｋｇだよ", -1},
        {10, 99, 1, "０．０１ｔは１０ｋｇだよ", -1},
        {1, 9, 10, "０．０１ｔは１０ｋｇだよ", -1},
        {1, 9, 100, "０．１ｔは１００ｋｇだよ", -1},
    },
    {
        {1, 9, 1, "１ｋｇは０．００１ｔだよ", -1},
        {10, 99, 1, "１０ｋｇは０．０１ｔだよ", -1},
        {100, 999, 1, "１００ｋｇは０．１ｔだよ", -1},
        {1000, 9999, 1, "１０００ｋｇは１ｔだよ", -1},
        {1, 9, 10, "１０ｋｇは０．０１ｔだよ", -1},
        {1, 9, 100, "１００ｋｇは０．１ｔだよ", -1},
        {1, 9, 1, "１ｋｇは０．００１ｔだよ", -1},
        {10, 99, 1, "１０ｋｇは０．０１ｔだよ", -1},
        {1, 9, 10, "１０ｋｇは０．０１ｔだよ", -1},
        {1, 9, 100, "１００ｋｇは０．１ｔだよ", -1},
    },
};
// area: for each kumi, for each keta: lo, hi, step, hint 2, fixed places
const QVector<QVector<Expected>> areaRows = {
    {
        {1, 9, 1, "０．０００１平方ｍは１平方ｃｍだよ", -1},
        {10, 99, 1, "０．００１平方ｍは１０平方ｃｍだよ", -1},
        {100, 999, 1, "０．０１平方ｍは１００平方ｃｍだよ", -1},
        {1000, 9999, 1, "０．１平方ｍは１０００平方ｃｍだよ", -1},
        {1, 9, 10, "０．００１平方ｍは１０平方ｃｍだよ", 3},
        {1, 9, 10, "０．００１平方ｍは１０平方ｃｍだよ", 3},
        {10000, 99999, 1, "１平方ｍは１００００平方ｃｍだよ", -1},
        {10000, 99999, 1, "１平方ｍは１００００平方ｃｍだよ", -1},
        {1, 9, 100, "０．０１平方ｍは１００平方ｃｍだよ", 2},
        {1, 9, 100, "０．０１平方ｍは１００平方ｃｍだよ", 2},
        {1, 9, 1000, "０．１平方ｍは１０００平方ｃｍだよ", 1},
        {1, 9, 1000, "０．１平方ｍは１０００平方ｃｍだよ", 1},
    },
    {
        {1, 10, 1, "１平方ｃｍは０．０００１平方ｍだよ", -1},
        {10000, 99999, 1, "１００００平方ｃｍは１平方ｍだよ", -1},
        {10, 99, 1, "１０平方ｃｍは０．００１平方ｍだよ", -1},
        {1, 9, 1000, "１０００平方ｃｍは０．１平方ｍだよ", -1},
        {100, 999, 1, "１００平方ｃｍは０．０１平方ｍだよ", -1},
        {1000, 9999, 1, "１０００平方ｃｍは０．１平方ｍだよ", -1},
        {1, 9, 10, "１０平方ｃｍは０．００１平方ｍだよ", -1},
        {1, 9, 10, "１０平方ｃｍは０．００１平方ｍだよ", -1},
        {1, 9, 100, "１００平方ｃｍは０．０１平方ｍだよ", -1},
        {1, 9, 100, "１００平方ｃｍは０．０１平方ｍだよ", -1},
        {10000, 99999, 1, "１００００平方ｃｍは１平方ｍだよ", -1},
        {1, 9, 1000, "１０００平方ｃｍは０．１平方ｍだよ", -1},
    },
    {
        {1, 9, 1, "０．０００００１平方ｋｍは１平方ｍだよ", -1},
        {10, 99, 1, "０．００００１平方ｋｍは１０平方ｍだよ", -1},
        {100, 999, 1, "０．０００１平方ｋｍは１００平方ｍだよ", -1},
        {1000, 9999, 1, "０．００１平方ｋｍは１０００平方ｍだよ", -1},
        {10000, 99999, 1, "０．０１平方ｋｍは１００００平方ｍだよ", -1},
        {100000, 999999, 1, "０．１平方ｋｍは１０００００平方ｍだよ", -1},
        {1000000, 9999999, 1, "１平方ｋｍは１００００００平方ｍだよ", -1},
        {1, 9, 10, "０．００００１平方ｋｍは１０平方ｍだよ", 5},
        {1, 9, 100, "０．０００１平方ｋｍは１００平方ｍだよ", 4},
        {1, 9, 1000, "０．００１平方ｋｍは１０００平方ｍだよ", 3},
        {1, 9, 10000, "０．０１平方ｋｍは１００００平方ｍだよ", 2},
        {1, 9, 100000, "０．１平方ｋｍは１０００００平方ｍだよ", 1},
    },
    {
        {1, 9, 1, "１平方ｍは０．０００００１平方ｋｍだよ", -1},
        {10, 99, 1, "１０平方ｍは０．００００１平方ｋｍだよ", -1},
        {100, 999, 1, "１００平方ｍは０．０００１平方ｋｍだよ", -1},
        {1000, 9999, 1, "１０００平方ｍは０．００１平方ｋｍだよ", -1},
        {10000, 99999, 1, "１００００平方ｍは０．０１平方ｋｍだよ", -1},
        {100000, 999999, 1, "１０００００平方ｍは０．１平方ｋｍだよ", -1},
        {1000000, 9999999, 1, "１００００００平方ｍは１平方ｋｍだよ", -1},
        {1, 9, 10, "１０平方ｍは０．００００１平方ｋｍだよ", -1},
        {1, 9, 100, "１００平方ｍは０．０００１平方ｋｍだよ", -1},
        {1, 9, 1000, "１０００平方ｍは０．００１平方ｋｍだよ", -1},
        {1, 9, 10000, "１００００平方ｍは０．０１平方ｋｍだよ", -1},
        {1, 9, 100000, "１０００００平方ｍは０．１平方ｋｍだよ", -1},
    },
    {
        {1, 9, 1, "０．０１ａは１平方ｍだよ", -1},
        {1, 9, 1, "０．０１ａは１平方ｍだよ", -1},
        {1, 9, 1, "０．０１ａは１平方ｍだよ", -1},
        {1, 9, 1, "０．０１ａは１平方ｍだよ", -1},
        {10, 99, 1, "０．１ａは１０平方ｍだよ", -1},
        {10, 99, 1, "０．１ａは１０平方ｍだよ", -1},
        {100, 999, 1, "１ａは１００平方ｍだよ", -1},
        {100, 999, 1, "１ａは１００平方ｍだよ", -1},
        {1, 9, 10, "０．１ａは１０平方ｍだよ", -1},
        {1, 9, 10, "０．１ａは１０平方ｍだよ", -1},
        {1, 9, 1, "０．０１ａは１平方ｍだよ", -1},
        {10, 99, 1, "０．１ａは１０平方ｍだよ", -1},
    },
    {
        {1, 9, 1, "１平方ｍは０．０１ａだよ", -1},
        {1, 9, 1, "１平方ｍは０．０１ａだよ", -1},
        {1, 9, 1, "１平方ｍは０．０１ａだよ", -1},
        {1, 9, 1, "１平方ｍは０．０１ａだよ", -1},
        {10, 99, 1, "１０平方ｍは０．１ａだよ", -1},
        {10, 99, 1, "１０平方ｍは０．１ａだよ", -1},
        {100, 999, 1, "１００平方ｍは１ａだよ", -1},
        {100, 999, 1, "１００平方ｍは１ａだよ", -1},
        {1, 9, 10, "１０平方ｍは０．１ａだよ", -1},
        {1, 9, 10, "１０平方ｍは０．１ａだよ", -1},
        {1, 9, 1, "１平方ｍは０．０１ａだよ", -1},
        {10, 99, 1, "１０平方ｍは０．１ａだよ", -1},
    },
    {
        {1, 9, 1, "０．０１ｈａは１ａだよ", -1},
        {1, 9, 1, "０．０１ｈａは１ａだよ", -1},
        {1, 9, 1, "０．０１ｈａは１ａだよ", -1},
        {1, 9, 1, "０．０１ｈａは１ａだよ", -1},
        {10, 99, 1, "０．１ｈａは１０ａだよ", -1},
        {10, 99, 1, "０．１ｈａは１０ａだよ", -1},
        {100, 999, 1, "１ｈａは１００ａだよ", -1},
        {100, 999, 1, "１ｈａは１００ａだよ", -1},
        {1, 9, 10, "０．１ｈａは１０ａだよ", -1},
        {1, 9, 10, "０．１ｈａは１０ａだよ", -1},
        {1, 9, 1, "０．０１ｈａは１ａだよ", -1},
        {10, 99, 1, "０．１ｈａは１０ａだよ", -1},
    },
    {
        {1, 9, 1, "１ａは０．０１ｈａだよ", -1},
        {1, 9, 1, "１ａは０．０１ｈａだよ", -1},
        {1, 9, 1, "１ａは０．０１ｈａだよ", -1},
        {1, 9, 1, "１ａは０．０１ｈａだよ", -1},
        {10, 99, 1, "１０ａは０．１ｈａだよ", -1},
        {10, 99, 1, "１０ａは０．１ｈａだよ", -1},
        {100, 999, 1, "１００ａは１ｈａだよ", -1},
        {100, 999, 1, "１００ａは１ｈａだよ", -1},
        {1, 9, 10, "１０ａは０．１ｈａだよ", -1},
        {1, 9, 10, "１０ａは０．１ｈａだよ", -1},
        {1, 9, 10, "１０ａは０．１ｈａだよ", -1},
        {10, 99, 1, "１０ａは０．１ｈａだよ", -1},
    },
    {
        {1, 9, 1, "０．０００１ｈａは１平方ｍだよ", -1},
        {10, 99, 1, "０．００１ｈａは１０平方ｍだよ", -1},
        {100, 999, 1, "０．０１ｈａは１００平方ｍだよ", -1},
        {1000, 9999, 1, "０．１ｈａは１０００平方ｍだよ", -1},
        {10000, 99999, 1, "１ｈａは１００００平方ｍだよ", -1},
        {10000, 99999, 1, "１ｈａは１００００平方ｍだよ", -1},
        {1, 9, 10, "０．００１ｈａは１０平方ｍだよ", 3},
        {1, 9, 10, "０．００１ｈａは１０平方ｍだよ", 3},
        {1, 9, 100, "０．０１ｈａは１００平方ｍだよ", 2},
        {1, 9, 100, "０．０１ｈａは１００平方ｍだよ", 2},
        {1, 9, 1000, "０．１ｈａは１０００平方ｍだよ", 1},
        {1, 9, 1000, "０．１ｈａは１０００平方ｍだよ", 1},
    },
    {
        {1, 9, 1, "１平方ｍは０．０００１ｈａだよ", -1},
        {10, 99, 1, "１０平方ｍは０．００１ｈａだよ", -1},
        {100, 999, 1, "１００平方ｍは０．０１ｈａだよ", -1},
        {1000, 9999, 1, "１０００平方ｍは０．１ｈａだよ", -1},
        {10000, 99999, 1, "１００００平方ｍは１ｈａだよ", -1},
        {10000, 99999, 1, "１００００平方ｍは１ｈａだよ", -1},
        {1, 9, 10, "１０平方ｍは０．００１ｈａだよ", -1},
        {1, 9, 10, "１０平方ｍは０．００１ｈａだよ", -1},
        {1, 9, 100, "１００平方ｍは０．０１ｈａだよ", -1},
        {1, 9, 100, "１００平方ｍは０．０１ｈａだよ", -1},
        {1, 9, 1000, "１０００平方ｍは０．１ｈａだよ", -1},
        {1, 9, 1000, "１０００平方ｍは０．１ｈａだよ", -1},
    },
    {
        {1, 9, 1, "０．０１平方ｋｍは１ｈａだよ", -1},
        {1, 9, 1, "０．０１平方ｋｍは１ｈａだよ", -1},
        {1, 9, 1, "０．０１平方ｋｍは１ｈａだよ", -1},
        {1, 9, 1, "０．０１平方ｋｍは１ｈａだよ", -1},
        {10, 99, 1, "０．１平方ｋｍは１０ｈａだよ", -1},
        {10, 99, 1, "０．１平方ｋｍは１０ｈａだよ", -1},
        {100, 999, 1, "１平方ｋｍは１００ｈａだよ", -1},
        {100, 999, 1, "１平方ｋｍは１００ｈａだよ", -1},
        {1, 9, 10, "０．１平方ｋｍは１０ｈａだよ", -1},
        {1, 9, 10, "０．１平方ｋｍは１０ｈａだよ", -1},
        {10, 99, 1, "０．１平方ｋｍは１０ｈａだよ", -1},
        {1, 9, 10, "０．１平方ｋｍは１０ｈａだよ", -1},
    },
    {
        {1, 9, 1, "１ｈａは０．０１平方ｋｍだよ", -1},
        {1, 9, 1, "１ｈａは０．０１平方ｋｍだよ", -1},
        {1, 9, 1, "１ｈａは０．０１平方ｋｍだよ", -1},
        {1, 9, 1, "１ｈａは０．０１平方ｋｍだよ", -1},
        {10, 99, 1, "１０ｈａは０．１平方ｋｍだよ", -1},
        {10, 99, 1, "１０ｈａは０．１平方ｋｍだよ", -1},
        {100, 999, 1, "１００ｈａは１平方ｋｍだよ", -1},
        {100, 999, 1, "１００ｈａは１平方ｋｍだよ", -1},
        {1, 9, 10, "１０ｈａは０．１平方ｋｍだよ", -1},
        {1, 9, 10, "１０ｈａは０．１平方ｋｍだよ", -1},
        {10, 99, 1, "１０ｈａは０．１平方ｋｍだよ", -1},
        {1, 9, 10, "１０ｈａは０．１平方ｋｍだよ", -1},
    },
};
// volume: for each kumi, for each keta: lo, hi, step, hint 2, fixed places
const QVector<QVector<Expected>> volumeRows = {
    {
        {1, 9, 1, "０．００１Ｌは１ｍＬだよ", -1},
        {1, 9, 1, "０．００１Ｌは１ｍＬだよ", -1},
        {10, 99, 1, "０．０１Ｌは１０ｍＬだよ", -1},
        {10, 99, 1, "０．０１Ｌは１０ｍＬだよ", -1},
        {100, 999, 1, "０．１Ｌは１００ｍＬだよ", -1},
        {1000, 9999, 1, "１Ｌは１０００ｍＬだよ", -1},
        {1, 9, 10, "０．０１Ｌは１０ｍＬだよ", -1},
        {1, 9, 10, "０．０１Ｌは１０ｍＬだよ", -1},
        {1, 9, 100, "０．１Ｌは１００ｍＬだよ", -1},
        {1, 9, 100, "０．１Ｌは１００ｍＬだよ", -1},
        {1000, 9999, 1, "１Ｌは１０００ｍＬだよ", -1},
        {1, 9, 100, "０．１Ｌは１００ｍＬだよ", -1},
    },
    {
        {1, 9, 1, "１ｍＬは０．００１Ｌだよ", -1},
        {1, 9, 1, "１ｍＬは０．００１Ｌだよ", -1},
        {10, 99, 1, "１０ｍＬは０．０１Ｌだよ", -1},
        {10, 99, 1, "１０ｍＬは０．０１Ｌだよ", -1},
        {100, 999, 1, "１００ｍＬは０．１Ｌだよ", -1},
        {1000, 9999, 1, "１０００ｍＬは１Ｌだよ", -1},
        {1, 9, 10, "１０ｍＬは０．０１Ｌだよ", -1},
        {1, 9, 10, "１０ｍＬは０．０１Ｌだよ", -1},
        {1, 9, 100, "１００ｍＬは０．１Ｌだよ", -1},
        {1, 9, 100, "１００ｍＬは０．１Ｌだよ", -1},
        {1, 9, 1, "１ｍＬは０．００１Ｌだよ", -1},
        {1, 9, 100, "１００ｍＬは０．１Ｌだよ", -1},
    },
    {
        {1, 9, 1, "０．００１ＫＬは１Ｌだよ", -1},
        {1, 9, 1, "０．００１ＫＬは１Ｌだよ", -1},
        {10, 99, 1, "０．０１ＫＬは１０Ｌだよ", -1},
        {10, 99, 1, "０．０１ＫＬは１０Ｌだよ", -1},
        {100, 999, 1, "０．１ＫＬは１００Ｌだよ", -1},
        {1000, 9999, 1, "１ＫＬは１０００Ｌだよ", -1},
        {1, 9, 10, "０．０１ＫＬは１０Ｌだよ", -1},
        {1, 9, 10, "０．０１ＫＬは１０Ｌだよ", -1},
        {1, 9, 100, "０．１ＫＬは１００Ｌだよ", -1},
        {1, 9, 100, "０．１ＫＬは１００Ｌだよ", -1},
        {1, 9, 1, "０．００１ＫＬは１Ｌだよ", -1},
        {10, 99, 1, "０．０１ＫＬは１０Ｌだよ", -1},
    },
    {
        {1, 9, 1, "１Ｌは０．００１ＫＬだよ", -1},
        {1, 9, 1, "１Ｌは０．００１ＫＬだよ", -1},
        {10, 99, 1, "１０Ｌは０．０１ＫＬだよ", -1},
        {10, 99, 1, "１０Ｌは０．０１ＫＬだよ", -1},
        {100, 999, 1, "１００Ｌは０．１ＫＬだよ", -1},
        {1000, 9999, 1, "１０００Ｌは１ＫＬだよ", -1},
        {1, 9, 10, "１０Ｌは０．０１ＫＬだよ", -1},
        {1, 9, 10, "１０Ｌは０．０１ＫＬだよ", -1},
        {1, 9, 100, "１００Ｌは０．１ＫＬだよ", -1},
        {1, 9, 100, "１００Ｌは０．１ＫＬだよ", -1},
        {100, 999, 1, "１００Ｌは０．１ＫＬだよ", -1},
        {1000, 9999, 1, "１０００Ｌは１ＫＬだよ", -1},
    },
    {
        {1, 9, 1, "０．００１立方ｍは１Ｌだよ", -1},
        {1, 9, 1, "０．００１立方ｍは１Ｌだよ", -1},
        {10, 99, 1, "０．０１立方ｍは１０Ｌだよ", -1},
        {10, 99, 1, "０．０１立方ｍは１０Ｌだよ", -1},
        {100, 999, 1, "０．１立方ｍは１００Ｌだよ", -1},
        {1000, 9999, 1, "１立方ｍは１０００Ｌだよ", -1},
        {1, 9, 10, "０．０１立方ｍは１０Ｌだよ", -1},
        {1, 9, 10, "０．０１立方ｍは１０Ｌだよ", -1},
        {1, 9, 100, "０．１立方ｍは１００Ｌだよ", -1},
        {1, 9, 100, "０．１立方ｍは１００Ｌだよ", -1},
        {1, 9, 10, "０．０１立方ｍは１０Ｌだよ", -1},
        {1, 9, 100, "０．１立方ｍは１００Ｌだよ", -1},
    },
    {
        {1, 9, 1, "１Ｌは０．００１立方ｍだよ", -1},
        {1, 9, 1, "１Ｌは０．００１立方ｍだよ", -1},
        {10, 99, 1, "１０Ｌは０．０１立方ｍだよ", -1},
        {10, 99, 1, "１０Ｌは０．０１立方ｍだよ", -1},
        {100, 999, 1, "１００Ｌは０．１立方ｍだよ", -1},
        {1000, 9999, 1, "１０００Ｌは１立方ｍだよ", -1},
        {1, 9, 10, "１０Ｌは０．０１立方ｍだよ", -1},
        {1, 9, 10, "１０Ｌは０．０１立方ｍだよ", -1},
        {1, 9, 100, "１００Ｌは０．１立方ｍだよ", -1},
        {1, 9, 100, "１００Ｌは０．１立方ｍだよ", -1},
        {1000, 9999, 1, "１０００Ｌは１立方ｍだよ", -1},
        {10, 99, 1, "１０Ｌは０．０１立方ｍだよ", -1},
    },
    {
        {1, 9, 1, "０．００１Ｌは１立方ｃｍだよ", -1},
        {1, 9, 1, "０．００１Ｌは１立方ｃｍだよ", -1},
        {10, 99, 1, "０．０１Ｌは１０立方ｃｍだよ", -1},
        {10, 99, 1, "０．０１Ｌは１０立方ｃｍだよ", -1},
        {100, 999, 1, "０．１Ｌは１００立方ｃｍだよ", -1},
        {1000, 9999, 1, "１Ｌは１０００立方ｃｍだよ", -1},
        {1, 9, 10, "０．０１Ｌは１０立方ｃｍだよ", -1},
        {1, 9, 10, "０．０１Ｌは１０立方ｃｍだよ", -1},
        {1, 9, 100, "０．１Ｌは１００立方ｃｍだよ", -1},
        {1, 9, 100, "０．１Ｌは１００立方ｃｍだよ", -1},
        {1, 9, 10, "０．０１Ｌは１０立方ｃｍだよ", -1},
        {100, 999, 1, "０．１Ｌは１００立方ｃｍだよ", -1},
    },
    {
        {1, 9, 1, "１立方ｃｍは０．００１Ｌだよ", -1},
        {1, 9, 1, "１立方ｃｍは０．００１Ｌだよ", -1},
        {10, 99, 1, "１０立方ｃｍは０．０１Ｌだよ", -1},
        {10, 99, 1, "１０立方ｃｍは０．０１Ｌだよ", -1},
        {100, 999, 1, "１００立方ｃｍは０．１Ｌだよ", -1},
        {1000, 9999, 1, "１０００立方ｃｍは１Ｌだよ", -1},
        {1, 9, 10, "１０立方ｃｍは０．０１Ｌだよ", -1},
        {1, 9, 10, "１０立方ｃｍは０．０１Ｌだよ", -1},
        {1, 9, 100, "１００立方ｃｍは０．１Ｌだよ", -1},
        {1, 9, 100, "１００立方ｃｍは０．１Ｌだよ", -1},
        {1, 9, 1, "１立方ｃｍは０．００１Ｌだよ", -1},
        {10, 99, 1, "１０立方ｃｍは０．０１Ｌだよ", -1},
    },
    {
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｋＬと立方ｍは、同じ大きさだよ。", -1},
    },
    {
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｍとＫＬは、同じ大きさだよ。", -1},
    },
    {
        {1, 9, 1, "０．０００００１立方ｍは１立方ｃｍだよ", -1},
        {10, 99, 1, "０．００００１立方ｍは１０立方ｃｍだよ", -1},
        {100, 999, 1, "０．０００１立方ｍは１００立方ｃｍだよ", -1},
        {1000, 9999, 1, "０．００１立方ｍは１０００立方ｃｍだよ", -1},
        {10000, 99999, 1, "０．０１立方ｍは１００００立方ｃｍだよ", -1},
        {100000, 999999, 1, "０．１立方ｍは１０００００立方ｃｍだよ", -1},
        {1000000, 9999999, 1, "１立方ｍは１００００００立方ｃｍだよ", -1},
        {1, 9, 10, "０．００００１立方ｍは１０立方ｃｍだよ", 5},
        {1, 9, 100, "０．０００１立方ｍは１００立方ｃｍだよ", 4},
        {1, 9, 1000, "０．００１立方ｍは１０００立方ｃｍだよ", 3},
        {1, 9, 10000, "０．０１立方ｍは１００００立方ｃｍだよ", 2},
        {1, 9, 100000, "０．１立方ｍは１０００００立方ｃｍだよ", 1},
    },
    {
        {1, 9, 1, "１立方ｃｍは０．０００００１立方ｍだよ", -1},
        {10, 99, 1, "１０立方ｃｍは０．００００１立方ｍだよ", -1},
        {100, 999, 1, "１００立法方ｃｍは０．０００１立方ｍだよ", -1},
        {1000, 9999, 1, "１０００立方ｃｍは０．００１立方ｍだよ", -1},
        {10000, 99999, 1, "１００００立方ｃｍは０．０１立方ｍだよ", -1},
        {100000, 999999, 1, "１０００００立方ｃｍは０．１立方ｍだよ", -1},
        {1000000, 9999999, 1, "１００００００立方ｃｍは１立方ｍだよ", -1},
        {1, 9, 10, "１０立方ｃｍは０．００００１立方ｍだよ", -1},
        {1, 9, 100, "１００立方ｃｍは０．０００１立方ｍだよ", -1},
        {1, 9, 1000, "１０００立方ｃｍは０．００１立方ｍだよ", -1},
        {1, 9, 10000, "１００００立方ｃｍは０．０１立方ｍだよ", -1},
        {1, 9, 100000, "１０００００立方ｃｍは０．１立方ｍだよ", -1},
    },
    {
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
        {1, 999, 1, "ｍＬと立方ｃｍは、同じ大きさだよ。", -1},
    },
    {
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
        {1, 999, 1, "立方ｃｍとｍＬは、同じ大きさだよ。", -1},
    },
};

// Maps a data-row name to its generator; any name other than the first three falls through to
// volume.
const Generator& byName(const QString& name) {
    if (name == QLatin1String("length"))
        return length_generator();
    if (name == QLatin1String("weight"))
        return weight_generator();
    if (name == QLatin1String("area"))
        return area_generator();
    return volume_generator();
}

// The same mapping for the expected tables, so byName and expectedRows must be kept in step.
const QVector<QVector<Expected>>& expectedRows(const QString& name) {
    if (name == QLatin1String("length"))
        return lengthRows;
    if (name == QLatin1String("weight"))
        return weightRows;
    if (name == QLatin1String("area"))
        return areaRows;
    return volumeRows;
}

int placesOf(double factor) {
    // The factors are powers of ten, so the rounded log10 is the number of places: 1000 gives 3.
    // Rounding absorbs any small error in log10.
    return qRound(std::log10(factor));
}

// n / F written exactly from the integers with `places` places (no point for
// none); digits cut off must be zeros.
QString decimal(long long n, long long F, int places) {
    const int full = placesOf(static_cast<double>(F));
    // n is padded to at least full + 1 digits so that a whole part always exists. For n = 5 and F
    // = 100 this gives "005": whole "0", frac "05", and with 2 places "0.05". For n = 120 and 1
    // place, the frac "20" loses its zero to give "1.2".
    QString digits = QString::number(n).rightJustified(full + 1, QLatin1Char('0'));
    QString whole = digits.left(digits.size() - full);
    QString frac = digits.right(full);
    while (frac.size() > places) {
        // Cutting a non-zero digit would change the value, so the helper aborts the run rather
        // than return a wrong expectation.
        if (!frac.endsWith(QLatin1Char('0')))
            qFatal("cutting a non-zero digit");
        frac.chop(1);
    }
    while (frac.size() < places)
        frac += QLatin1Char('0');
    // Zero places gives the whole part alone, with no point.
    return places > 0 ? whole + QLatin1Char('.') + frac : whole;
}

// n / F with its trailing zeros dropped, down to `floor` places.
QString trimmedDecimal(long long n, long long F, int floor) {
    // Starts from all the places of F, then drops zeros from the right while more than floor
    // places remain. 100 / 100 is "1.00", which becomes "1.0" at floor 1, and "1" at floor 0 once
    // the bare point is removed.
    QString s = decimal(n, F, placesOf(static_cast<double>(F)));
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (s.endsWith(QLatin1Char('0')) && s.size() - s.indexOf(QLatin1Char('.')) - 1 > floor)
        s.chop(1);
    // A point left with nothing after it is removed too.
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

double drawOf(int v, int n) {
    // The middle of the v-th of n equal slices of [0, 1): v = 3 and n = 10 give 0.35, well away
    // from both edges of the slice.
    return (v + 0.5) / n;
}

} // namespace

// Checks the four metric generators against the hand-written tables. Each size class is drawn
// through the seams at its bottom, middle and top, and every value of the smaller classes is built
// directly. Worked examples pin the question and answer texts, the hints, the precision an answer
// is held in, and the judgement of typed answers.
class TstMetricEngine : public QObject {
    Q_OBJECT

    // Checks one problem against the independent expectations of its row.
    static void checkProblem(const Generator& g, const Problem& p, const Expected& e) {
        // The pair comes from p.kumi, so a wrong kumi shows up as a mismatch in units, factor or
        // hints.
        const UnitPair& pair = g.pairs.at(static_cast<std::size_t>(p.kumi));
        const QString where =
            QStringLiteral("%1 kumi %2 keta %3 n %4").arg(g.name).arg(p.kumi).arg(p.keta).arg(p.n);
        const QByteArray w = where.toUtf8();
        // For a row {1, 9, 100}, n must be a multiple of 100 from 100 to 900. The bounds are
        // multiplied in long long.
        QVERIFY2(p.n >= static_cast<long long>(e.lo) * e.step &&
                     p.n <= static_cast<long long>(e.hi) * e.step && p.n % e.step == 0,
                 w.constData());
        QVERIFY2(p.hint2 == QString::fromUtf8(e.hint2), w.constData());
        // The first hint belongs to the pair rather than the class, and must not be empty.
        QVERIFY2(p.hint1 == pair.hint1 && !p.hint1.isEmpty(), w.constData());
        // The full problem text is the question, then the pair's unit, then は.
        QVERIFY2(p.mondai == p.question + pair.mondaiTani + QStringLiteral("は"), w.constData());
        QVERIFY2(p.kotaeTani == pair.kotaeTani, w.constData());

        // The factor is turned into an integer F so that the expected decimals are built from
        // exact integers, not from doubles.
        const long long F = static_cast<long long>(pair.factor);
        QString question, answer;
        switch (pair.dir) {
        case Direction::Down:
            // Down: the question is n / F, written with fixedPlaces when the row sets them and
            // trimmed down to the pair's q places otherwise; the answer is n itself. For area pair
            // 2, class 10 and n = 70000, F = 1000000 and 2 fixed places give "0.07".
            question = e.fixedPlaces >= 0 ? decimal(p.n, F, e.fixedPlaces)
                                          : trimmedDecimal(p.n, F, pair.q);
            answer = QString::number(p.n);
            // For Down pairs the pair's p must equal the number of places in its factor.
            QVERIFY2(pair.p == placesOf(pair.factor), w.constData());
            break;
        case Direction::Up:
            // Up: the question is a space followed by n, and the answer is n / F with all its
            // trailing zeros dropped: 7 / 100 gives "0.07" and 450 / 1000 gives "0.45".
            question = QStringLiteral(" ") + QString::number(p.n);
            answer = trimmedDecimal(p.n, F, 0);
            // Up rows never carry fixed places.
            QVERIFY2(e.fixedPlaces < 0, w.constData());
            break;
        case Direction::Same: {
            // Same: n counts the answer in whole units up to class 4, in tenths for classes 5 to
            // 8, and in hundredths from class 9. n = 123 in class 9 gives the answer "12.30" and
            // the question " 12.3".
            const int places = p.keta <= 4 ? -1 : (p.keta <= 8 ? 1 : 2);
            answer = places < 0 ? QString::number(p.n) : decimal(p.n, 10, places);
            question = QStringLiteral(" ") + (places < 0 ? answer : trimmedDecimal(p.n, 10, 0));
            // A whole answer must be held as Single, and one with places as Text.
            QVERIFY2(p.held == (places < 0 ? Held::Single : Held::Text), w.constData());
            break;
        }
        }
        // The failure message shows the engine's text beside the expected one.
        QVERIFY2(p.question == question, qPrintable(where + " " + p.question + " / " + question));
        QVERIFY2(answer_text(p) == answer, qPrintable(where + " " + answer_text(p)));
        // The answer as a pupil would write it is right; ten times it is not.
        QVERIFY2(judge(p, answer), w.constData());
        // The same number times ten, written with ten places, must be judged wrong, so a point one
        // place off is never accepted.
        QVERIFY2(!judge(p, QString::number(numtextTimesTen(answer), 'f', 10)), w.constData());
    }
    // Reads the number at the start of a text with the shell's number reader, then multiplies it
    // by ten.
    static double numtextTimesTen(const QString& s) { return m6::numtext::leading_number(s) * 10; }

private slots:
    // Topics are registered once for the whole class, before generator_of_topic is asked about any
    // of them.
    void initTestCase() { m6::test::register_every_topic(); }

    // Each unit topic of the menu draws from its own table; a topic of
    // another subsystem, or no topic at all, has none.
    void generatorForTopic() {
        // Topics 12 to 15 give the length, weight, area and volume generators, compared by
        // address. Topics 11 and 16 and topic 0 have none.
        QCOMPARE(generator_of_topic(12), &length_generator());
        QCOMPARE(generator_of_topic(13), &weight_generator());
        QCOMPARE(generator_of_topic(14), &area_generator());
        QCOMPARE(generator_of_topic(15), &volume_generator());
        QVERIFY(generator_of_topic(11) == nullptr);
        QVERIFY(generator_of_topic(16) == nullptr);
        QVERIFY(generator_of_topic(0) == nullptr);
    }

    void tableShapes_data() {
        // Each row gives the generator's name, its kumi and keta counts, and whether kumi is drawn
        // before keta; only weight has kumiFirst set.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("kumi");
        QTest::addColumn<int>("keta");
        QTest::addColumn<bool>("kumiFirst");
        QTest::newRow("length") << "length"
                                << "mondainagasa" << 8 << 10 << false;
        QTest::newRow("weight") << "weight"
                                << "mondaiomosa" << 6 << 10 << true;
        QTest::newRow("area") << "area"
                              << "mondaihirosa" << 12 << 12 << false;
        QTest::newRow("volume") << "volume"
                                << "mondaikasa" << 14 << 12 << false;
    }
    void tableShapes() {
        QFETCH(QString, name);
        QFETCH(QString, function);
        QFETCH(int, kumi);
        QFETCH(int, keta);
        QFETCH(bool, kumiFirst);
        const Generator& g = byName(name);
        QCOMPARE(g.name, function);
        QCOMPARE(g.kumiCount, kumi);
        QCOMPARE(g.ketaCount, keta);
        // The generator's pairs and the expected table must both have one entry per kumi.
        QCOMPARE(static_cast<int>(g.pairs.size()), kumi);
        QCOMPARE(g.kumiFirst, kumiFirst);
        QCOMPARE(expectedRows(name).size(), kumi);
        // Every keta of every pair must resolve to a size class, or generate could pick a class
        // with no range.
        for (const UnitPair& pair : g.pairs)
            for (int k = 0; k < keta; ++k)
                QVERIFY(size_class(pair, k) != nullptr);
    }

    // Draws every (kumi, keta) with a fixed random source, at the bottom,
    // middle and top of its range, in the generator's order of draws.
    void everyClassOfEveryGenerator_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("length") << "length";
        QTest::newRow("weight") << "weight";
        QTest::newRow("area") << "area";
        QTest::newRow("volume") << "volume";
    }
    void everyClassOfEveryGenerator() {
        QFETCH(QString, name);
        const Generator& g = byName(name);
        const auto& rows = expectedRows(name);
        // The scoped core seams feed generate its draws and count its randomize calls for this
        // test only.
        m6test::ScopedCoreSeams s;
        int problems = 0;
        for (int kumi = 0; kumi < g.kumiCount; ++kumi) {
            for (int keta = 0; keta < g.ketaCount; ++keta) {
                const Expected& e = rows.at(kumi).at(keta);
                // Three n draws per class: the bottom, the middle, and 0.9999999, which the test
                // expects to give the top value.
                for (double nDraw : {0.0, 0.5, 0.9999999}) {
                    // k and t are centred draws, so kumi and keta land on the slice that is meant.
                    const double k = drawOf(kumi, g.kumiCount);
                    const double t = drawOf(keta, g.ketaCount);
                    s->draws.clear();
                    // The kumi and keta draws are queued in the order kumiFirst gives; the n draw
                    // always comes third.
                    s->draws.append(g.kumiFirst ? QList<double>{k, t} : QList<double>{t, k});
                    s->draws.append(nDraw);
                    const int before = s->randomizeCalls;
                    const Problem p = generate(g);
                    // Each generate must call randomize once and use up all three draws. A draw
                    // left over would mean the generator read fewer draws than three.
                    QCOMPARE(s->randomizeCalls, before + 1);
                    QVERIFY(s->draws.isEmpty());
                    QCOMPARE(p.kumi, kumi);
                    QCOMPARE(p.keta, keta);
                    const long long lo = static_cast<long long>(e.lo) * e.step;
                    const long long hi = static_cast<long long>(e.hi) * e.step;
                    // The bottom draw must give lo*step and the top draw hi*step; the middle draw
                    // is only checked against the range in checkProblem.
                    if (nDraw == 0.0)
                        QCOMPARE(p.n, lo);
                    else if (nDraw > 0.9)
                        QCOMPARE(p.n, hi);
                    checkProblem(g, p, e);
                    // A failed QVERIFY inside checkProblem only returns from the helper, so the
                    // loop checks the failure flag itself and stops at the first bad problem.
                    if (QTest::currentTestFailed())
                        return;
                    ++problems;
                }
            }
        }
        // Three problems per class, e.g. 8 × 10 × 3 = 240 for length.
        QCOMPARE(problems, g.kumiCount * g.ketaCount * 3);
    }

    // Every count of every class with up to 10 000 values, and a spread of
    // the larger ones: the question, the answer text and the judgement of the
    // exact decimal, whatever rounding the precision of the answer brings.
    void everyCountOfTheSmallerClasses_data() { everyClassOfEveryGenerator_data(); }
    void everyCountOfTheSmallerClasses() {
        QFETCH(QString, name);
        const Generator& g = byName(name);
        const auto& rows = expectedRows(name);
        long long checked = 0;
        for (int kumi = 0; kumi < g.kumiCount; ++kumi) {
            for (int keta = 0; keta < g.ketaCount; ++keta) {
                const Expected& e = rows.at(kumi).at(keta);
                // The count is taken from the table's lo and hi, before they are multiplied by
                // step.
                const long long count = e.hi - e.lo + 1;
                // Classes of up to 10 000 values are checked value by value. Larger ones use a
                // stride of count / 5000 + 1: 90 000 values give a stride of 19, and 9 000 000
                // values a stride of 1801, about 5000 problems each.
                const long long stride = count > 10000 ? count / 5000 + 1 : 1;
                for (long long v = e.lo; v <= e.hi; v += stride) {
                    // make_problem builds the problem directly, with n = v * step, so no draws are
                    // needed.
                    const Problem p = make_problem(g, kumi, keta, v * e.step);
                    checkProblem(g, p, e);
                    if (QTest::currentTestFailed())
                        return;
                    ++checked;
                }
            }
        }
        // More than a thousand problems must have been checked, so an empty or cut-short loop
        // cannot pass.
        QVERIFY(checked > 1000);
    }

    // The examples and edge cases of the four kinds of problem.
    void examples_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kumi");
        QTest::addColumn<int>("keta");
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("mondai");
        QTest::addColumn<QString>("tani");
        QTest::addColumn<QString>("answer");
        // Builds one data row, turning the UTF-8 texts into QStrings.
        auto row = [](const char* tag, const char* name, int kumi, int keta, qlonglong n,
                      const char* mondai, const char* tani, const char* answer) {
            QTest::newRow(tag) << QString::fromLatin1(name) << kumi << keta << n
                               << QString::fromUtf8(mondai) << QString::fromUtf8(tani)
                               << QString::fromUtf8(answer);
        };
        row("m 5", "length", 0, 0, 5, "0.05 mは", "cm", "5");
        row("m 40", "length", 0, 4, 40, "0.4 mは", "cm", "40");
        row("m 120", "length", 0, 3, 120, "1.2 mは", "cm", "120");
        // 100 cm is shown as "1.0 m": this class keeps one place in the question rather than
        // trimming down to "1".
        row("m 100 keeps a place", "length", 0, 3, 100, "1.0 mは", "cm", "100");
        row("m 105", "length", 0, 3, 105, "1.05 mは", "cm", "105");
        row("cm 7", "length", 1, 0, 7, " 7 cmは", "m", "0.07");
        row("cm 37", "length", 2, 0, 37, "3.7 cmは", "mm", "37");
        // In class 3 of the cm to mm pair, 40 mm is shown as a plain "4 cm", with no point.
        row("cm 40", "length", 2, 3, 40, "4 cmは", "mm", "40");
        row("cm 5", "length", 2, 5, 5, "0.5 cmは", "mm", "5");
        row("m 2500", "length", 4, 3, 2500, "2.5 mは", "mm", "2500");
        row("m 3000", "length", 4, 3, 3000, "3.0 mは", "mm", "3000");
        row("m 1000", "length", 4, 3, 1000, "1.0 mは", "mm", "1000");
        row("m 1200", "length", 4, 3, 1200, "1.2 mは", "mm", "1200");
        row("m 1230", "length", 4, 3, 1230, "1.23 mは", "mm", "1230");
        row("m 1234", "length", 4, 3, 1234, "1.234 mは", "mm", "1234");
        row("mm 9999", "length", 5, 3, 9999, " 9999 mmは", "m", "9.999");
        row("km 60", "length", 6, 1, 60, "0.06 kmは", "m", "60");
        row("m 450", "length", 7, 2, 450, " 450 mは", "km", "0.45");
        row("kg 250", "weight", 0, 2, 250, "0.25 kgは", "g", "250");
        row("t 3000", "weight", 4, 3, 3000, "3.0 tは", "kg", "3000");
        row("mg 7", "weight", 3, 0, 7, " 7 mgは", "g", "0.007");
        row("kg 1234", "weight", 5, 3, 1234, " 1234 kgは", "t", "1.234");
        row("平方ｍ 5", "area", 0, 0, 5, "0.0005平方ｍは", "平方cm", "5");
        // The same 5000 平方cm shows as "0.50" in class 3, where it is trimmed, and as "0.5" in
        // classes 10 and 11, which fix one place.
        row("平方ｍ 5000 in 1000..9999", "area", 0, 3, 5000, "0.50平方ｍは", "平方cm", "5000");
        row("平方ｍ 5000 fixed 0.0", "area", 0, 10, 5000, "0.5平方ｍは", "平方cm", "5000");
        row("平方ｍ 5000 fixed 0.0 (11)", "area", 0, 11, 5000, "0.5平方ｍは", "平方cm", "5000");
        row("平方ｍ 30", "area", 0, 4, 30, "0.003平方ｍは", "平方cm", "30");
        row("平方ｍ 25000", "area", 0, 6, 25000, "2.50平方ｍは", "平方cm", "25000");
        row("平方km 3", "area", 2, 0, 3, "0.000003平方kmは", "平方ｍ", "3");
        row("平方km 2000000", "area", 2, 6, 2000000, "2.0000平方kmは", "平方ｍ", "2000000");
        row("平方km 70000 fixed", "area", 2, 10, 70000, "0.07平方kmは", "平方ｍ", "70000");
        row("平方km 70000 trimmed", "area", 2, 4, 70000, "0.0700平方kmは", "平方ｍ", "70000");
        row("平方cm 10", "area", 1, 0, 10, " 10平方cmは", "平方ｍ", "0.001");
        row("ａ 40", "area", 4, 8, 40, "0.4 ａは", "平方ｍ", "40");
        row("平方ｍ 1234567", "area", 3, 6, 1234567, " 1234567平方ｍは", "平方km", "1.234567");
        row("Ｌ 1500", "volume", 0, 5, 1500, "1.5 Ｌは", "ｍＬ", "1500");
        row("Ｌ 2000", "volume", 0, 5, 2000, "2.0 Ｌは", "ｍＬ", "2000");
        // For the same-size pairs n counts in the unit the class uses: 123 in class 9 is 12.30,
        // and 50 in class 5 is 5.0.
        row("ＫＬ 12.30", "volume", 8, 9, 123, " 12.3 ＫＬは", "立方ｍ", "12.30");
        row("立方cm 5.0", "volume", 13, 5, 50, " 5立方cmは", "ｍＬ", "5.0");
        row("ＫＬ whole", "volume", 8, 2, 42, " 42 ＫＬは", "立方ｍ", "42");
        row("立方ｍ 2000000", "volume", 10, 6, 2000000, "2.0000立方ｍは", "立方cm", "2000000");
        row("立方ｍ 3000 fixed", "volume", 10, 9, 3000, "0.003立方ｍは", "立方cm", "3000");
        row("立方ｍ 3000 trimmed", "volume", 10, 3, 3000, "0.0030立方ｍは", "立方cm", "3000");
    }
    void examples() {
        QFETCH(QString, name);
        QFETCH(int, kumi);
        QFETCH(int, keta);
        QFETCH(qlonglong, n);
        QFETCH(QString, mondai);
        QFETCH(QString, tani);
        QFETCH(QString, answer);
        // For the same-size pairs n is m, the answer counted in tenths from
        // the class 5 on.
        const Problem p = make_problem(byName(name), kumi, keta, n);
        // Both the full problem text and the answer unit are compared, so the spacing around the
        // units is pinned as well.
        QCOMPARE(p.mondai, mondai);
        QCOMPARE(p.kotaeTani, tani);
        QCOMPARE(answer_text(p), answer);
        // Each example answer must be judged right as well as printed.
        QVERIFY(judge(p, answer));
    }

    void hints_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kumi");
        QTest::addColumn<int>("keta");
        QTest::addColumn<QString>("hint1");
        QTest::addColumn<QString>("hint2");
        // The rows pin the texts exactly as the engine holds them: 立法方 in class 2 of volume pair
        // 11 but 立方 in class 8, the two spellings ｋＬ and ＫＬ, and half-width ha in the first hint
        // of area pair 6.
        QTest::newRow("立法方 kept")
            << "volume" << 11 << 2 << "１立方ｃｍは０．０００００１立方ｍだよ"
            << "１００立法方ｃｍは０．０００１立方ｍだよ";
        QTest::newRow("立方 in class 8")
            << "volume" << 11 << 8 << "１立方ｃｍは０．０００００１立方ｍだよ"
            << "１００立方ｃｍは０．０００１立方ｍだよ";
        QTest::newRow("ｋＬ and ＫＬ") << "volume" << 9 << 0 << "１立方ｍは１ｋＬだよ"
                                       << "立方ｍとＫＬは、同じ大きさだよ。";
        QTest::newRow("ten litres") << "volume" << 3 << 2 << "１Ｌは０．００１ＫＬだよ"
                                    << "１０Ｌは０．０１ＫＬだよ";
        QTest::newRow("a thousand litres") << "volume" << 3 << 11 << "１Ｌは０．００１ＫＬだよ"
                                           << "１０００Ｌは１ＫＬだよ";
        QTest::newRow("half-width ha") << "area" << 6 << 0 << "１haは１００aだよ"
                                       << "０．０１ｈａは１ａだよ";
        QTest::newRow("length 2 by keta") << "length" << 2 << 9 << "１ｃｍは１０ｍｍだよ"
                                          << "１ｃｍは１０ｍｍだよ";
    }
    void hints() {
        QFETCH(QString, name);
        QFETCH(int, kumi);
        QFETCH(int, keta);
        QFETCH(QString, hint1);
        QFETCH(QString, hint2);
        const Generator& g = byName(name);
        const SizeClass* c = size_class(g.pairs.at(static_cast<std::size_t>(kumi)), keta);
        QVERIFY(c != nullptr);
        // n is taken at the bottom of the class, lo * step, because only the hints are checked
        // here.
        const Problem p = make_problem(g, kumi, keta, static_cast<long long>(c->lo) * c->step);
        QCOMPARE(p.hint1, hint1);
        QCOMPARE(p.hint2, hint2);
    }

    void heldPrecision_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kumi");
        QTest::addColumn<int>("keta");
        QTest::addColumn<int>("held");
        // Which precision each class's answer is held in. It depends on the pair as well as the
        // class: the 平方ｍ to 平方km pair is Double even in its smallest class.
        QTest::newRow("length") << "length" << 5 << 3 << int(Held::Single);
        QTest::newRow("area small") << "area" << 0 << 3 << int(Held::Single);
        QTest::newRow("area 10000..99999") << "area" << 0 << 6 << int(Held::Double);
        QTest::newRow("area up 10000..99999") << "area" << 1 << 1 << int(Held::Double);
        QTest::newRow("area 平方ｍ to 平方km, small") << "area" << 3 << 0 << int(Held::Double);
        QTest::newRow("area ha 10000..") << "area" << 9 << 4 << int(Held::Double);
        QTest::newRow("volume 立方cm to 立方ｍ") << "volume" << 11 << 0 << int(Held::Double);
        QTest::newRow("volume 立方ｍ to 立方cm, small") << "volume" << 10 << 3 << int(Held::Single);
        QTest::newRow("volume 立方ｍ to 立方cm, large") << "volume" << 10 << 5 << int(Held::Double);
        QTest::newRow("same size whole") << "volume" << 12 << 4 << int(Held::Single);
        QTest::newRow("same size one place") << "volume" << 12 << 5 << int(Held::Text);
        QTest::newRow("same size two places") << "volume" << 9 << 11 << int(Held::Text);
    }
    void heldPrecision() {
        QFETCH(QString, name);
        QFETCH(int, kumi);
        QFETCH(int, keta);
        QFETCH(int, held);
        const Generator& g = byName(name);
        const SizeClass* c = size_class(g.pairs.at(static_cast<std::size_t>(kumi)), keta);
        // As in hints, n is taken at the bottom of the class.
        const Problem p = make_problem(g, kumi, keta, static_cast<long long>(c->lo) * c->step);
        QCOMPARE(int(p.held), held);
    }

    void judgement_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kumi");
        QTest::addColumn<int>("keta");
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        // 0.05 mは, cm
        QTest::newRow("5") << "length" << 0 << 0 << 5LL << "5" << true;
        QTest::newRow("5.0") << "length" << 0 << 0 << 5LL << "5.0" << true;
        QTest::newRow("05") << "length" << 0 << 0 << 5LL << "05" << true;
        // Blanks around the number and full-width digits are accepted.
        QTest::newRow("blanks") << "length" << 0 << 0 << 5LL << "  5 " << true;
        QTest::newRow("full-width") << "length" << 0 << 0 << 5LL << "５" << true;
        QTest::newRow("0.05") << "length" << 0 << 0 << 5LL << "0.05" << false;
        QTest::newRow("50") << "length" << 0 << 0 << 5LL << "50" << false;
        QTest::newRow("empty") << "length" << 0 << 0 << 5LL << "" << false;
        QTest::newRow("letters") << "length" << 0 << 0 << 5LL << "cm" << false;
        // A thousand nines and a 1 followed by sixty zeros are both wrong; the second is beyond
        // the range of a single-precision float.
        QTest::newRow("huge") << "length" << 0 << 0 << 5LL << QString(1000, '9') << false;
        QTest::newRow("beyond single")
            << "length" << 0 << 0 << 5LL << "1" + QString(60, '0') << false;
        // (space)7 cmは, m: 0.07
        QTest::newRow("0.07") << "length" << 1 << 0 << 7LL << "0.07" << true;
        // The answer 0.07 may be typed without its leading zero or with an extra trailing zero.
        QTest::newRow(".07") << "length" << 1 << 0 << 7LL << ".07" << true;
        QTest::newRow("0.070") << "length" << 1 << 0 << 7LL << "0.070" << true;
        QTest::newRow("7 for 0.07") << "length" << 1 << 0 << 7LL << "7" << false;
        // (space)5 mmは, cm: 0.5; a point first
        QTest::newRow(".5") << "length" << 3 << 0 << 5LL << ".5" << true;
        // "0.5.2" is judged on the number before its second point, 0.5.
        QTest::newRow("two points") << "length" << 3 << 0 << 5LL << "0.5.2" << true;
        // Same size, held as text
        QTest::newRow("12.3 for 12.30") << "volume" << 8 << 9 << 123LL << "12.3" << true;
        QTest::newRow("12.30 for 12.30") << "volume" << 8 << 9 << 123LL << "12.30" << true;
        QTest::newRow("123 for 12.30") << "volume" << 8 << 9 << 123LL << "123" << false;
        QTest::newRow("5 for 5.0") << "volume" << 13 << 5 << 50LL << "5" << true;
        QTest::newRow("5.00 for 5.0") << "volume" << 13 << 5 << 50LL << "5.00" << true;
        QTest::newRow("50 for 5.0") << "volume" << 13 << 5 << 50LL << "50" << false;
        // Double precision
        QTest::newRow("1.234567") << "area" << 3 << 6 << 1234567LL << "1.234567" << true;
        // 1.23457 is 1.234567 rounded to six significant digits, yet it is judged wrong, so a
        // Double-held answer is compared more finely than that.
        QTest::newRow("1.23457") << "area" << 3 << 6 << 1234567LL << "1.23457" << false;
        QTest::newRow("0.000003") << "area" << 3 << 0 << 3LL << "0.000003" << true;
        // 10 平方cm is exactly 0.001 平方ｍ in the Up direction, and it is held as Double.
        QTest::newRow("0.001 for 10 平方cm") << "area" << 1 << 0 << 10LL << "0.001" << true;
    }
    void judgement() {
        QFETCH(QString, name);
        QFETCH(int, kumi);
        QFETCH(int, keta);
        QFETCH(qlonglong, n);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        // The problem is built without draws, so each row fixes its exact question.
        const Problem p = make_problem(byName(name), kumi, keta, n);
        QCOMPARE(judge(p, typed), right);
    }

    void shortestTexts() {
        // A float such as 0.07f prints as "0.07", not as the longer decimal of its double value.
        // Whole values print with no point or exponent, even 2 000 000.
        QCOMPARE(shortest(0.07f), QStringLiteral("0.07"));
        QCOMPARE(shortest(9.999f), QStringLiteral("9.999"));
        QCOMPARE(shortest(1234567.0), QStringLiteral("1234567"));
        QCOMPARE(shortest(0.000001), QStringLiteral("0.000001"));
        QCOMPARE(shortest(2000000.0f), QStringLiteral("2000000"));
    }
};

// Runs without a GUI, since the engine tests create no widgets.
M6_TEST_GUILESS_MAIN(TstMetricEngine)
#include "tst_metric_engine.moc"
