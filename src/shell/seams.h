#pragma once
// Everything a screen does that blocks, waits or depends on the world outside
// (modal messages, pauses, timers, sound, the random source, the clock, the
// end of the program) goes through this one object, so a test can answer a
// message box, fix a random draw and skip a pause without waiting.

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <random>

class QObject;
class QWidget;

namespace m6 {

class SoundPlayer;

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Yes, No };

class Seams {
public:
    Seams();
    virtual ~Seams();

    // A modal message box. Lines of `text` are joined by a carriage return
    // (character 13), as the program writes them; they are shown as lines.
    virtual MsgResult message(QWidget* parent, const QString& text, const QString& title,
                              MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
    // Calls `then` once `ms` milliseconds have passed, unless `context` is
    // gone by then: a screen that closes deletes the context of its pauses,
    // so nothing it left waiting runs afterwards. Returns at once.
    virtual void pause(int ms, QObject* context, std::function<void()> then);
    // Calls `fn` once after `ms` milliseconds unless `context` is gone by then.
    virtual void singleShot(int ms, QObject* context, std::function<void()> fn);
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
    // Starts a wave file and returns at once; a new cue replaces a playing one.
    virtual void playSound(const QString& path);
    virtual void beep();
    // Ends the program at once: no window's close handling runs.
    virtual void quit();
    // Shows `w` as a modal window and returns when it has closed.
    virtual void execModal(QWidget* w);
    // Asks for a folder to read, starting at `start`; "" when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& start);
    // Asks for the name of a file to write (`suggested` offered first,
    // `filter` as "CSV (*.csv)"); "" when cancelled.
    virtual QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                                   const QString& filter);

    // A fixed seed makes every random draw of the run reproducible; the
    // problems' stream is seeded from it too.
    void setSeed(std::optional<quint64> seed);
    bool hasFixedSeed() const { return fixedSeed_; }
    // The fixed seed, so a teacher's printout can name it; nullopt otherwise.
    std::optional<quint64> fixedSeed() const { return seed_; }

private:
    std::mt19937_64 engine_;
    std::mt19937_64 problemEngine_;
    bool fixedSeed_ = false;
    std::optional<quint64> seed_;
    std::unique_ptr<SoundPlayer> player_;
    bool soundLoaded_ = false;
};

Seams& seams();
// Installs `s` for the rest of the run (tests); nullptr restores the default.
void setSeams(Seams* s);

// Random 0..n-1: the integer part of n times a uniform fraction.
int random_below(int n);
// The same from the problems' own stream.
int problem_below(int n);

} // namespace m6
