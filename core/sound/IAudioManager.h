// The framework's sound service as callers see it: interface sounds and music played by asset
// key. Every operation returns at once; those that load go on as asynchronous work whose
// failures are written to the log and reach no caller.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace zorrel::audio {
class AudioSource;
}

namespace zorrel::core {

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;

  // Plays the clip once on the caller's own source.
  virtual void PlaySound(const std::string& name, audio::AudioSource& sender) = 0;
  // Plays the clip once, or as a looping sound, on a pooled source. `isAverage` is accepted for
  // the callers that pass it and has no effect.
  virtual void PlaySound(const std::string& name, bool isLoop = false, float volumeScale = 1,
                         float fadeSeconds = 1, bool isAverage = false) = 0;
  virtual void StopSound(const std::string& name) = 0;
  virtual void StopAllSound() = 0;
  virtual void StopAll() = 0;
  virtual void PlayPlayList(const std::string& musicName, float volumeScale = 1,
                            float fadeSeconds = 1, bool persist = false) = 0;
  virtual void PlayPlayList(audio::AudioClipPtr audioClip, float volumeScale = 1,
                            float fadeSeconds = 1, bool persist = false) = 0;
  virtual void StopPlayList() = 0;
  virtual void SetPlayListTime(float time) = 0;
  // -1 when no music plays.
  virtual float GetPlayListTime() = 0;
  virtual void SetPlayListPitch(float pitch) = 0;
  virtual void SetPlayListLoop(bool isLoop) = 0;
  virtual void PausePlayList() = 0;
  virtual void ResumePlayList() = 0;
  virtual bool IsPlayingPlayList() = 0;
  virtual void StopAllPlayList() = 0;
  virtual void PauseEverything() = 0;
  virtual void ResumeEverything() = 0;
};

}  // namespace zorrel::core
