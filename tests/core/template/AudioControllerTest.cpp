/*
 * Checks the AudioController, its saved settings and the vibration calls against a preference file
 * in a temporary folder. Start writes a volume, loads the settings and initialises the controller,
 * after which the static calls act on that one registered instance. Sounds take a free source from
 * its pool or add one, and stepping host time lets clips end and fades run. Source counts, flags
 * and stored values then show what each call did.
 */
#include "core/template/audio/AudioController.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Vibrator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

class AudioControllerTest : public zorrel::testing::HostFixture {
 protected:
  storage::PreferenceStore store{TempDir() / "prefs.json"};
  engine::GameObject& initialiser = Make("Initialiser");
  AudioSettings settings;
  std::unique_ptr<AudioController> controller = std::make_unique<AudioController>();
  // Two seconds long: the waits of 2.5 s and 2.1 s below are chosen to pass its end.
  audio::AudioClipPtr click = audio::MakeClip("click", 2);

  // The order matters: the volume has to be in the store before Load reads it, and the clips have
  // to be in settings before Init receives them.
  void Start(float savedVolume) {
    store.SetFloat("settings_Volume", savedVolume);
    PrefsSettings::Current().Load(store);
    settings.music.gameMusic = audio::MakeClip("theme", 60);
    settings.sounds.buttonSound = click;
    controller->Init(&settings, initialiser);
  }
};

TEST_F(AudioControllerTest, OverlappingSoundsTakeFreeSourcesAndGrowThePool) {
  Start(1);
  ASSERT_EQ(controller->AudioSources().size(), 4u);
  // Init made four sources, so the fifth sound at the same moment finds none free and adds one.
  for (int i = 0; i < 5; ++i)
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
  const auto sources = controller->AudioSources();
  ASSERT_EQ(sources.size(), 5u);
  for (audio::AudioSource* source : sources) {
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
  }
  StepSeconds(2.5f);  // all done: the next sound reuses the first source
  AudioController::PlaySound(click);
  EXPECT_EQ(controller->AudioSources().size(), 5u);
  EXPECT_TRUE(sources[0]->isPlaying());
}

TEST_F(AudioControllerTest, VolumeIsTheSavedSettingTimesTheRequestAndSetVolumeSilencesAndSaves) {
  Start(0.8f);
  EXPECT_FLOAT_EQ(AudioController::GetVolume(), 0.8f);
  AudioController::PlaySound(click, 0.5f, 1.2f);
  audio::AudioSource* source = controller->AudioSources()[0];
  // The saved 0.8 times the requested 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1.2f);
  AudioController::PlayRandomMusic();
  // The click still holds the first source, so the music gets the second.
  audio::AudioSource* music = controller->AudioSources()[1];
  EXPECT_TRUE(music->loop);

  // Starts at a value no volume has, so 0 proves that the callback ran.
  float told = -1;
  auto sub = AudioController::OnVolumeChanged([&](float volume) { told = volume; });
  AudioController::SetVolume(0);
  EXPECT_EQ(told, 0.0f);
  // Zero reaches every source, the one asked to play at half volume included.
  for (audio::AudioSource* each : controller->AudioSources())
    EXPECT_EQ(each->volume, 0.0f);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.GetFloat(PrefsSettings::StoreKey(PrefsSettings::Key::Volume), -1), 0.0f);
}

TEST_F(AudioControllerTest, VibrationSwitchIsSavedAsText) {
  Start(1);
  // Starts as the opposite of the expected state, so false can come only from the callback.
  bool told = true;
  auto sub = AudioController::OnVibrationChanged([&](bool state) { told = state; });
  AudioController::SetVibrationState(false);
  EXPECT_FALSE(AudioController::IsVibrationEnabled());
  EXPECT_FALSE(told);
  EXPECT_EQ(store.GetString("settings_Vibration"), "False");

  // The inner catch checks the message and throws again, so the outer check still sees the
  // exception type.
  EXPECT_THROW(
      {
        try {
          PrefsSettings::GetSettings<float>(PrefsSettings::Key::Vibration);
        } catch (const IncorrectSettingsType& error) {
          EXPECT_STREQ(error.what(), "Incorrect settings type");
          throw;
        }
      },
      IncorrectSettingsType);
  // The same rule holds for writing: Volume is a float setting, so a bool is refused.
  EXPECT_THROW(PrefsSettings::SetSettings(PrefsSettings::Key::Volume, true), IncorrectSettingsType);
}

TEST_F(AudioControllerTest, ASecondInitOrMissingSettingsAreLoggedAndIgnored) {
  engine::LogCapture log;
  AudioController broken;
  // A failed Init must not register its controller, or the proper one made by Start would be
  // turned away as a duplicate.
  broken.Init(nullptr, initialiser);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AudioController]: Audio Settings is NULL!"));
  EXPECT_EQ(AudioController::Instance(), nullptr);

  Start(1);
  AudioController second;
  second.Init(&settings, initialiser);
  EXPECT_TRUE(log.Contains("[Audio Controller]: Module already exists!"));
  // The first controller stays registered while the second one is still alive.
  EXPECT_EQ(AudioController::Instance(), controller.get());

  AudioController::PlaySound(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AudioController]: Audio clip is null"));

  controller.reset();  // its owner let it go: the next scene may make a new one
  EXPECT_EQ(AudioController::Instance(), nullptr);
}

TEST_F(AudioControllerTest, StoppedAndReleasedSourcesAreForgottenAndReused) {
  Start(1);
  auto smart = AudioController::PlaySmartSound(click);
  bool ended = false;
  smart->OnComplete([&] { ended = true; });
  // Just past the 2 s clip, so the completion callback has to have run.
  StepSeconds(2.1f);
  EXPECT_TRUE(ended);

  AudioController::PlaySound(click);
  audio::AudioSource* source = controller->AudioSources()[0];
  AudioController::StopSound(*source, 0.5f);
  // Half of the 0.5 s fade: still playing, but quieter. The next 0.3 s brings it to 0.55 s, past
  // the end, where the source stops and drops its clip.
  StepSeconds(0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->volume, 1.0f);
  StepSeconds(0.3f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip, nullptr);

  auto custom = AudioController::GetCustomSource(true, AudioCase::AudioType::Music);
  audio::AudioSource* reserved = custom->Source();
  EXPECT_TRUE(reserved->loop);
  // Releasing gives the reserved source back. The next request gets the same one, with the loop
  // flag set anew for a sound instead of kept from the music.
  AudioController::ReleaseStreams();
  auto again = AudioController::GetCustomSource(false, AudioCase::AudioType::Sound);
  EXPECT_EQ(again->Source(), reserved);
  EXPECT_FALSE(reserved->loop);
}

TEST_F(AudioControllerTest, VibrationBuzzesOnlyOnAPhone) {
  Start(1);
  audio::Vibrator& vibrator = audio::Vibrator::Current();
  Vibration::Vibrate(50);
  EXPECT_FALSE(Vibration::HasVibrator());
  EXPECT_TRUE(vibrator.Requests().empty());

  DevicePlatform::Current().isPhone = true;
  Vibration::Vibrate(50);
  Vibration::Vibrate({0, 30, 20, 30}, -1);
  Vibration::Cancel();
  EXPECT_TRUE(Vibration::HasVibrator());
  ASSERT_EQ(vibrator.Requests().size(), 2u);
  // The first recorded pattern is the 50 asked for after the switch to a phone. With two requests
  // in all, the earlier call left nothing.
  EXPECT_EQ(vibrator.Requests()[0].pattern, (std::vector<std::int64_t>{50}));
  EXPECT_EQ(vibrator.CancelCount(), 1);
}

}  // namespace
}  // namespace zorrel::core
