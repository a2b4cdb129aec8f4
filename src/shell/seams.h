#pragma once
// Everything a screen does that blocks, waits or depends on the world outside
// (modal messages, pauses, timers, sound, the end of the program, and from
// the core seams the random source and the clock) goes through this one
// object, so a test can answer a message box, fix a random draw and skip a
// pause without waiting.

#include "shell/coreseams.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace m6 {

class SoundPlayer;

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Yes, No };

class Seams : public CoreSeams {
public:
    Seams();
    ~Seams() override;

    // A modal message box. Lines of `text` are joined by a carriage return
    // (character 13), as the program writes them; they are shown as lines.
    virtual MsgResult message(QWidget* parent, const QString& text, const QString& title,
                              MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
    // Calls `then` once `ms` milliseconds have passed, unless `context` is
    // gone by then: a screen that closes deletes the context of its pauses,
    // so nothing it left waiting runs afterwards. Returns at once.
    virtual void pause(int ms, QObject* context, std::function<void()> then);
    // The drill waits for the pupil to go on (Enter, a click, the pad's key):
    // the screen calls `goOn` itself when the pupil does. Returns at once;
    // a test's seams may stand in for the pupil and call `goOn` (unless
    // `context` is gone).
    virtual void waitForPupil(QObject* context, std::function<void()> goOn);
    // Calls `fn` once after `ms` milliseconds unless `context` is gone by then.
    virtual void singleShot(int ms, QObject* context, std::function<void()> fn);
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
    // Asks for a file to read, starting at `start`, showing the files that
    // match `filter`; "" when cancelled.
    virtual QString chooseOpenFile(QWidget* parent, const QString& title, const QString& start,
                                   const QString& filter);

private:
    std::unique_ptr<SoundPlayer> player_;
    bool soundLoaded_ = false;
};

Seams& seams();
// Installs `s` for the rest of the run (tests), as the core seams too;
// nullptr restores the default.
void setSeams(Seams* s);

} // namespace m6
