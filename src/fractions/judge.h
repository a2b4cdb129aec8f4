#pragma once
// Judging a fraction answer: the three boxes against the stored answer, and
// the one message that names a typical wrong form of the answer.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace m6::fractions {

// The stored answer: whole part, denominator (0 for a whole number) and
// numerator, in lowest terms and as a mixed number.
struct StoredAnswer {
    qint16 seisuu = 0;
    qint16 bunbo = 0;
    qint16 bunsi = 0;
};

struct Diagnosis {
    QString text;
    QString title;
    bool operator==(const Diagnosis&) const = default;
};

struct Judgment {
    bool right = false;
    std::optional<Diagnosis> message; // only for a wrong answer
};

// The texts of the three boxes: whole part, denominator, numerator. An empty
// box reads as 0.
Judgment judge_answer(const QString& whole, const QString& bunbo, const QString& bunsi,
                      const StoredAnswer& stored);

} // namespace m6::fractions
