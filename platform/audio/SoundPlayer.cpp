/*
 * Keeps a list of voices that stand for everything being played. Starting a sound adds a voice,
 * and each update moves its position and fade, removes voices that have ended and works out the
 * volumes again. A source has at most one voice of its own, with any number of one-shots beside
 * it. A voice released with a fade is cut loose from its source and finishes alone.
 */
#include "platform/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Host.h"

namespace zorrel::audio {

SoundPlayer::SoundPlayer() {
  auto& host = engine::Host::Current();
  // Unscaled time keeps sounds and fades running while the time scale is 0.
  hook_ = host.AddHook(engine::FramePhase::Update,
                       [this, &host] { Advance(host.time().unscaledDeltaTime); });
}

SoundPlayer::~SoundPlayer() = default;

SoundPlayer& SoundPlayer::Current() {
  return engine::Host::Current().Get<SoundPlayer>();
}

SoundPlayer* SoundPlayer::TryCurrent() {
  auto* host = engine::Host::TryCurrent();
  return host == nullptr ? nullptr : host->TryGet<SoundPlayer>();
}

// Multiplies the separate factors afresh, so repeated calls never compound. Music with master 0.5,
// source 0.8, scale 1, fade 0.5 and music volume 0.5 comes to 0.1. Voices of kind Source have no
// category volume.
void SoundPlayer::Refresh(Voice& voice) const {
  float category = 1;
  if (voice.kind == VoiceKind::Music)
    category = musicVolume_;
  if (voice.kind == VoiceKind::LoopingSound || voice.kind == VoiceKind::OneShot) {
    category = soundVolume_;
  }
  // A released voice has no source left to ask and uses the volume saved by Release.
  float sourceVolume = voice.sourceVolume;
  if (voice.source != nullptr)
    sourceVolume = voice.source->mute ? 0 : voice.source->volume;
  voice.volume = masterVolume_ * sourceVolume * voice.volumeScale * voice.fade * category;
}

Voice* SoundPlayer::FindVoice(const AudioSource& source, VoiceKind kind) {
  for (auto& voice : voices_) {
    if (voice.source == &source && voice.kind == kind)
      return &voice;
  }
  return nullptr;
}

// The result points into voices_, so do not keep it across calls that add or remove voices.
Voice* SoundPlayer::SourceVoice(const AudioSource& source) {
  for (auto& voice : voices_) {
    if (voice.source == &source && voice.kind != VoiceKind::OneShot)
      return &voice;
  }
  return nullptr;
}

// The rate covers the full range from 0 to 1 in `seconds`, so a shorter way takes less time: from
// 0.5 to 0 with 2 seconds given takes 1 second. A rate of 0 means the fade is over.
void SoundPlayer::StartFade(Voice& voice, float target, float seconds, bool stopAtEnd) {
  voice.fadeTarget = target;
  voice.stopAtFadeEnd = stopAtEnd;
  if (seconds <= 0) {
    voice.fade = target;
    voice.fadeRate = 0;
  } else {
    voice.fadeRate = 1.0f / seconds;
  }
}

void SoundPlayer::StartSourceVoice(AudioSource& source, VoiceKind kind, float volumeScale,
                                   float fadeSeconds) {
  // A source has one playback of its own; starting another replaces it.
  std::erase_if(
      voices_, [&](const Voice& v) { return v.source == &source && v.kind != VoiceKind::OneShot; });
  // Checked after the erase, so playing a source without a clip still ends its earlier playback.
  if (!source.clip)
    return;
  Voice voice{.id = ++nextId_,
              .kind = kind,
              .source = &source,
              .clip = source.clip,
              .volumeScale = volumeScale,
              .loop = true};
  // The sound service's loops make their source loop; it can be switched off later.
  if (kind != VoiceKind::Source)
    source.loop = true;
  voice.loop = source.loop;
  if (fadeSeconds > 0) {
    voice.fade = 0;
    StartFade(voice, 1, fadeSeconds, false);
  }
  Refresh(voice);
  voices_.push_back(std::move(voice));
}

// May erase the voice at `index` and shift those behind it; callers must return or walk backwards.
void SoundPlayer::Release(std::size_t index, float fadeSeconds) {
  Voice& voice = voices_[index];
  if (fadeSeconds <= 0 || voice.fade <= 0) {
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  // Saving the volume and dropping the pointer lets the source be destroyed, or start something
  // new, without cutting off the fade. From here on, lookups by source no longer find this voice.
  if (voice.source != nullptr) {
    voice.sourceVolume = voice.source->mute ? 0 : voice.source->volume;
    voice.source = nullptr;
  }
  // Fade from where it is, at the rate that takes full volume to silence in `fadeSeconds`.
  StartFade(voice, 0, fadeSeconds, true);
}

// Removes nothing, so the same clip can overlap itself. The voice stays tied to the source and
// follows its volume, mute and pitch.
void SoundPlayer::PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale) {
  if (!clip)
    return;
  Voice voice{.id = ++nextId_,
              .kind = VoiceKind::OneShot,
              .source = &source,
              .clip = std::move(clip),
              .volumeScale = volumeScale};
  Refresh(voice);
  voices_.push_back(std::move(voice));
}

void SoundPlayer::PlayLoopingSound(AudioSource& source, float volumeScale, float fadeSeconds) {
  StartSourceVoice(source, VoiceKind::LoopingSound, volumeScale, fadeSeconds);
}

// Stopping at the first match is enough for loops and music, as StartSourceVoice leaves one such
// voice per source.
void SoundPlayer::ReleaseVoice(const AudioSource& source, VoiceKind kind, float fadeSeconds) {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].source == &source && voices_[i].kind == kind) {
      Release(i, fadeSeconds);
      return;
    }
  }
}

void SoundPlayer::StopLoopingSound(AudioSource& source, float fadeSeconds) {
  ReleaseVoice(source, VoiceKind::LoopingSound, fadeSeconds);
}

void SoundPlayer::PlayLoopingMusic(AudioSource& source, float volumeScale, float fadeSeconds,
                                   bool persist) {
  // Backwards, because Release may erase the voice at i. Music already fading out is left to
  // finish.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Voice& other = voices_[i];
    if (other.kind == VoiceKind::Music && other.source != &source && !other.stopAtFadeEnd) {
      Release(i, fadeSeconds);
    }
  }
  StartSourceVoice(source, VoiceKind::Music, volumeScale, fadeSeconds);
  // Null when the source has no clip, since then no voice was started.
  if (Voice* music = FindVoice(source, VoiceKind::Music))
    music->persist = persist;
}

void SoundPlayer::StopLoopingMusic(AudioSource& source, float fadeSeconds) {
  ReleaseVoice(source, VoiceKind::Music, fadeSeconds);
}

// Matches the clip's own name, whichever source played it.
void SoundPlayer::StopOneShots(std::string_view clipName) {
  std::erase_if(voices_, [&](const Voice& v) {
    return v.kind == VoiceKind::OneShot && v.clip->name == clipName;
  });
}

void SoundPlayer::StopAllLoopingSounds() {
  std::erase_if(voices_, [](const Voice& v) { return v.kind == VoiceKind::LoopingSound; });
}
void SoundPlayer::StopAllOneShots() {
  std::erase_if(voices_, [](const Voice& v) { return v.kind == VoiceKind::OneShot; });
}
void SoundPlayer::StopAllSounds() {
  std::erase_if(voices_, [](const Voice& v) {
    return v.kind == VoiceKind::LoopingSound || v.kind == VoiceKind::OneShot;
  });
}
void SoundPlayer::StopAllMusic() {
  std::erase_if(voices_, [](const Voice& v) { return v.kind == VoiceKind::Music; });
}
// Voices of kind Source are not covered and keep playing.
void SoundPlayer::StopAll() {
  StopAllSounds();
  StopAllMusic();
}

// Leaves each voice's own paused flag alone, so ResumeAll does not wake a source that was paused
// by itself.
void SoundPlayer::PauseAll() {
  paused_ = true;
}
void SoundPlayer::ResumeAll() {
  paused_ = false;
}

void SoundPlayer::SetSoundVolume(float volume) {
  soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // Refreshed here because Advance does nothing while playback is paused.
  for (auto& voice : voices_)
    Refresh(voice);
}
void SoundPlayer::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& voice : voices_)
    Refresh(voice);
}
void SoundPlayer::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& voice : voices_)
    Refresh(voice);
}

// During a crossfade two music voices exist and the one further faded in wins; on a tie, the
// earlier in the list. With equal fade times from full volume, the new music takes over just past
// the middle.
const Voice* SoundPlayer::CurrentMusic() const {
  const Voice* best = nullptr;
  for (const auto& voice : voices_) {
    if (voice.kind == VoiceKind::Music && (best == nullptr || voice.fade > best->fade)) {
      best = &voice;
    }
  }
  return best;
}

// Includes voices that are fading out, and ignores the global pauses.
int SoundPlayer::CountPlaying(std::string_view clipName) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.clip->name == clipName && !v.paused;
  }));
}

// Ends one-shots as well, at once and without a fade.
void SoundPlayer::StopSource(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void SoundPlayer::SetSourcePaused(const AudioSource& source, bool paused) {
  for (auto& voice : voices_) {
    if (voice.source == &source)
      voice.paused = paused;
  }
}

void SoundPlayer::Advance(float dt) {
  if (paused_ || outputPaused_ || dt <= 0)
    return;
  for (auto& voice : voices_) {
    if (voice.paused)
      continue;
    const float pitch = voice.source != nullptr ? voice.source->pitch : 1.0f;
    // A negative pitch still moves forwards, at its absolute speed; a pitch of 0 holds the
    // position.
    voice.time += static_cast<double>(dt) * std::fabs(pitch);
    if (voice.fadeRate > 0) {
      // A 2 second fade with dt 0.5 has rate 0.5 and step 0.25. min and max stop at the target
      // itself, so the equality test below is exact.
      const float step = voice.fadeRate * dt;
      voice.fade = voice.fade < voice.fadeTarget ? std::min(voice.fade + step, voice.fadeTarget)
                                                 : std::max(voice.fade - step, voice.fadeTarget);
      if (voice.fade == voice.fadeTarget)
        voice.fadeRate = 0;
    }
    // Read again at each advance, so switching off the source's loop lets the clip play to its end
    // and stop.
    if (voice.source != nullptr && voice.kind != VoiceKind::OneShot)
      voice.loop = voice.source->loop;
    const double length = voice.clip->length;
    // The remainder keeps the overshoot: 3.25 in a 3 s clip continues at 0.25. A zero length would
    // make fmod return NaN.
    if (voice.loop && length > 0)
      voice.time = std::fmod(voice.time, length);
  }
  // Removal waits until the loop above is done, since erasing inside it would upset the iteration.
  std::erase_if(voices_, [](const Voice& v) {
    const bool faded = v.stopAtFadeEnd && v.fadeRate == 0;
    const bool ended = !v.loop && v.time >= v.clip->length;
    return faded || ended;
  });
  // Picks up the new fades and any change to a source's volume or mute since the last update.
  for (auto& voice : voices_)
    Refresh(voice);
}

}  // namespace zorrel::audio
