/*
 * Drives an AudioManager on a fake clock and checks it from outside: the voices the SoundPlayer
 * holds, the sources still out of the pool, and the captured log. Sounds and music are asked for
 * by name and start over the following frames, so a test asks, steps Frames and then looks. Game
 * time ends one-shots, while settings and a signal drive the volumes. A source count that returns
 * to its earlier value shows that a finished, refused or replaced request kept nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/assets/GameAssets.h"
#include "core/logging/LogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/records/MasterDataReadySignal.h"
#include "core/sound/AudioManager.h"
#include "core/sound/SoundSetting.h"
#include "platform/assets/Addressables.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "tests/core/PooledAssets.h"

namespace zorrel::core {
namespace {

// Members are built in the order they are declared, so world must come before library and pools,
// which refer into it, and sound comes last because it is built from the members above.
// Destruction runs the other way and takes sound down first.
class Sounds : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  di::SignalBus signalBus;
  testing::PooledAssets world;
  GameAssets& library = world.library;
  ObjectPoolManager& pools = world.pools;
  SoundSetting setting;
  LogService logService;
  audio::SoundPlayer& player = audio::SoundPlayer::Current();
  AudioManager sound{signalBus, setting, library, pools, logService};

  void SetUp() override {
    world.ServeTemplate(AudioManager::AudioSourceKey, "AudioSource");
    auto& system = assets::Addressables::Current();
    // Each clip is 0.5 s long, which the one-shot test counts on. The name "Missing" gets no
    // entry, so asking for it is a load that fails.
    for (const char* clip : {"Click", "Engine", "ThemeA", "ThemeB"})
      system.AddEntry({clip, "", "AudioClip", {}, serial::Json{{"length", 0.5}}});
    // Declared before any test body runs, so the settings test can fire it.
    signalBus.DeclareSignal<core::MasterDataReadySignal>();
  }
  // A frame is 0.1 s before time scaling, so Frames(5) covers one whole clip at normal speed.
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      host.Step(0.1f);
  }
  // Kind and clip must both match, so a loop and a one-shot of one clip count apart. Voices with a
  // null source are left out.
  int Playing(audio::VoiceKind kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(
        player.Voices().begin(), player.Voices().end(), [&](const audio::Voice& voice) {
          return voice.kind == kind && voice.source != nullptr && voice.clip->name == clip;
        }));
  }
  // Sources taken from the pool of the "AudioSource" template and not given back.
  int SourcesOut() {
    // Spawned objects are counted by their template, so the template is fetched by the same key
    // the manager uses. While that load isn't done the answer is 0, so a 0 can also mean the
    // template hasn't arrived.
    auto handle = library.LoadAssetAsync<engine::GameObject>(AudioManager::AudioSourceKey);
    return handle.IsDone() ? pools.CountSpawned(handle.Result().get()) : 0;
  }
};

TEST_F(Sounds, ASecondLoopOfOneNameOnlyWarnsAndGivesItsSourceBack) {
  sound.PlaySound("Engine", true);
  // Asked for before a frame has run, so the refusal has to work even though the first loop may
  // still be loading.
  sound.PlaySound("Engine", true);
  Frames(3);
  EXPECT_EQ(Playing(audio::VoiceKind::LoopingSound, "Engine"), 1);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Warning,
                   "You already played  looping - Engine!!!!, do you want to play it again?"));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  // One source out, not two: the refused loop holds none.
  EXPECT_EQ(SourcesOut(), 1);
  EXPECT_EQ(sound.LoopingSoundNames(), std::vector<std::string>{"Engine"});

  sound.StopSound("Engine");
  EXPECT_EQ(Playing(audio::VoiceKind::LoopingSound, "Engine"), 0);
  EXPECT_EQ(SourcesOut(), 0);
  EXPECT_TRUE(sound.LoopingSoundNames().empty());
  sound.StopSound("Engine");  // a name that no longer plays: nothing happens
}

TEST_F(Sounds, AOneShotGivesItsSourceBackAfterTheClipsLengthOfGameTime) {
  sound.PlaySound("Click");
  Frames(2);  // the clip, then the pooled source
  ASSERT_EQ(Playing(audio::VoiceKind::OneShot, "Click"), 1);
  ASSERT_EQ(SourcesOut(), 1);
  engine::Time::SetTimeScale(0);
  Frames(20);  // two seconds of a paused game
  EXPECT_EQ(SourcesOut(), 1);
  engine::Time::SetTimeScale(1);
  // Four frames make 0.4 s of game time, less than the 0.5 s clip. Two more make 0.6 s and pass
  // its end. The paused frames added nothing.
  Frames(4);
  EXPECT_EQ(SourcesOut(), 1);
  Frames(2);
  EXPECT_EQ(SourcesOut(), 0);
}

TEST_F(Sounds, AClipThatCannotLoadPlaysNothingAndTakesNoSource) {
  sound.PlaySound("Missing");
  Frames(3);
  EXPECT_TRUE(player.Voices().empty());
  EXPECT_EQ(SourcesOut(), 0);
  EXPECT_TRUE(log.Contains("Missing"));  // the failed work is written to the log
}

TEST_F(Sounds, SavedVolumesFollowTheSettingsOnlyOnceTheDataIsReady) {
  sound.Initialize();
  setting.MusicValue.SetValue(0.3f);
  setting.SoundValue.SetValue(0.4f);
  // Initialize alone leaves the player at full volume; changed settings wait for the signal.
  EXPECT_FLOAT_EQ(player.MusicVolume(), 1);
  EXPECT_FLOAT_EQ(player.SoundVolume(), 1);

  // The signal applies both values already set, and from then on a change such as 0.7 reaches the
  // player at once.
  signalBus.Fire<core::MasterDataReadySignal>();
  EXPECT_FLOAT_EQ(player.MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(player.SoundVolume(), 0.4f);
  setting.MusicValue.SetValue(0.7f);
  EXPECT_FLOAT_EQ(player.MusicVolume(), 0.7f);

  sound.Dispose();
  // After Dispose the setting still changes, but the player keeps the last volume it was given.
  setting.SoundValue.SetValue(0.9f);
  EXPECT_FLOAT_EQ(player.SoundVolume(), 0.4f);
}

TEST_F(Sounds, WithoutMusicTheMusicQueriesAnswerNothing) {
  // The answer -1 can't be mistaken for a track standing at 0, its very start.
  EXPECT_FLOAT_EQ(sound.GetPlayListTime(), -1);
  EXPECT_FALSE(sound.IsPlayingPlayList());
  // With no music these calls must do nothing, and the source stays null afterwards.
  sound.SetPlayListTime(3);
  sound.PausePlayList();
  sound.ResumePlayList();
  EXPECT_EQ(sound.MusicAudioSource(), nullptr);
}

TEST_F(Sounds, PauseEverythingHoldsTheMusicUntilResumeLiftsBothPauses) {
  sound.PlayPlayList("ThemeA");
  Frames(3);
  ASSERT_TRUE(sound.IsPlayingPlayList());
  sound.PauseEverything();
  EXPECT_TRUE(player.IsPaused());
  EXPECT_TRUE(player.OutputPaused());
  EXPECT_FALSE(sound.IsPlayingPlayList());
  // Read after the pause, so any later difference would mean the music kept moving.
  const float held = sound.GetPlayListTime();
  Frames(3);
  EXPECT_FLOAT_EQ(sound.GetPlayListTime(), held);

  sound.ResumeEverything();
  EXPECT_FALSE(player.OutputPaused());
  EXPECT_FALSE(player.IsPaused());
  EXPECT_TRUE(sound.IsPlayingPlayList());
  // The clip is 0.5 s long and three 0.1 s frames have already run, so a tiny step shows the time
  // moving on without nearing the end.
  host.Step(0.01f);
  EXPECT_GT(sound.GetPlayListTime(), held);
}

TEST_F(Sounds, MusicAskedForWhileOtherMusicLoadsLeavesOnlyTheNewestPlaying) {
  sound.PlayPlayList("ThemeA");
  // Both requests are made before the first frame, so ThemeA is replaced before it can be heard.
  // The single source out shows that it left none behind.
  sound.PlayPlayList("ThemeB");
  Frames(3);
  EXPECT_EQ(Playing(audio::VoiceKind::Music, "ThemeA"), 0);
  EXPECT_EQ(Playing(audio::VoiceKind::Music, "ThemeB"), 1);
  EXPECT_EQ(SourcesOut(), 1);
}

TEST_F(Sounds, StopAllLeavesNoLoopAndNoMusicSource) {
  sound.PlaySound("Engine", true);
  sound.PlayPlayList("ThemeA");
  Frames(3);
  // One source belongs to the loop and one to the music.
  ASSERT_EQ(SourcesOut(), 2);
  sound.StopAll();
  EXPECT_TRUE(sound.LoopingSoundNames().empty());
  EXPECT_EQ(sound.MusicAudioSource(), nullptr);
  EXPECT_EQ(SourcesOut(), 0);
  EXPECT_EQ(Playing(audio::VoiceKind::LoopingSound, "Engine"), 0);
}

}  // namespace
}  // namespace zorrel::core
