// mondaiomosa: t, kg, g and mg in six pairs, all with the factor 1000; the
// pair is drawn before the size class.

#include "metric/engine.h"

namespace m6::metric {

const Generator& weight_generator() {
    // clang-format off
    static const Generator g{
        QStringLiteral("mondaiomosa"),
        6,
        10,
        true,
        {
            // kumi 0: kg to g
            {Direction::Down, " kg", "g", 1000, 3, 1, "１ｋｇは１０００ｇだよ", false,
             thousands({"０．００１ｋｇは１ｇだよ", "０．０１ｋｇは１０ｇだよ",
                        "０．１ｋｇは１００ｇだよ", "１ｋｇは１０００ｇだよ",
                        "０．０１ｋｇは１０ｇだよ", "０．１ｋｇは１００ｇだよ"})},
            // kumi 1: g to kg
            {Direction::Up, " g", "kg", 1000, 0, 0, "１ｇは０．００１ｋｇだよ", false,
             thousands({"１ｇは０．００１ｋｇだよ", "１０ｇは０．０１ｋｇだよ",
                        "１００ｇは０．１ｋｇだよ", "１０００ｇは１ｋｇだよ",
                        "１０ｇは０．０１ｋｇだよ", "１００ｇは０．１ｋｇだよ"})},
            // kumi 2: g to mg
            {Direction::Down, " g", "mg", 1000, 3, 1, "１ｇは１０００ｍｇだよ", false,
             thousands({"０．００１ｇは１ｍｇだよ", "０．０１ｇは１０ｍｇだよ",
                        "０．１ｇは１００ｍｇだよ", "１ｇは１０００ｍｇだよ",
                        "０．０１ｇは１０ｍｇだよ", "０．１ｇは１００ｍｇだよ"})},
            // kumi 3: mg to g
            {Direction::Up, " mg", "g", 1000, 0, 0, "１ｍｇは０．００１ｇだよ", false,
             thousands({"１ｍｇは０．００１ｇだよ", "１０ｍｇは０．０１ｇだよ",
                        "１００ｍｇは０．１ｇだよ", "１０００ｍｇは１ｇだよ",
                        "１０ｍｇは０．０１ｇだよ", "１００ｍｇは０．１ｇだよ"})},
            // kumi 4: t to kg
            {Direction::Down, " t", "kg", 1000, 3, 1, "１ｔは１０００ｋｇだよ", false,
             thousands({"０．００１ｔは１ｋｇだよ", "０．０１ｔは１０ｋｇだよ",
                        "０．１ｔは１００ｋｇだよ", "１ｔは１０００ｋｇだよ",
                        "０．０１ｔは１０ｋｇだよ", "０．１ｔは１００ｋｇだよ"})},
            // kumi 5: kg to t
            {Direction::Up, " kg", "t", 1000, 0, 0, "１ｋｇは０．００１ｔだよ", false,
             thousands({"１ｋｇは０．００１ｔだよ", "１０ｋｇは０．０１ｔだよ",
                        "１００ｋｇは０．１ｔだよ", "１０００ｋｇは１ｔだよ",
                        "１０ｋｇは０．０１ｔだよ", "１００ｋｇは０．１ｔだよ"})},
        },
    };
    // clang-format on
    return g;
}

} // namespace m6::metric
