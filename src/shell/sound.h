#pragma once

#include <QString>

namespace m6 {

// Starts the cue `file` ("seikai.wav" or "matigai.wav") of the resource
// folder while sound is on, and returns at once.
void play_oto(const QString& file);

} // namespace m6
