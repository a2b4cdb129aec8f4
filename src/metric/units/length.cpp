// mondainagasa: km, m, cm and mm in eight pairs, ten size classes drawn
// before the pair.

#include "metric/engine.h"

namespace m6::metric {

const Generator& length_generator() {
    // clang-format off
    static const Generator g{
        QStringLiteral("mondainagasa"),
        8,
        10,
        false,
        {
            // kumi 0: m to cm
            {Direction::Down, " m", "cm", 100, 2, 1, "１ｍは１００ｃｍだよ", false,
             {
                 {{0, 1, 5, 6}, 1, 9, 1, "０．０１ｍは１ｃｍだよ"},
                 {{2, 7}, 10, 99, 1, "０．１ｍは１０ｃｍだよ"},
                 {{3, 8}, 100, 999, 1, "１ｍは１００ｃｍだよ"},
                 {{4, 9}, 1, 9, 10, "０．１ｍは１０ｃｍだよ"},
             }},
            // kumi 1: cm to m
            {Direction::Up, " cm", "m", 100, 0, 0, "１ｃｍは０．０１ｍだよ", false,
             {
                 {{0, 1, 5, 9}, 1, 9, 1, "１ｃｍは０．０１ｍだよ"},
                 {{2, 6}, 10, 99, 1, "１０ｃｍは０．１ｍだよ"},
                 {{3, 7}, 100, 999, 1, "１００ｃｍは１ｍだよ"},
                 {{4, 8}, 1, 9, 10, "１０ｃｍは０．１ｍだよ"},
             }},
            // kumi 2: cm to mm. The hint follows the size class but the count
            // does not: it is never more than 50 mm.
            {Direction::Down, " cm", "mm", 10, 1, 0, "１ｃｍは１０ｍｍだよ", false,
             {
                 {{0, 1, 2, 5, 6, 7}, 1, 50, 1, "０．１ｃｍは１ｍｍだよ"},
                 {{3, 4, 8, 9}, 1, 50, 1, "１ｃｍは１０ｍｍだよ"},
             }},
            // kumi 3: mm to cm
            {Direction::Up, " mm", "cm", 10, 0, 0, "１ｍｍは０．１ｃｍだよ", false,
             {
                 {{0, 1, 2, 5, 6, 7}, 1, 9, 1, "１ｍｍは０．１ｃｍだよ"},
                 {{3, 4, 8, 9}, 10, 99, 1, "１０ｍｍは１ｃｍだよ"},
             }},
            // kumi 4: m to mm
            {Direction::Down, " m", "mm", 1000, 3, 1, "１ｍは１０００ｍｍだよ", false,
             thousands({"０．００１ｍは１ｍｍだよ", "０．０１ｍは１０ｍｍだよ",
                        "０．１ｍは１００ｍｍだよ", "１ｍは１０００ｍｍだよ",
                        "０．０１ｍは１０ｍｍだよ", "０．１ｍは１００ｍｍだよ"})},
            // kumi 5: mm to m
            {Direction::Up, " mm", "m", 1000, 0, 0, "１ｍｍは０．００１ｍだよ", false,
             thousands({"１ｍｍは０．００１ｍだよ", "１０ｍｍは０．０１ｍだよ",
                        "１００ｍｍは０．１ｍだよ", "１０００ｍｍは１ｍだよ",
                        "１０ｍｍは０．０１ｍだよ", "１００ｍｍは０．１ｍだよ"})},
            // kumi 6: km to m
            {Direction::Down, " km", "m", 1000, 3, 1, "１ｋｍは１０００ｍだよ", false,
             thousands({"０．００１ｋｍは１ｍだよ", "０．０１ｋｍは１０ｍだよ",
                        "０．１ｋｍは１００ｍだよ", "１ｋｍは１０００ｍだよ",
                        "０．０１ｋｍは１０ｍだよ", "０．１ｋｍは１００ｍだよ"})},
            // kumi 7: m to km
            {Direction::Up, " m", "km", 1000, 0, 0, "１ｍは０．００１ｋｍだよ", false,
             thousands({"１ｍは０．００１ｋｍだよ", "１０ｍは０．０１ｋｍだよ",
                        "１００ｍは０．１ｋｍだよ", "１０００ｍは１ｋｍだよ",
                        "１０ｍは０．０１ｋｍだよ", "１００ｍは０．１ｋｍだよ"})},
        },
    };
    // clang-format on
    return g;
}

} // namespace m6::metric
