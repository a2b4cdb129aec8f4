#pragma once
// The sound machinery lives in a module of its own that is loaded on the
// first cue: the multimedia libraries pull in some twenty more libraries,
// and linking them into the program would slow every start-up.

#include <QString>

namespace m6 {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the wave file and returns at once, stopping a cue still playing.
    // Calls `failed` (once per cue) when the file cannot be played.
    virtual void play(const QString& path, void (*failed)()) = 0;
};

} // namespace m6

// The module's one entry point.
extern "C" m6::SoundPlayer* m6_create_sound_player();
using M6CreateSoundPlayer = m6::SoundPlayer* (*)();
