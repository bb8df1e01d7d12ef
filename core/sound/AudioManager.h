// The sound service: loads clips through the asset library, plays them on audio sources taken
// from the object pools, and keeps the looping sounds it started (by name) and the one music
// source. Once the game's data is ready it follows the saved music and sound volumes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/sound/IAudioManager.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace zorrel::di {
class SignalBus;
}
namespace zorrel::audio {
class SoundPlayer;
}

namespace zorrel::core {

class IGameAssets;
class ILogService;
class ObjectPoolManager;
class SoundSetting;

class AudioManager final : public IAudioManager, public di::IInitializable, public di::IDisposable {
 public:
  using Inject =
      di::Inject<di::SignalBus, SoundSetting, IGameAssets, ObjectPoolManager, ILogService>;
  using Interfaces = di::Interfaces<IAudioManager>;
  static constexpr const char* AudioSourceKey = "AudioSource";

  AudioManager(di::SignalBus& signalBus, SoundSetting& soundSetting, IGameAssets& gameAssets,
               ObjectPoolManager& objectPoolManager, ILogService& logService);
  ~AudioManager() override;
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // The service of the run; null before it was made.
  static AudioManager* Instance();

  void PlaySound(const std::string& name, audio::AudioSource& sender) override;
  void PlaySound(const std::string& name, bool isLoop = false, float volumeScale = 1,
                 float fadeSeconds = 1, bool isAverage = false) override;
  void StopSound(const std::string& name) override;
  void StopAllSound() override;
  void StopAll() override;
  void PlayPlayList(const std::string& musicName, float volumeScale = 1, float fadeSeconds = 1,
                    bool persist = false) override;
  void PlayPlayList(audio::AudioClipPtr audioClip, float volumeScale = 1, float fadeSeconds = 1,
                    bool persist = false) override;
  void StopPlayList() override;
  void SetPlayListTime(float time) override;
  float GetPlayListTime() override;
  void SetPlayListPitch(float pitch) override;
  void SetPlayListLoop(bool isLoop) override;
  void PausePlayList() override;
  void ResumePlayList() override;
  bool IsPlayingPlayList() override;
  void StopAllPlayList() override;
  void PauseEverything() override;
  void ResumeEverything() override;

  void Initialize() override;
  void Dispose() override;
  void SetSoundValue(float value);
  void SetMusicValue(float value);

  audio::AudioSource* MusicAudioSource() const;
  // The looping sounds started and not stopped yet, by name.
  std::vector<std::string> LoopingSoundNames() const;

 private:
  async::Task<audio::AudioClipPtr> LoadClip(std::string name);
  async::Task<audio::AudioSource*> GetAudioSource();
  async::Task<> PlaySoundAsync(std::string name, bool isLoop, float volumeScale, float fadeSeconds);
  async::Task<> PlaySenderAsync(std::string name, engine::Ref<audio::AudioSource> sender);
  async::Task<> PlayMusicAsync(std::string musicName, audio::AudioClipPtr clip, float volumeScale,
                               float fadeSeconds, bool persist);
  void RecycleSource(audio::AudioSource& source);
  void OnMasterDataReady();
  static audio::SoundPlayer& Player();

  di::SignalBus& signalBus;
  SoundSetting& soundSetting;
  IGameAssets& gameAssets;
  ObjectPoolManager& objectPoolManager;
  ILogService& logService;

  Subscription dataReadySubscription;
  std::vector<Subscription> compositeDisposable;
  std::map<std::string, engine::Ref<audio::AudioSource>, std::less<>> loopingSoundNameToSources;
  engine::Ref<audio::AudioSource> musicAudioSource;
  // Ends the waits of one-shots still playing when the service goes.
  CancellationSource lifetime;
};

}  // namespace zorrel::core
