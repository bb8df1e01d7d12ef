// A speaker on an object: the clip it plays, its volume, pitch and loop. Playing goes through the
// run's sound player, which mixes every voice; the source answers whether it is playing and
// where in its clip it is.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace zorrel::audio {

class AudioSource {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  virtual ~AudioSource();

  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float spatialBlend = 0;  // 0 = two-dimensional

  // Starts the clip from its beginning (stopping what the source played before).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever the source plays, at the source's volume times `volumeScale`.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

  bool isPlaying() const;
  // Position in the source's own playback, in seconds; 0 when it plays nothing.
  float time() const;
  void SetTime(float seconds);
};

}  // namespace zorrel::audio
