#pragma once
// Core seams for tests of widget-free logic: the random source gives the
// fractions the test queued, and the clock stands still.

#include "shell/coreseams.h"

#include <QDateTime>
#include <QQueue>

namespace m6test {

// The draw that picks choice `v` of `n` equally likely ones.
inline double draw(int v, int n) {
    return (v + 0.5) / n;
}

// The next queued draw, or when none is queued the next of a fixed sequence
// (so a test that queues nothing still gets the same problems every run).
double take_draw(QQueue<double>& draws, quint64& state);

class TestCoreSeams : public m6::CoreSeams {
public:
    // Queued draws for rnd() and problemRnd() alike, in the order they are
    // taken; when empty, a seeded generator continues.
    QQueue<double> draws;
    int randomizeCalls = 0; // of either stream
    QDateTime fixedNow = QDateTime(QDate(2026, 12, 12), QTime(10, 0));

    double rnd() override { return take_draw(draws, state_); }
    void randomize() override { ++randomizeCalls; }
    double problemRnd() override { return rnd(); }
    void randomizeProblems() override { randomize(); }
    QDateTime now() override { return fixedNow; }

private:
    quint64 state_ = 0x2545F4914F6CDD1DULL;
};

// Installs a TestCoreSeams for the lifetime of the object.
class ScopedCoreSeams {
public:
    ScopedCoreSeams() { m6::setCoreSeams(&seams_); }
    ~ScopedCoreSeams() { m6::setCoreSeams(nullptr); }
    ScopedCoreSeams(const ScopedCoreSeams&) = delete;
    ScopedCoreSeams& operator=(const ScopedCoreSeams&) = delete;
    TestCoreSeams& operator*() { return seams_; }
    TestCoreSeams* operator->() { return &seams_; }

private:
    TestCoreSeams seams_;
};

} // namespace m6test
