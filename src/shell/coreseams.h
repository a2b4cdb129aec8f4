#pragma once
// The part of the seams that needs no window system: the random source and
// the clock. Problem sets, generators and file writers draw and date through
// it, so their tests fix a draw or the date without linking any screen. The
// screens' seams (src/shell/seams.h) extend it; installing those installs
// this part too, so a screen and the logic behind it share one source.

#include <QDateTime>

#include <optional>
#include <random>

namespace m6 {

class CoreSeams {
public:
    CoreSeams();
    virtual ~CoreSeams();

    // A uniform fraction in [0, 1).
    virtual double rnd();
    // Reseeds the random source from the clock; does nothing under a fixed seed.
    virtual void randomize();
    // The problems draw from a stream of their own, so that one seed gives the
    // same problems whatever else is drawn between them (the praise of a
    // right answer): a class given one seed gets one set of problems.
    virtual double problemRnd();
    virtual void randomizeProblems();
    virtual QDateTime now();

    // A fixed seed makes every random draw of the run reproducible; the
    // problems' stream is seeded from it too.
    void setSeed(std::optional<quint64> seed);
    bool hasFixedSeed() const { return fixedSeed_; }
    // The fixed seed, so a teacher's printout can name it; nullopt otherwise.
    std::optional<quint64> fixedSeed() const { return seed_; }

    // Where the random source stands, so that something drawn apart from the
    // run (a worksheet from its own seed) leaves the run's draws as they were.
    struct Position {
        std::mt19937_64 engine, problemEngine;
        bool fixedSeed = false;
        std::optional<quint64> seed;
    };
    Position position() const { return {engine_, problemEngine_, fixedSeed_, seed_}; }
    void setPosition(const Position& p);

private:
    std::mt19937_64 engine_;
    std::mt19937_64 problemEngine_;
    bool fixedSeed_ = false;
    std::optional<quint64> seed_;
};

// The installed seams, or the program's default ones.
CoreSeams& core_seams();
// Installs `s` for the rest of the run (tests); nullptr restores the default.
void setCoreSeams(CoreSeams* s);
// The object used when none is installed. The screens' seams register their
// default here, so that a program that shows screens has one random source
// and one clock, whichever header a draw goes through.
void setDefaultCoreSeams(CoreSeams* s);

// Random 0..n-1: the integer part of n times a uniform fraction.
int random_below(int n);
// The same from the problems' own stream.
int problem_below(int n);

} // namespace m6
