/*
 * Plays one-shot sounds and looping music through reusable sources and keeps the master volume and
 * vibration switch. Init registers one controller in the host's shared state, copies the settings
 * there and builds the first sources; the static playback calls find that controller through
 * Controller() and play nothing without one. A play call takes an idle source, resets it, starts
 * it and notes it in an active list, which the stop and release calls use to silence it. Custom
 * sources sit in a separate pool and are lent out until released. Volume and vibration changes
 * reach the shared state and PrefsSettings before any subscriber.
 */
#include "core/template/audio/AudioController.h"

#include <algorithm>

#include "core/tween/AudioTweenCases.h"
#include "core/tween/Tween.h"
#include "platform/assets/Addressables.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Vibrator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Random.h"
#include "platform/serial/Json.h"

namespace zorrel::core {

namespace {

// What the controller shares for the run; forgotten when the controller goes.
struct AudioControllerState {
  // Null until an Init succeeds, and null again once the registered controller is destroyed; the
  // static calls test it to learn whether there is anything to play through.
  AudioController* audioController = nullptr;
  bool vibrationState = false;
  float volume = 1;
  // Init strips null entries from this list, so a random pick cannot land on an empty slot.
  std::vector<audio::AudioClipPtr> musicAudioClips;
  core::Sounds sounds;
  core::Music music;
  core::Vibrations vibrations;
  Event<float> volumeChanged;
  Event<bool> vibrationChanged;
  // Tested with IsAlive, so a listener destroyed elsewhere is replaced by the next
  // CreateAudioListener call.
  engine::Ref<audio::AudioListener> audioListener;
};

AudioControllerState& State() {
  return engine::Host::Current().Get<AudioControllerState>();
}

// Returns null when the host or its state is missing, so a tween callback that fires late can ask
// for the controller and simply give up.
AudioController* Controller() {
  engine::Host* host = engine::Host::TryCurrent();
  if (host == nullptr)
    return nullptr;
  AudioControllerState* state = host->TryGet<AudioControllerState>();
  return state == nullptr ? nullptr : state->audioController;
}

// A source given back: stopped and holding no clip.
void Silence(audio::AudioSource& source) {
  source.Stop();
  source.clip = nullptr;
}

void LogMissingClip(const audio::AudioClipPtr& clip) {
  if (clip == nullptr)
    engine::Debug::LogError("[AudioController]: Audio clip is null");
}

}  // namespace

void RegisterClipJson() {
  // The initializer of a function-local static runs once, so repeated calls, such as one from each
  // ValueTraits Make, add the converter a single time.
  static const bool registered = [] {
    serial::AddConverter<audio::AudioClipPtr>(
        [](const audio::AudioClipPtr& clip, serial::WriteContext&) {
          // A clip is written as its name, not its data; reading it back depends on that name
          // being a key known to the library or the catalogue.
          return clip ? serial::Json(clip->name) : serial::Json(nullptr);
        },
        [](const serial::Json& json, audio::AudioClipPtr& clip, serial::ReadContext& context) {
          // Null is a valid empty slot, unlike an unknown key, which is reported as a failure
          // below.
          if (json.is_null()) {
            clip = nullptr;
            return;
          }
          if (!json.is_string())
            context.Fail("a clip is named by its key, or null");
          const std::string key = json.get<std::string>();
          // Clips added by code first, then the asset catalogue's.
          clip = audio::AudioClipLibrary::Current().Find(key);
          if (clip == nullptr) {
            // An empty std::any means the catalogue has nothing under the key; a value of another
            // type would make any_cast throw std::bad_any_cast.
            std::any found = assets::Addressables::Current().ResolveForDocument(
                key, typeid(audio::AudioClipPtr));
            if (found.has_value())
              clip = std::any_cast<audio::AudioClipPtr>(std::move(found));
          }
          if (clip == nullptr)
            context.Fail("no audio clip '" + key + "'");
        });
    return true;
  }();
  (void)registered;
}

AudioCase::AudioCase(audio::AudioSource* source, AudioType type) : source(source), type(type) {}

// Kills the end watch but leaves the source playing. A caller who wants the OnComplete callback
// must therefore keep the case alive until the clip has ended.
AudioCase::~AudioCase() {
  if (endWatch_)
    endWatch_->Kill();
}

void AudioCase::Play() {
  if (audio::AudioSource* found = source.Get())
    found->Play();
}

void AudioCase::OnComplete(AudioCallback callback) {
  onAudioEnded = std::move(callback);
  // A second call replaces the first watch, so one case never has two end callbacks pending.
  if (endWatch_)
    endWatch_->Kill();
  audio::AudioSource* found = source.Get();
  // The length is read now, so the clip must already be set on the source. With no source or no
  // clip the delay is 0; with a clip of length 2.5 it is 2.5.
  const float length = found != nullptr && found->clip ? found->clip->length : 0;
  // The watch holds its own copy of the callback; dropping the case kills the watch.
  endWatch_ = Tween::DelayedCall(length, [ended = onAudioEnded] {
    if (ended)
      ended();
  });
}

void AudioCase::Stop() {
  if (audio::AudioSource* found = source.Get())
    found->Stop();
  // The watch counts time, not playback, so it has to be killed here or the callback would still
  // run for a clip that was cut short.
  if (endWatch_) {
    endWatch_->Kill();
    endWatch_.reset();
  }
}

// Moves the volume towards `value`; unless `stop` is set, the source keeps playing at that volume
// afterwards.
void AudioCase::FadeOut(float value, float time, bool stop) {
  audio::AudioSource* found = source.Get();
  if (found == nullptr)
    return;
  auto fade = TweenExtensions::DOVolume(*found, value, time);
  if (stop) {
    // The fade can outlast the source, so the callback holds a Ref and looks it up again instead
    // of keeping the raw pointer.
    engine::Ref<audio::AudioSource> ref = found;
    fade->OnComplete([ref] {
      if (audio::AudioSource* alive = ref.Get())
        alive->Stop();
    });
  }
}

// Changes the volume only; playback has to be started separately with Play.
void AudioCase::FadeIn(float value, float time) {
  if (audio::AudioSource* found = source.Get())
    TweenExtensions::DOVolume(*found, value, time);
}

// Clears the shared state only if this instance is the registered one, so dropping a controller
// that Init turned away leaves the active one untouched. Volume, the vibration flag and the copied
// clip slots keep their values, while subscribers are removed. TryCurrent covers a host that is
// already gone.
AudioController::~AudioController() {
  if (engine::Host* host = engine::Host::TryCurrent()) {
    if (auto* state = host->TryGet<AudioControllerState>();
        state && state->audioController == this) {
      state->audioController = nullptr;
      state->musicAudioClips.clear();
      state->volumeChanged.Clear();
      state->vibrationChanged.Clear();
    }
  }
}

AudioController* AudioController::Instance() {
  return Controller();
}

void AudioController::Init(const AudioSettings* settings, engine::GameObject& target) {
  AudioControllerState& state = State();
  // The first controller wins; a later one returns here without a target or sources of its own.
  if (state.audioController != nullptr) {
    engine::Debug::Log("[Audio Controller]: Module already exists!");
    return;
  }
  // Checked before anything is registered, so after this failure another Init with real settings
  // can still succeed.
  if (settings == nullptr) {
    engine::Debug::LogError(
        "[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on "
        "Audio Controller script.");
    return;
  }
  state.audioController = this;
  state.musicAudioClips = settings->music.Clips();
  // An unassigned slot arrives as null and would otherwise count as a track that PlayRandomMusic
  // could draw.
  std::erase(state.musicAudioClips, nullptr);
  state.sounds = settings->sounds;
  state.music = settings->music;
  state.vibrations = settings->vibrations;
  // Must be set before the loop below, because CreateSource adds its components to this object.
  target_ = target;
  // Both values are copied once, so PrefsSettings::Load has to run before Init; a later Load would
  // not refresh these copies.
  state.vibrationState = PrefsSettings::GetSettings<bool>(PrefsSettings::Key::Vibration);
  state.volume = PrefsSettings::GetSettings<float>(PrefsSettings::Key::Volume);
  for (int i = 0; i < AUDIO_SOURCES_AMOUNT; ++i)
    CreateSource();
}

// Adds a source to the target object and to the shared pool. Nothing takes it out of that pool
// again, so its size is the highest number of sources needed at once, and at least
// AUDIO_SOURCES_AMOUNT after Init.
audio::AudioSource& AudioController::CreateSource() {
  audio::AudioSource& source = target_->AddComponent<audio::AudioSource>();
  SetSourceDefaultSettings(source);
  audioSources.push_back(source);
  return source;
}

void AudioController::CreateAudioListener() {
  AudioControllerState& state = State();
  if (state.audioListener.IsAlive())
    return;
  engine::GameObject& object = engine::GameObject::Create("[AUDIO LISTENER]");
  // The listener is kept across scene loads, which is why one per run is enough.
  engine::Object::DontDestroyOnLoad(&object);
  state.audioListener = object.AddComponent<audio::AudioListener>();
}

audio::AudioListener* AudioController::AudioListener() {
  return State().audioListener.Get();
}

// Returns the first live source that is not playing and grows the pool when there is none: with
// four sources all busy, the next request creates a fifth. The result is not reserved, so the
// caller should start it before asking for another.
audio::AudioSource& AudioController::GetAudioSource() {
  for (const auto& ref : audioSources) {
    audio::AudioSource* source = ref.Get();
    if (source != nullptr && !source->isPlaying())
      return *source;
  }
  return CreateSource();
}

// Resets the fields that an earlier use may have changed, so a reused source carries over no clip,
// pitch or faded volume. Music loops and sounds do not.
void AudioController::SetSourceDefaultSettings(audio::AudioSource& source, AudioType type) {
  source.loop = type == AudioType::Music;
  source.clip = nullptr;
  source.volume = PrefsSettings::GetSettings<float>(PrefsSettings::Key::Volume);
  source.pitch = 1;
  source.spatialBlend = 0;
  source.mute = false;
  source.playOnAwake = false;
}

void AudioController::Play(audio::AudioSource& source, const audio::AudioClipPtr& clip,
                           float volumePercentage, float pitch, AudioType type) {
  LogMissingClip(clip);
  // The reset must come first: it clears the clip and pitch and sets the volume to the master
  // value, which is then scaled. A master of 0.8 with a percentage of 0.5 plays at 0.4.
  SetSourceDefaultSettings(source, type);
  source.clip = clip;
  source.volume *= volumePercentage;
  source.pitch = pitch;
  source.Play();
  auto& active = type == AudioType::Music ? activeMusic : activeSounds;
  // A reused source may still be listed from an earlier play, since a clip that ends by itself is
  // not removed; the check keeps one entry per source.
  if (std::find(active.begin(), active.end(), engine::Ref<audio::AudioSource>(source)) ==
      active.end())
    active.push_back(source);
}

void AudioController::PlaySound(const audio::AudioClipPtr& clip, float volumePercentage,
                                float pitch) {
  AudioController* self = Controller();
  if (self == nullptr)
    return;
  self->Play(self->GetAudioSource(), clip, volumePercentage, pitch, AudioType::Sound);
}

// Same as PlaySound, but hands back a case for stopping, fading or watching the sound. The result
// is null when no controller is registered.
std::shared_ptr<AudioCase> AudioController::PlaySmartSound(const audio::AudioClipPtr& clip,
                                                           float volumePercentage, float pitch) {
  AudioController* self = Controller();
  if (self == nullptr)
    return nullptr;
  audio::AudioSource& source = self->GetAudioSource();
  self->Play(source, clip, volumePercentage, pitch, AudioType::Sound);
  return std::make_shared<AudioCase>(&source, AudioType::Sound);
}

// Starts the track on an idle source and does not stop music that is already playing; StopMusic or
// ReleaseMusic does that.
void AudioController::PlayMusic(const audio::AudioClipPtr& clip, float volumePercentage) {
  AudioController* self = Controller();
  if (self == nullptr)
    return;
  self->Play(self->GetAudioSource(), clip, volumePercentage, 1, AudioType::Music);
}

std::shared_ptr<AudioCase> AudioController::PlaySmartMusic(const audio::AudioClipPtr& clip,
                                                           float volumePercentage, float pitch) {
  AudioController* self = Controller();
  if (self == nullptr)
    return nullptr;
  audio::AudioSource& source = self->GetAudioSource();
  self->Play(source, clip, volumePercentage, pitch, AudioType::Music);
  return std::make_shared<AudioCase>(&source, AudioType::Music);
}

void AudioController::PlayRandomMusic() {
  const auto& clips = State().musicAudioClips;
  if (clips.empty())
    return;
  // The drawn number is used directly as an index, so this relies on Range leaving out its upper
  // bound: with three clips the valid results are 0, 1 and 2.
  const int index = engine::Host::Current().random().Range(0, static_cast<int>(clips.size()));
  PlayMusic(clips[static_cast<std::size_t>(index)]);
}

// Silences one source and drops it from its active list, at once or after a fade. The callers
// check that a controller exists, because `self` is used here without a test.
void AudioController::Forget(AudioType type, audio::AudioSource& source, float fadeTime) {
  const engine::Ref<audio::AudioSource> ref(source);
  // With a fade this runs later, when the source or the controller may be gone, so it captures a
  // Ref and asks for the controller again.
  auto stop = [ref, type] {
    if (audio::AudioSource* alive = ref.Get())
      Silence(*alive);
    if (AudioController* self = Controller())
      std::erase(type == AudioType::Music ? self->activeMusic : self->activeSounds, ref);
  };
  AudioController* self = Controller();
  const auto& list = type == AudioType::Music ? self->activeMusic : self->activeSounds;
  // A source that is not active under this type is left alone, so StopSound cannot cut a source
  // listed only as music.
  if (std::find(list.begin(), list.end(), ref) == list.end())
    return;
  if (fadeTime > 0) {
    TweenExtensions::DOVolume(source, 0.0f, fadeTime)->OnComplete(stop);
  } else {
    stop();
  }
}

void AudioController::StopSound(audio::AudioSource& source, float fadeTime) {
  if (Controller() != nullptr)
    Forget(AudioType::Sound, source, fadeTime);
}

void AudioController::StopMusic(audio::AudioSource& source, float fadeTime) {
  if (Controller() != nullptr)
    Forget(AudioType::Music, source, fadeTime);
}

namespace {
// Empties an active list after silencing its live sources. They remain in audioSources, where
// GetAudioSource finds them idle and can hand them out again.
void ReleaseAll(std::vector<engine::Ref<audio::AudioSource>>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (audio::AudioSource* source = it->Get())
      Silence(*source);
  }
  list.clear();
}
}  // namespace

void AudioController::ReleaseMusic() {
  if (AudioController* self = Controller())
    ReleaseAll(self->activeMusic);
}

void AudioController::ReleaseSounds() {
  if (AudioController* self = Controller())
    ReleaseAll(self->activeSounds);
}

// Takes back the custom sources whose cases allow it; cases with autoRelease off stay reserved
// until ReleaseCustomSource is called for them.
void AudioController::ReleaseCustomStreams() {
  AudioController* self = Controller();
  if (self == nullptr)
    return;
  auto& cases = self->activeCustomSourcesCases;
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) {
    if (!(*it)->autoRelease)
      continue;
    // A destroyed source is not returned to the pool, but its case is still dropped by the erase
    // below.
    if (audio::AudioSource* source = (*it)->Source()) {
      Silence(*source);
      self->customSources.push_back(*source);
    }
  }
  // Erased in a separate pass, so the reverse iterators above stay valid while the loop runs.
  std::erase_if(cases, [](const auto& audioCase) { return audioCase->autoRelease; });
}

void AudioController::ReleaseStreams() {
  ReleaseMusic();
  ReleaseSounds();
  ReleaseCustomStreams();
}

// Lends out a source with no clip, which the caller fills and plays. It is kept out of
// audioSources, so GetAudioSource cannot give it to someone else while it is idle.
std::shared_ptr<AudioCaseCustom> AudioController::GetCustomSource(bool autoRelease,
                                                                  AudioType type) {
  AudioController* self = Controller();
  if (self == nullptr)
    return nullptr;
  audio::AudioSource* source = nullptr;
  // Takes the most recently returned source first and discards entries whose source has been
  // destroyed, until a live one turns up or the pool is empty.
  while (!self->customSources.empty() && source == nullptr) {
    source = self->customSources.back().Get();
    self->customSources.pop_back();
  }
  if (source == nullptr)
    source = &self->target_->AddComponent<audio::AudioSource>();
  SetSourceDefaultSettings(*source, type);
  auto audioCase = std::make_shared<AudioCaseCustom>(source, type, autoRelease);
  self->activeCustomSourcesCases.push_back(audioCase);
  return audioCase;
}

void AudioController::ReleaseCustomSource(const std::shared_ptr<AudioCaseCustom>& audioCase,
                                          float fadeTime) {
  AudioController* self = Controller();
  if (self == nullptr || audioCase == nullptr)
    return;
  // Holds the case by shared_ptr, so it survives a fade even if the caller lets go of it at once.
  auto release = [audioCase] {
    AudioController* alive = Controller();
    if (alive == nullptr)
      return;
    audio::AudioSource* source = audioCase->Source();
    if (source != nullptr)
      Silence(*source);
    auto& cases = alive->activeCustomSourcesCases;
    const auto it = std::find(cases.begin(), cases.end(), audioCase);
    // A case that is no longer listed was already released; returning here keeps its source from
    // entering the pool twice.
    if (it == cases.end())
      return;
    cases.erase(it);
    if (source != nullptr)
      alive->customSources.push_back(*source);
  };
  audio::AudioSource* source = audioCase->Source();
  // Without a live source there is nothing to fade, so the case is removed immediately.
  if (fadeTime > 0 && source != nullptr) {
    TweenExtensions::DOVolume(*source, 0.0f, fadeTime)->OnComplete(release);
  } else {
    release();
  }
}

// Stores and saves the volume, applies it to the live sources and then notifies. It also works
// with no controller, in which case just the source updates are skipped.
void AudioController::SetVolume(float volume) {
  AudioControllerState& state = State();
  state.volume = volume;
  PrefsSettings::SetSettings(PrefsSettings::Key::Volume, volume);
  if (AudioController* self = Controller()) {
    for (auto* list : {&self->audioSources, &self->activeMusic, &self->customSources}) {
      for (const auto& ref : *list) {
        if (audio::AudioSource* source = ref.Get())
          source->volume = volume;
      }
    }
    for (const auto& audioCase : self->activeCustomSourcesCases) {
      if (audio::AudioSource* source = audioCase->Source())
        source->volume = volume;
    }
  }
  // Invoked last, so a subscriber that calls GetVolume or looks at the sources sees the new value.
  // It fires on every call, even when the volume is unchanged.
  state.volumeChanged.Invoke(volume);
}

float AudioController::GetVolume() {
  return State().volume;
}

void AudioController::SetVibrationState(bool vibrationState) {
  AudioControllerState& state = State();
  state.vibrationState = vibrationState;
  PrefsSettings::SetSettings(PrefsSettings::Key::Vibration, vibrationState);
  // The flag is stored and saved before subscribers run, so IsVibrationEnabled already agrees with
  // the value they receive.
  state.vibrationChanged.Invoke(vibrationState);
}

bool AudioController::IsVibrationEnabled() {
  return State().vibrationState;
}

// Subscribers get later changes, not the current value, and are dropped when the registered
// controller is destroyed.
Subscription AudioController::OnVolumeChanged(std::function<void(float)> call) {
  return State().volumeChanged.Subscribe(std::move(call));
}
Subscription AudioController::OnVibrationChanged(std::function<void(bool)> call) {
  return State().vibrationChanged.Subscribe(std::move(call));
}

const core::Sounds& AudioController::Sounds() {
  return State().sounds;
}
const core::Music& AudioController::Music() {
  return State().music;
}
const core::Vibrations& AudioController::Vibrations() {
  return State().vibrations;
}
// Refers to the shared list itself, which empties when the registered controller is destroyed;
// copy it to keep the clips longer.
const std::vector<audio::AudioClipPtr>& AudioController::MusicAudioClips() {
  return State().musicAudioClips;
}

// Lists the live sources of the shared pool; custom sources are not included.
std::vector<audio::AudioSource*> AudioController::AudioSources() const {
  std::vector<audio::AudioSource*> out;
  for (const auto& ref : audioSources) {
    if (audio::AudioSource* source = ref.Get())
      out.push_back(source);
  }
  return out;
}

DevicePlatform& DevicePlatform::Current() {
  return engine::Host::Current().Get<DevicePlatform>();
}

namespace {
constexpr std::int64_t kDefaultVibrationMilliseconds = 100;
// Tests for a host first, so without one the answer is false and DevicePlatform is not looked up.
bool OnPhone() {
  engine::Host* host = engine::Host::TryCurrent();
  return host != nullptr && DevicePlatform::Current().isPhone;
}
}  // namespace

// A configured length of 0 or less falls back to the default: 0 gives 100, while 30 stays 30.
void Vibration::Vibrate() {
  const int configured = State().vibrations.shortVibration;
  Vibrate(configured > 0 ? configured : kDefaultVibrationMilliseconds);
}

void Vibration::Vibrate(std::int64_t milliseconds) {
  if (OnPhone())
    audio::Vibrator::Current().Vibrate(milliseconds);
}

void Vibration::Vibrate(std::vector<std::int64_t> pattern, int repeat) {
  if (OnPhone())
    audio::Vibrator::Current().Vibrate(std::move(pattern), repeat);
}

bool Vibration::HasVibrator() {
  // Short-circuits, so off a phone the vibrator is not even queried.
  return OnPhone() && audio::Vibrator::Current().HasVibrator();
}

void Vibration::Cancel() {
  if (OnPhone())
    audio::Vibrator::Current().Cancel();
}

}  // namespace zorrel::core
