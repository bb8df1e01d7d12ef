// A speaker on an object: the clip it plays, its volume, pitch and loop. Playing goes through the
// run's sound player, which mixes every voice; the source answers whether it is playing and
// where in its clip it is. Disabling the object stops it, as a speaker that is switched off.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::audio {

class AudioSource : public engine::Component {
 public:
  ~AudioSource() override;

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

  void OnEnable() override;
  void OnDisable() override;
};
ZORREL_REFLECT(AudioSource, (clip, reflect::NotSaved{}), volume, pitch, loop, mute, playOnAwake,
               spatialBlend)

// The ears of the scene: one object carries it. Its master volume and global pause are the
// engine's audio output, kept by the run's sound player.
class AudioListener : public engine::Component {
 public:
  static float volume();
  static void SetVolume(float value);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace zorrel::audio
