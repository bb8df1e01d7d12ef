/*
 * Plays sounds and one piece of music on audio sources borrowed from the object pool. A request
 * loads its clip, spawns a source and hands both to the sound player; a one-shot's source goes
 * back once the clip's length has passed, while looping sounds and music keep theirs until
 * stopped. Loads suspend, so state may have changed by the time a request continues, and the
 * lifetime token tells it whether the manager is gone. The volume settings are followed from the
 * first data-ready signal until Dispose.
 */
#include "core/sound/AudioManager.h"

#include <stdexcept>

#include "core/assets/IGameAssets.h"
#include "core/logging/ILogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/records/MasterDataReadySignal.h"
#include "core/sound/SoundSetting.h"
#include "platform/async/Waits.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"

namespace zorrel::core {

namespace {
AudioManager* instance = nullptr;
}

AudioManager::AudioManager(di::SignalBus& signalBus, SoundSetting& soundSetting,
                           IGameAssets& gameAssets, ObjectPoolManager& objectPoolManager,
                           ILogService& logService)
    : signalBus(signalBus),
      soundSetting(soundSetting),
      gameAssets(gameAssets),
      objectPoolManager(objectPoolManager),
      logService(logService) {
  instance = this;
}

AudioManager::~AudioManager() {
  // Requests hold copies of this lifetime's token, through which they learn after a wait that the
  // manager is gone.
  lifetime.Cancel();
  // A manager made later has already taken the pointer over; clearing it then would hide the live
  // one.
  if (instance == this)
    instance = nullptr;
}

AudioManager* AudioManager::Instance() {
  return instance;
}

audio::SoundPlayer& AudioManager::Player() {
  return audio::SoundPlayer::Current();
}

async::Task<audio::AudioClipPtr> AudioManager::LoadClip(std::string name) {
  auto clip = co_await gameAssets.LoadAssetAsync<audio::AudioClip>(name).Task();
  if (clip == nullptr)
    throw std::runtime_error("[AudioManager] No audio clip under the key " + name);
  co_return clip;
}

async::Task<audio::AudioSource*> AudioManager::GetAudioSource() {
  engine::GameObject* object = co_await objectPoolManager.Spawn(AudioSourceKey);
  auto* source = object != nullptr ? object->GetComponent<audio::AudioSource>() : nullptr;
  if (source == nullptr)
    throw std::runtime_error(std::string("[AudioManager] The template ") + AudioSourceKey +
                             " has no audio source");
  // A recycled source may still carry the clip and volume of its last use.
  source->clip = nullptr;
  source->volume = 1;
  co_return source;
}

void AudioManager::RecycleSource(audio::AudioSource& source) {
  objectPoolManager.Recycle(&source.gameObject());
}

void AudioManager::PlaySound(const std::string& name, audio::AudioSource& sender) {
  PlaySenderAsync(name, sender).Forget();
}

// The sender is held by a reference that notices its death: if it dies during the load, the clip
// is dropped without playing. The name is a copy, since the caller's string may be gone by then.
async::Task<> AudioManager::PlaySenderAsync(std::string name,
                                            engine::Ref<audio::AudioSource> sender) {
  audio::AudioClipPtr clip = co_await LoadClip(name);
  if (audio::AudioSource* source = sender.Get())
    Player().PlayOneShot(*source, std::move(clip), 1);
}

void AudioManager::PlaySound(const std::string& name, bool isLoop, float volumeScale,
                             float fadeSeconds, bool /*isAverage*/) {
  PlaySoundAsync(name, isLoop, volumeScale, fadeSeconds).Forget();
}

async::Task<> AudioManager::PlaySoundAsync(std::string name, bool isLoop, float volumeScale,
                                           float fadeSeconds) {
  // The token is copied into the coroutine before the first wait, so it can be checked without
  // reading the manager, which may be destroyed by then.
  CancellationToken alive = lifetime.Token();
  audio::AudioClipPtr clip = co_await LoadClip(name);
  audio::AudioSource* source = co_await GetAudioSource();
  if (alive.IsCancelled())
    co_return;
  if (isLoop) {
    auto looping = loopingSoundNameToSources.find(name);
    // Checked only after the waits, because two requests for one name can load side by side: the
    // first to get here registers its source, the second finds it and gives its own back. An entry
    // whose source has died does not count and is overwritten below.
    if (looping != loopingSoundNameToSources.end() && looping->second.Get() != nullptr) {
      logService.Warning("You already played  looping - " + name +
                         "!!!!, do you want to play it again?");
      RecycleSource(*source);
      co_return;
    }
    source->clip = std::move(clip);
    Player().PlayLoopingSound(*source, volumeScale, fadeSeconds);
    loopingSoundNameToSources[name] = source;
    co_return;
  }
  // Read now, since the clip is moved away on the next line.
  const float length = clip->length;
  Player().PlayOneShot(*source, std::move(clip), volumeScale);
  // A plain pointer could outlive its object during the wait. For a clip of 2.5 seconds the source
  // is looked at again after 2.5 seconds of game time, also when StopSound silenced it earlier.
  engine::Ref<audio::AudioSource> held(source);
  co_await async::Delay(length, async::DelayType::DeltaTime, alive);
  // The pool may have taken the source back (or dropped it) meanwhile.
  if (audio::AudioSource* still = held.Get(); still != nullptr && still->gameObject().activeSelf())
    RecycleSource(*still);
}

void AudioManager::StopSound(const std::string& name) {
  // One-shots only need silencing here, as PlaySoundAsync returns their sources itself; nothing
  // waits on a looping sound, so its source is returned below.
  Player().StopOneShots(name);
  auto looping = loopingSoundNameToSources.find(name);
  if (looping == loopingSoundNameToSources.end())
    return;
  engine::Ref<audio::AudioSource> held = looping->second;
  loopingSoundNameToSources.erase(looping);
  if (audio::AudioSource* source = held.Get()) {
    Player().StopLoopingSound(*source);
    RecycleSource(*source);
  }
}

void AudioManager::StopAllSound() {
  Player().StopAllLoopingSounds();
  Player().StopAllSounds();
  Player().StopAllOneShots();
  // The map is emptied before any source is recycled, and clear() is needed because a moved-from
  // map has unspecified contents.
  auto looping = std::move(loopingSoundNameToSources);
  loopingSoundNameToSources.clear();
  for (auto& [name, held] : looping) {
    if (audio::AudioSource* source = held.Get())
      RecycleSource(*source);
  }
}

void AudioManager::StopAll() {
  StopAllSound();
  StopAllPlayList();
}

audio::AudioSource* AudioManager::MusicAudioSource() const {
  return musicAudioSource.Get();
}

std::vector<std::string> AudioManager::LoopingSoundNames() const {
  std::vector<std::string> names;
  for (const auto& [name, held] : loopingSoundNameToSources)
    names.push_back(name);
  return names;
}

void AudioManager::PlayPlayList(const std::string& musicName, float volumeScale, float fadeSeconds,
                                bool persist) {
  // The old music stops at once rather than when the new clip is ready.
  StopPlayList();
  PlayMusicAsync(musicName, nullptr, volumeScale, fadeSeconds, persist).Forget();
}

void AudioManager::PlayPlayList(audio::AudioClipPtr audioClip, float volumeScale, float fadeSeconds,
                                bool persist) {
  StopPlayList();
  PlayMusicAsync("", std::move(audioClip), volumeScale, fadeSeconds, persist).Forget();
}

async::Task<> AudioManager::PlayMusicAsync(std::string musicName, audio::AudioClipPtr clip,
                                           float volumeScale, float fadeSeconds, bool persist) {
  CancellationToken alive = lifetime.Token();
  if (clip == nullptr)
    clip = co_await LoadClip(musicName);
  audio::AudioSource* source = co_await GetAudioSource();
  if (alive.IsCancelled())
    co_return;
  // A later request may have started its music while this one was loading: the newest request
  // wins, and no earlier music is left playing without a source the service knows.
  StopPlayList();
  musicAudioSource = source;
  source->clip = std::move(clip);
  Player().PlayLoopingMusic(*source, volumeScale, fadeSeconds, persist);
}

void AudioManager::StopPlayList() {
  audio::AudioSource* source = musicAudioSource.Get();
  // Forgotten first, so a repeated call, or one whose source has died, ends at the null check.
  musicAudioSource = nullptr;
  if (source == nullptr)
    return;
  Player().StopLoopingMusic(*source);
  // Dropped so that the idle copy in the pool does not hold on to the clip.
  source->clip = nullptr;
  RecycleSource(*source);
}

void AudioManager::SetPlayListTime(float time) {
  if (audio::AudioSource* source = musicAudioSource.Get())
    source->SetTime(time);
}

float AudioManager::GetPlayListTime() {
  audio::AudioSource* source = musicAudioSource.Get();
  // No play position is negative, so -1 lets callers tell "no music" from music at its start,
  // which gives 0.
  return source != nullptr ? source->time() : -1.0f;
}

void AudioManager::SetPlayListPitch(float pitch) {
  if (audio::AudioSource* source = musicAudioSource.Get())
    source->pitch = pitch;
}

void AudioManager::SetPlayListLoop(bool isLoop) {
  audio::AudioSource* source = musicAudioSource.Get();
  if (source == nullptr)
    return;
  source->loop = isLoop;
  // A source that is already playing has a voice with a loop flag of its own, so both are set for
  // the change to reach the music now playing.
  if (audio::Voice* voice = Player().SourceVoice(*source))
    voice->loop = isLoop;
}

void AudioManager::PausePlayList() {
  if (audio::AudioSource* source = musicAudioSource.Get())
    source->Pause();
}

void AudioManager::ResumePlayList() {
  if (audio::AudioSource* source = musicAudioSource.Get())
    source->UnPause();
}

bool AudioManager::IsPlayingPlayList() {
  audio::AudioSource* source = musicAudioSource.Get();
  return source != nullptr && source->isPlaying();
}

void AudioManager::StopAllPlayList() {
  StopPlayList();
}

void AudioManager::PauseEverything() {
  Player().PauseAll();
  audio::AudioListener::SetPause(true);
}

// Undoes PauseEverything in the opposite order: the listener is released before the player
// resumes.
void AudioManager::ResumeEverything() {
  audio::AudioListener::SetPause(false);
  Player().ResumeAll();
}

void AudioManager::Initialize() {
  // The volumes are left alone until the signal, because the saved settings are still being loaded
  // before it fires.
  dataReadySubscription =
      signalBus.Subscribe<MasterDataReadySignal>([this] { OnMasterDataReady(); });
}

void AudioManager::OnMasterDataReady() {
  // The settings are followed from the first time the data is ready; later fires change nothing.
  // Subscribing applies the saved volumes at once.
  if (!compositeDisposable.empty())
    return;
  compositeDisposable.push_back(
      soundSetting.MusicValue.Subscribe([this](float value) { SetMusicValue(value); }));
  compositeDisposable.push_back(
      soundSetting.SoundValue.Subscribe([this](float value) { SetSoundValue(value); }));
}

void AudioManager::Dispose() {
  // The signal goes first, so that it cannot fill the emptied list again.
  dataReadySubscription = {};
  compositeDisposable.clear();
}

void AudioManager::SetSoundValue(float value) {
  Player().SetSoundVolume(value);
}

void AudioManager::SetMusicValue(float value) {
  Player().SetMusicVolume(value);
}

}  // namespace zorrel::core
