#include "shell/coreseams.h"

#include <cmath>

namespace m6 {

namespace {
CoreSeams* installed = nullptr;
CoreSeams* registeredDefault = nullptr;

CoreSeams& ownDefault() {
    static CoreSeams s;
    return s;
}

// The problems' stream is seeded apart from the other draws' so the two
// sequences do not repeat each other.
quint64 problemSeed(quint64 seed) {
    return seed ^ 0x9E3779B97F4A7C15ULL;
}
quint64 clockSeed() {
    return static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
}
double fraction(std::mt19937_64& engine) {
    // 53 random bits, so the result is never 1.
    return std::ldexp(static_cast<double>(engine() >> 11), -53);
}
} // namespace

CoreSeams::CoreSeams() {
    engine_.seed(clockSeed());
    problemEngine_.seed(problemSeed(clockSeed()));
}

CoreSeams::~CoreSeams() = default;

double CoreSeams::rnd() {
    return fraction(engine_);
}

void CoreSeams::randomize() {
    if (!fixedSeed_)
        engine_.seed(clockSeed());
}

double CoreSeams::problemRnd() {
    return fraction(problemEngine_);
}

void CoreSeams::randomizeProblems() {
    if (!fixedSeed_)
        problemEngine_.seed(problemSeed(clockSeed()));
}

void CoreSeams::setSeed(std::optional<quint64> seed) {
    fixedSeed_ = seed.has_value();
    seed_ = seed;
    if (seed) {
        engine_.seed(*seed);
        problemEngine_.seed(problemSeed(*seed));
    }
}

void CoreSeams::setPosition(const Position& p) {
    engine_ = p.engine;
    problemEngine_ = p.problemEngine;
    fixedSeed_ = p.fixedSeed;
    seed_ = p.seed;
}

QDateTime CoreSeams::now() {
    return QDateTime::currentDateTime();
}

CoreSeams& core_seams() {
    if (installed != nullptr)
        return *installed;
    return registeredDefault != nullptr ? *registeredDefault : ownDefault();
}

void setCoreSeams(CoreSeams* s) {
    installed = s;
}

void setDefaultCoreSeams(CoreSeams* s) {
    registeredDefault = s;
}

int random_below(int n) {
    return static_cast<int>(n * core_seams().rnd());
}

int problem_below(int n) {
    return static_cast<int>(n * core_seams().problemRnd());
}

} // namespace m6
