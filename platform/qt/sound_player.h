// .WAV playback through Qt Multimedia. Plays asynchronously; a synchronous play waits at most the
// length of the sound plus a second, so a missing audio device never hangs the program.
#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

namespace planorex {

class SoundPlayer {
  public:
    SoundPlayer();
    ~SoundPlayer();
    void Play(const QString& hostPath, bool synchronous);
    void Stop();
    bool Playing() const;

  private:
    // Created at the first sound, so that start-up does not wait for the audio system.
    std::unique_ptr<QSoundEffect> effect_;
};

// The length of a .WAV file in milliseconds from its header; -1 when the header cannot be read.
int WavDurationMs(const QString& hostPath);

}  // namespace planorex
