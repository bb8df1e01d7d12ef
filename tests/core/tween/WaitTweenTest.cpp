/*
 * Tweens that wait for something else to finish are tested here: a playing clip and an
 * asynchronous scene load, both when it succeeds and when it fails, with a volume fade at the end.
 * Each test starts the operation, attaches the wait, and steps frames to see when the callback
 * runs.
 */
#include <gtest/gtest.h>

#include "core/tween/AudioTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/WaitTweenCases.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

namespace TE = TweenExtensions;

// A scene of its own to load, with nothing in it that needs the game's services.
class WaitTweens : public zorrel::testing::HostFixture {
 protected:
  WaitTweens()
      : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/core/tween/data"}) {}
};

TEST_F(WaitTweens, AWaitForAClipEndsOnTheFirstPassAfterItStopped) {
  auto& animation = Make("Lid").AddComponent<animation::Animation>();
  animation.clips.push_back({.name = "Open", .length = 0.3f});
  ASSERT_TRUE(animation.Play("Open"));
  Step();  // the clip player joins the frame
  bool ended = false;
  TE::WaitForEnd(animation)->OnComplete([&] { ended = true; });
  // At 0.2 s the 0.3 s clip is still playing. It runs out in the step to 0.4 s, and the step after
  // that leaves the wait a pass in which to find it stopped.
  Step(1, 0.2f);
  EXPECT_FALSE(ended);
  Step(2, 0.2f);
  EXPECT_TRUE(ended);
}

TEST_F(WaitTweens, ASceneLoadIsWaitedForUntilItIsDone) {
  auto load = engine::SceneManager::LoadSceneAsync("Yard");
  ASSERT_NE(load, nullptr);
  // Holding back activation keeps the load unfinished for as long as the test needs, so the five
  // steps below can show that the callback doesn't run early.
  load->SetAllowSceneActivation(false);
  bool loaded = false;
  TE::OnCompleted(load, [&] { loaded = true; });
  engine::Time::SetTimeScale(0);  // the wait runs on unscaled time
  Step(5);
  EXPECT_FALSE(loaded);  // held at 0.9
  load->SetAllowSceneActivation(true);
  Step(3);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(loaded);
}

TEST_F(WaitTweens, AFailedOperationIsReportedAndDoesNotRunTheCompletion) {
  engine::LogCapture log;
  auto load = engine::SceneManager::LoadSceneAsync("Nowhere");
  ASSERT_NE(load, nullptr);
  bool loaded = false;
  // The handle is kept because the callback stays silent on failure; the inactive wait is what
  // shows that it has ended and isn't polling on.
  TweenCasePtr wait = TE::OnCompleted(load, [&] { loaded = true; });
  Step(5);
  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(wait->isActive);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Tween]: The operation waited for failed:"));
}

TEST_F(WaitTweens, MusicFadesByItsSourcesVolume) {
  auto& music = Make("Music").AddComponent<audio::AudioSource>();
  // With the last option true the fade follows unscaled time: the time scale is 0, yet 0.25 s
  // takes the volume from 1 to 0.75.
  TE::DOVolume(music, 0.0f, {1, 0, true});
  engine::Time::SetTimeScale(0);
  Step(1, 0.25f);
  EXPECT_NEAR(music.volume, 0.75f, 1e-5f);
}

}  // namespace
}  // namespace zorrel::core
