/*
 * Steps a Host in frames of 0.05 s and looks at the voices SoundPlayer holds, with their clips,
 * volumes and kinds, so no sound has to be heard. A voice is separate from the AudioSource that
 * started it: it can fade on after its source has stopped or lost its clip. Voices are listed in
 * the order they started, which the tests that index into them rely on. A last test checks
 * Vibrator in the same way, by asking whether it buzzes at given times.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/audio/Vibrator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"

namespace zorrel::audio {
namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  // Declared after the clock it points to and before player, which is fetched once the host
  // exists.
  engine::Host host{{.clock = &clock}};
  SoundPlayer& player = SoundPlayer::Current();
  AudioSource& Source(const char* name, AudioClipPtr clip = nullptr) {
    auto& source = engine::GameObject::Create(name).AddComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }
  // Adding 0.5 rounds to the nearest whole frame, so a quotient just under 12 for 0.6 s is not cut
  // down to 11. Use multiples of 0.05 s.
  void Run(float seconds) { host.Run(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

TEST_F(SoundPlayerTest, StoppedMusicFadesOutWhileTheNextFadesIn) {
  AudioSource& first = Source("Music A", MakeClip("theme_a", 60));
  AudioSource& second = Source("Music B", MakeClip("theme_b", 60));
  player.PlayLoopingMusic(first, 1, 0);
  Run(1);

  // As the sound service does it: stop the music (its source goes back to the pool at once),
  // then start the next one with a fade.
  player.StopLoopingMusic(first, 1);
  // The fading voice must keep its own hold on the clip, or theme_a would vanish or fall silent
  // here.
  first.clip = nullptr;
  player.PlayLoopingMusic(second, 0.8f, 1);
  // The source counts as stopped at once, even though its voice is heard for another second.
  EXPECT_FALSE(first.isPlaying());
  EXPECT_TRUE(second.isPlaying());

  Run(0.5f);
  ASSERT_EQ(player.Voices().size(), 2u);
  EXPECT_EQ(player.Voices()[0].clip->name, "theme_a");
  // Halfway through both one-second fades: the old voice is at 1 * 0.5 and the new one at 0.8 *
  // 0.5 = 0.4.
  EXPECT_NEAR(player.Voices()[0].volume, 0.5f, 1e-4);
  EXPECT_NEAR(player.Voices()[1].volume, 0.4f, 1e-4);

  // 1.1 s in all, just past the fade, so the old voice has been removed and the new one has its
  // full volume.
  Run(0.6f);
  ASSERT_EQ(player.Voices().size(), 1u);
  EXPECT_EQ(player.CurrentMusic()->clip->name, "theme_b");
  EXPECT_NEAR(player.CurrentMusic()->volume, 0.8f, 1e-4);
}

TEST_F(SoundPlayerTest, NewMusicOverPlayingMusicCrossFades) {
  AudioSource& a = Source("A", MakeClip("a", 30));
  AudioSource& b = Source("B", MakeClip("b", 30));
  player.PlayLoopingMusic(a);
  // No stop call comes first: starting new music fades out the old over the same 2 s, which leaves
  // it at 0.5 after one second.
  player.PlayLoopingMusic(b, 1, 2);
  Run(1);
  EXPECT_NEAR(player.Voices()[0].volume, 0.5f, 1e-4);
  Run(1.05f);
  ASSERT_EQ(player.Voices().size(), 1u);
  EXPECT_EQ(player.Voices()[0].clip->name, "b");
}

TEST_F(SoundPlayerTest, MusicLoopsUntilItsSourceStopsLooping) {
  AudioSource& source = Source("Music", MakeClip("short_theme", 1));
  player.PlayLoopingMusic(source);
  EXPECT_TRUE(source.loop);
  Run(2.5f);
  EXPECT_TRUE(source.isPlaying());
  // After 2.5 s the one-second clip is halfway through its third round. That round is played out,
  // so the music ends 0.5 s later, within the next 0.6 s.
  source.loop = false;
  Run(0.6f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(player.CurrentMusic(), nullptr);
}

TEST_F(SoundPlayerTest, OneShotEndsAfterItsLengthAndStopsByClipName) {
  AudioSource& source = Source("Sfx");
  player.PlayOneShot(source, MakeClip("coin", 0.3f));
  // A one-shot does not replace an earlier one on the same source, even with the same clip name,
  // so two coins play at once. The source needs no clip of its own.
  player.PlayOneShot(source, MakeClip("coin", 0.3f));
  player.PlayOneShot(source, MakeClip("door", 5));
  EXPECT_EQ(player.CountPlaying("coin"), 2);
  Run(0.35f);
  EXPECT_EQ(player.CountPlaying("coin"), 0);
  EXPECT_EQ(player.CountPlaying("door"), 1);
  player.StopOneShots("door");
  EXPECT_TRUE(player.Voices().empty());
}

TEST_F(SoundPlayerTest, PausedEverythingHoldsPositionsUntilResumed) {
  AudioSource& source = Source("Music", MakeClip("music", 10));
  player.PlayLoopingMusic(source);
  player.PlayOneShot(source, MakeClip("beep", 0.2f));
  Run(0.5f);
  player.PauseAll();
  Run(2);
  EXPECT_FALSE(source.isPlaying());
  // The two seconds run while paused do not count: the position stays at 0.5 s and reaches 1.0 s
  // after another half second of play.
  EXPECT_NEAR(source.time(), 0.5f, 1e-4);
  EXPECT_EQ(player.CountPlaying("beep"), 0);  // it ended before the pause
  player.ResumeAll();
  Run(0.5f);
  EXPECT_NEAR(source.time(), 1.0f, 1e-4);
}

TEST_F(SoundPlayerTest, GlobalVolumesScaleTheirOwnKindOnly) {
  AudioSource& music = Source("Music", MakeClip("m", 10));
  AudioSource& loop = Source("Loop", MakeClip("l", 10));
  AudioSource& plain = Source("Plain", MakeClip("p", 10));
  plain.volume = 0.5f;
  player.PlayLoopingMusic(music);
  player.PlayLoopingSound(loop, 0.5f);
  plain.Play();
  player.SetMusicVolume(0.2f);
  player.SetSoundVolume(0.4f);
  // Music is 1 * 0.2 and the looping sound 0.5 * 0.4, which both come to 0.2; the plain source
  // takes neither factor.
  EXPECT_NEAR(player.Voices()[0].volume, 0.2f, 1e-5);
  EXPECT_NEAR(player.Voices()[1].volume, 0.2f, 1e-5);
  EXPECT_NEAR(player.Voices()[2].volume, 0.5f, 1e-5);  // a source's own play has its own volume
  AudioListener::SetVolume(0.5f);
  // The listener's volume applies on top, even to a source's own play: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(player.Voices()[2].volume, 0.25f, 1e-5);
}

TEST_F(SoundPlayerTest, LoopingSourceWrapsAndFallsSilentWhenSwitchedOffOrDestroyed) {
  AudioSource& source = Source("Engine", MakeClip("engine_hum", 1));
  source.loop = true;
  source.Play();
  Run(1.5f);
  EXPECT_TRUE(source.isPlaying());
  // 1.5 s into a one-second loop is 0.5 s into the second round.
  EXPECT_NEAR(source.time(), 0.5f, 1e-3);
  source.gameObject().SetActive(false);
  // No frame is run in between: switching the object off must silence it at once, and so must
  // destroying it below.
  EXPECT_TRUE(player.Voices().empty());
  source.gameObject().SetActive(true);
  source.Play();
  engine::Object::DestroyImmediate(&source.gameObject());
  EXPECT_TRUE(player.Voices().empty());
}

TEST_F(SoundPlayerTest, StopAllSoundsLeavesTheMusic) {
  AudioSource& music = Source("Music", MakeClip("m", 10));
  AudioSource& loop = Source("Loop", MakeClip("l", 10));
  player.PlayLoopingMusic(music);
  player.PlayLoopingSound(loop);
  player.PlayOneShot(loop, MakeClip("o", 1));
  player.StopAllSounds();
  // Both the loop and the one-shot on the same source are gone; music ends only with StopAll.
  ASSERT_EQ(player.Voices().size(), 1u);
  EXPECT_EQ(player.Voices()[0].kind, VoiceKind::Music);
  player.StopAll();
  EXPECT_TRUE(player.Voices().empty());
}

TEST(Vibrator, BuzzesForItsLengthOrUntilCancelledWhenRepeating) {
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  auto& vibrator = Vibrator::Current();
  // Lengths are in milliseconds while IsVibrating takes seconds, so 200 covers 0.1 but not 0.25.
  vibrator.Vibrate(200);
  EXPECT_TRUE(vibrator.IsVibrating(0.1));
  EXPECT_FALSE(vibrator.IsVibrating(0.25));
  vibrator.Vibrate({0, 100, 50, 100}, 0);
  // One round of the pattern lasts 250 ms, so a buzz at 100 s can come only from the repeat that
  // the second argument asks for.
  EXPECT_TRUE(vibrator.IsVibrating(100));
  vibrator.Cancel();
  EXPECT_FALSE(vibrator.IsVibrating(0));
  vibrator.SetHasVibrator(false);
  vibrator.Vibrate(50);
  // The call made without a vibrator is not recorded, which leaves the two requests made before.
  EXPECT_EQ(vibrator.Requests().size(), 2u);
}

}  // namespace
}  // namespace zorrel::audio
