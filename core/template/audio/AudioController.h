// The template's small clip player: a few reusable sources for one-shot sounds and looping
// music, the saved master volume and vibration switch, and the project's named clip slots and
// vibration lengths that feature code reads (AudioController::Sounds().buttonSound).
#pragma once

#include <memory>
#include <vector>

#include "core/template/audio/PrefsSettings.h"
#include "core/tween/TweenCase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::core {
// Registers the text form of a clip slot with the serializer (once): the clip's key in the
// run's clip library, or null for an empty slot.
void RegisterClipJson();
}  // namespace zorrel::core

namespace zorrel::reflect {
// The project's audio settings name their clips, so they are read from scene documents.
template <>
struct ValueTraits<audio::AudioClipPtr> : CustomValue<audio::AudioClipPtr> {
  static ValueType Make() {
    core::RegisterClipJson();
    return CustomValue<audio::AudioClipPtr>::Make();
  }
};
}  // namespace zorrel::reflect

namespace zorrel::core {

struct Sounds {
  audio::AudioClipPtr buttonSound;
  audio::AudioClipPtr animalPickUpSound;
  audio::AudioClipPtr itemPickUpSound;
  audio::AudioClipPtr animalPlaceSound;
  audio::AudioClipPtr animalCureSound;
  audio::AudioClipPtr tableOpenSound;
  audio::AudioClipPtr locationOpenSound;
  audio::AudioClipPtr moneyPickUpSound;
  audio::AudioClipPtr moneyPlaceSound;
};
ZORREL_REFLECT(Sounds, buttonSound, animalPickUpSound, itemPickUpSound, animalPlaceSound,
               animalCureSound, tableOpenSound, locationOpenSound, moneyPickUpSound,
               moneyPlaceSound)

struct Music {
  audio::AudioClipPtr gameMusic;
  // Every clip slot, in declared order.
  std::vector<audio::AudioClipPtr> Clips() const { return {gameMusic}; }
};
ZORREL_REFLECT(Music, gameMusic)

struct Vibrations {
  int shortVibration = 0;
  int longVibration = 0;
};
ZORREL_REFLECT(Vibrations, shortVibration, longVibration)

struct AudioSettings {
  core::Music music;
  core::Sounds sounds;
  core::Vibrations vibrations;
  const core::Music& Music() const { return music; }
  const core::Sounds& Sounds() const { return sounds; }
  const core::Vibrations& Vibrations() const { return vibrations; }
};
ZORREL_REFLECT(AudioSettings, music, sounds, vibrations)

class AudioController;

// A sound or music played through a source the caller can stop, fade and watch for its end.
class AudioCase {
 public:
  enum class AudioType { Music = 0, Sound = 1 };
  using AudioCallback = std::function<void()>;

  AudioCase(audio::AudioSource* source, AudioType type);
  virtual ~AudioCase();

  audio::AudioSource* Source() const { return source.Get(); }
  AudioType Type() const { return type; }

  void Play();
  // Calls `callback` once the clip's length has passed.
  void OnComplete(AudioCallback callback);
  void Stop();
  void FadeOut(float value, float time, bool stop);
  void FadeIn(float value, float time);

  engine::Ref<audio::AudioSource> source;
  AudioType type;
  AudioCallback onAudioEnded;

 private:
  TweenCasePtr endWatch_;
};

// A source reserved for its caller until released.
class AudioCaseCustom : public AudioCase {
 public:
  AudioCaseCustom(audio::AudioSource* source, AudioType type, bool autoRelease)
      : AudioCase(source, type), autoRelease(autoRelease) {}
  bool autoRelease;
};

class AudioController {
 public:
  using AudioType = AudioCase::AudioType;
  static constexpr int AUDIO_SOURCES_AMOUNT = 4;

  AudioController() = default;
  // The run's instance is forgotten when its owner drops it.
  ~AudioController();
  AudioController(const AudioController&) = delete;
  AudioController& operator=(const AudioController&) = delete;

  // Becomes the run's controller, with `target` carrying its sources.
  void Init(const AudioSettings* settings, engine::GameObject& target);
  static AudioController* Instance();

  static void CreateAudioListener();
  static audio::AudioListener* AudioListener();

  static void PlaySound(const audio::AudioClipPtr& clip, float volumePercentage = 1,
                        float pitch = 1);
  static std::shared_ptr<AudioCase> PlaySmartSound(const audio::AudioClipPtr& clip,
                                                   float volumePercentage = 1, float pitch = 1);
  static void PlayMusic(const audio::AudioClipPtr& clip, float volumePercentage = 1);
  static std::shared_ptr<AudioCase> PlaySmartMusic(const audio::AudioClipPtr& clip,
                                                   float volumePercentage = 1, float pitch = 1);
  static void PlayRandomMusic();
  static void StopSound(audio::AudioSource& source, float fadeTime = 0);
  static void StopMusic(audio::AudioSource& source, float fadeTime = 0);
  static void ReleaseMusic();
  static void ReleaseSounds();
  static void ReleaseCustomStreams();
  static void ReleaseStreams();
  static std::shared_ptr<AudioCaseCustom> GetCustomSource(bool autoRelease, AudioType type);
  static void ReleaseCustomSource(const std::shared_ptr<AudioCaseCustom>& audioCase,
                                  float fadeTime = 0);

  static void SetVolume(float volume);
  static float GetVolume();
  static void SetVibrationState(bool state);
  static bool IsVibrationEnabled();
  static Subscription OnVolumeChanged(std::function<void(float)> call);
  static Subscription OnVibrationChanged(std::function<void(bool)> call);

  static const core::Sounds& Sounds();
  static const core::Music& Music();
  static const core::Vibrations& Vibrations();
  static const std::vector<audio::AudioClipPtr>& MusicAudioClips();

  // The sources it owns (for tests and the settings panel).
  std::vector<audio::AudioSource*> AudioSources() const;

 private:
  audio::AudioSource& GetAudioSource();
  audio::AudioSource& CreateSource();
  void Play(audio::AudioSource& source, const audio::AudioClipPtr& clip, float volumePercentage,
            float pitch, AudioType type);
  static void SetSourceDefaultSettings(audio::AudioSource& source,
                                       AudioType type = AudioType::Sound);
  static void Forget(AudioType type, audio::AudioSource& source, float fadeTime);

  engine::Ref<engine::GameObject> target_;
  std::vector<engine::Ref<audio::AudioSource>> audioSources;
  std::vector<engine::Ref<audio::AudioSource>> activeSounds;
  std::vector<engine::Ref<audio::AudioSource>> activeMusic;
  std::vector<engine::Ref<audio::AudioSource>> customSources;
  std::vector<std::shared_ptr<AudioCaseCustom>> activeCustomSourcesCases;
};

// The phone's vibrator. It buzzes only when the run reports a phone platform.
class Vibration {
 public:
  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  static void Vibrate(std::vector<std::int64_t> pattern, int repeat);
  static bool HasVibrator();
  static void Cancel();
};

// What the host reports about the device the game runs on. Off a phone (the default), the
// vibrator is never asked for anything.
struct DevicePlatform {
  bool isPhone = false;
  static DevicePlatform& Current();
};

}  // namespace zorrel::core
