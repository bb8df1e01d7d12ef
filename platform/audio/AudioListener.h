// The ears of the scene. Only one listens; its master volume and global pause are the engine's
// audio output, kept by the run's sound player.
#pragma once

#include "platform/audio/SoundPlayer.h"

namespace zorrel::audio {

class AudioListener {
 public:
  static float volume() { return SoundPlayer::Current().MasterVolume(); }
  static void SetVolume(float value) { SoundPlayer::Current().SetMasterVolume(value); }
  static bool pause() { return SoundPlayer::Current().OutputPaused(); }
  static void SetPause(bool paused) { SoundPlayer::Current().SetOutputPaused(paused); }
};

}  // namespace zorrel::audio
