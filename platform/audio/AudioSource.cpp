/*
 * Forwards what a source is asked to do to the run's sound player, which holds all playback state
 * as voices; the source itself keeps only settings. Queries and clean-up accept that no player
 * exists, while commands go through Current.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioComponents.h"

#include <algorithm>

#include "platform/audio/SoundPlayer.h"

namespace zorrel::audio {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterAudioComponents(), true);
}  // namespace

// Voices point back to their source without owning it, so they must go before the source does.
AudioSource::~AudioSource() {
  if (auto* player = SoundPlayer::TryCurrent())
    player->StopSource(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake)
    Play();
}

// Cuts one-shots started from this source too. A voice already released into a fade has no source
// any more and plays on.
void AudioSource::OnDisable() {
  if (auto* player = SoundPlayer::TryCurrent())
    player->StopSource(*this);
}

float AudioListener::volume() {
  return SoundPlayer::Current().MasterVolume();
}
void AudioListener::SetVolume(float value) {
  SoundPlayer::Current().SetMasterVolume(value);
}
bool AudioListener::pause() {
  return SoundPlayer::Current().OutputPaused();
}
void AudioListener::SetPause(bool paused) {
  SoundPlayer::Current().SetOutputPaused(paused);
}

void AudioSource::Play() {
  SoundPlayer::Current().StartSourceVoice(*this, VoiceKind::Source, 1, 0);
}
void AudioSource::Stop() {
  SoundPlayer::Current().StopSource(*this);
}
void AudioSource::Pause() {
  SoundPlayer::Current().SetSourcePaused(*this, true);
}
void AudioSource::UnPause() {
  SoundPlayer::Current().SetSourcePaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  SoundPlayer::Current().PlayOneShot(*this, std::move(oneShot), volumeScale);
}

// Looks at the source's own playback only: a running one-shot does not count, and either global
// pause gives false.
bool AudioSource::isPlaying() const {
  auto* player = SoundPlayer::TryCurrent();
  if (player == nullptr || player->IsPaused() || player->OutputPaused())
    return false;
  const Voice* voice = player->SourceVoice(*this);
  return voice != nullptr && !voice->paused;
}

float AudioSource::time() const {
  auto* player = SoundPlayer::TryCurrent();
  const Voice* voice = player == nullptr ? nullptr : player->SourceVoice(*this);
  return voice == nullptr ? 0.0f : static_cast<float>(voice->time);
}

void AudioSource::SetTime(float seconds) {
  if (Voice* voice = SoundPlayer::Current().SourceVoice(*this)) {
    const float length = voice->clip->length;
    // On a 3 s clip, 5 becomes 3. A looping voice then wraps round, while one that does not loop
    // ends at the next advance.
    voice->time = std::clamp(seconds, 0.0f, length);
  }
}

}  // namespace zorrel::audio
