// The run's mixer: every sound that is heard is a voice here, started by an audio source or by
// the sound service (one-shots, looping sounds, looping music with fades). It applies the global
// sound and music volumes, pauses and resumes everything, and advances in unscaled time so that a
// paused game still fades its music. Tests read the voices to hear what plays and how loud.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Subscription.h"

namespace zorrel::audio {

class AudioSource;

enum class VoiceKind {
  Source,        // the source's own Play()
  OneShot,       // PlayOneShot, once, over the source's own playback
  LoopingSound,  // a looping sound started by the sound service
  Music,         // looping music started by the sound service
};

struct Voice {
  std::uint64_t id = 0;
  VoiceKind kind = VoiceKind::Source;
  const AudioSource* source = nullptr;  // none once a stopped voice fades out on its own
  float sourceVolume = 1;               // the source's volume when it let the voice go
  AudioClipPtr clip;
  float volumeScale = 1;
  float fade = 1;        // current fade gain, 0..1
  float fadeTarget = 1;  // where the fade goes
  float fadeRate = 0;    // gain per second; 0 = no fade running
  bool stopAtFadeEnd = false;
  bool loop = false;
  bool paused = false;   // this voice alone (the source's Pause)
  bool persist = false;  // music that goes on across scene loads
  double time = 0;       // seconds into the clip
  float volume = 0;      // what is heard, updated every frame and on every change
};

class SoundPlayer {
 public:
  // Attaches to the current Host's update phase.
  SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;
  ~SoundPlayer();

  static SoundPlayer& Current();
  static SoundPlayer* TryCurrent();

  // The sound service's operations.
  void PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale = 1);
  void PlayLoopingSound(AudioSource& source, float volumeScale = 1, float fadeSeconds = 0);
  void StopLoopingSound(AudioSource& source, float fadeSeconds = 0);
  // Starts the source's clip as looping music, fading in over `fadeSeconds`. Music that still
  // plays on another source fades out over the same time.
  void PlayLoopingMusic(AudioSource& source, float volumeScale = 1, float fadeSeconds = 0,
                        bool persist = false);
  // The music leaves the source at once (the source may go back to its pool) and fades out by
  // itself over `fadeSeconds`.
  void StopLoopingMusic(AudioSource& source, float fadeSeconds = 1);
  void StopOneShots(std::string_view clipName);
  void StopAllLoopingSounds();
  void StopAllOneShots();
  // Every looping sound and one-shot (not the music).
  void StopAllSounds();
  void StopAllMusic();
  void StopAll();
  void PauseAll();
  void ResumeAll();
  bool IsPaused() const { return paused_; }

  float SoundVolume() const { return soundVolume_; }
  float MusicVolume() const { return musicVolume_; }
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  // The listener's master volume and global pause (the engine's audio output).
  float MasterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  bool OutputPaused() const { return outputPaused_; }
  void SetOutputPaused(bool paused) { outputPaused_ = paused; }

  const std::vector<Voice>& Voices() const { return voices_; }
  // The loudest music that still plays (fading out or not), or null.
  const Voice* CurrentMusic() const;
  int CountPlaying(std::string_view clipName) const;

  // Advances every voice by `dt` seconds of unscaled time; the update phase calls it.
  void Advance(float dt);

  // Used by AudioSource.
  Voice* SourceVoice(const AudioSource& source);
  void StartSourceVoice(AudioSource& source, VoiceKind kind, float volumeScale, float fadeSeconds);
  void StopSource(const AudioSource& source);
  void SetSourcePaused(const AudioSource& source, bool paused);
  void Refresh(Voice& voice) const;

 private:
  Voice* FindVoice(const AudioSource& source, VoiceKind kind);
  static void StartFade(Voice& voice, float target, float seconds, bool stopAtEnd);
  // Stops `voice` at once, or lets it go from its source and fade out over `fadeSeconds`.
  void Release(std::size_t index, float fadeSeconds);
  // Releases the source's voice of `kind`, if it has one.
  void ReleaseVoice(const AudioSource& source, VoiceKind kind, float fadeSeconds);

  std::vector<Voice> voices_;
  std::uint64_t nextId_ = 0;
  float soundVolume_ = 1;
  float musicVolume_ = 1;
  float masterVolume_ = 1;
  bool paused_ = false;
  bool outputPaused_ = false;
  Subscription hook_;
};

}  // namespace zorrel::audio
