/*
 * Drives the static boot::GameLoading frame by frame and checks when its tasks run, what progress
 * it reports and when the loading screen ends. A shared fixture starts in the Init scene,
 * subscribes to the loading and finished streams and keeps what they send. The tests queue tasks,
 * start LoadGameScene or SimpleLoad, advance frames or the clock, and read those records back.
 * LoadGameScene ends only once MarkAsReadyToHide has been called; SimpleLoad needs no such call.
 */
#include "boot/startup/GameLoading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "tests/boot/startup/LoadingTestSupport.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core::testing {
namespace {

using engine::SceneManager;
using ::testing::ElementsAre;
using ::testing::FloatEq;

class GameLoadingRun : public zorrel::testing::HostFixture {
 protected:
  GameLoadingRun()
      : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/boot/startup/data"}) {
    // Starting in Init gives the tests a scene name to tell apart from Game. Both subscriptions
    // come before any start because the first progress values are sent inside the LoadGameScene
    // call itself.
    SceneManager::LoadScene("Init");
    onLoading_ =
        boot::GameLoading::OnLoading().Subscribe([this](float state, const std::string& text) {
          states.push_back(state);
          messages.push_back(text);
        });
    onFinished_ = boot::GameLoading::OnLoadingFinished().Subscribe([this] {
      ++finished;
      finishedAt = clock().RealtimeSinceStartup();
    });
  }
  template <class T>
  std::shared_ptr<T> Add() {
    auto task = std::make_shared<T>();
    boot::GameLoading::AddTask(task);
    return task;
  }
  // Steps until the loading screen is done, at most `frames` frames.
  void StepUntilFinished(int frames = 600) {
    // Returns quietly when the frames run out, so a caller must check finished itself.
    for (int i = 0; i < frames && finished == 0; ++i)
      Step();
  }

  std::vector<float> states;
  std::vector<std::string> messages;
  int finished = 0;
  std::optional<double> finishedAt;

 private:
  Subscription onLoading_;
  Subscription onFinished_;
};

TEST_F(GameLoadingRun, RunsOneTaskAFrameAndReportsProgressOfTheTaskPhase) {
  auto only = Add<InstantTask>();
  boot::GameLoading::LoadGameScene();
  // Finished inside its activation: seen at once, half of the two units.
  EXPECT_EQ(only->activatedInFrame, 0);
  // Stops the test if fewer than two values came, since begin() + 2 below would then run past the
  // end.
  ASSERT_GE(states.size(), 2u);
  EXPECT_THAT(std::vector<float>(states.begin(), states.begin() + 2),
              ElementsAre(FloatEq(0.0f), FloatEq(0.5f)));
  EXPECT_EQ(messages.front(), "Loading");
}

TEST_F(GameLoadingRun, TheLogNamesEachStepByItsClassAlone) {
  engine::LogCapture log;
  Add<InstantTask>();
  boot::GameLoading::LoadGameScene();
  EXPECT_TRUE(log.Contains("[GameLoading] Loading task InstantTask activated"));
  EXPECT_TRUE(log.Contains("[GameLoading] Loading task InstantTask completed"));
}

TEST_F(GameLoadingRun, TakesTheNextTaskOnlyInTheFollowingFrame) {
  auto first = Add<InstantTask>();
  auto second = Add<InstantTask>();
  auto third = Add<ManualTask>();
  // The first task activates inside this call, in frame 0, and the others one per step, in frames
  // 1 and 2. The third stays open, so the five further steps would show a second activation or an
  // early scene load.
  boot::GameLoading::LoadGameScene();
  Step(3);
  EXPECT_EQ(first->activatedInFrame, 0);
  EXPECT_EQ(second->activatedInFrame, 1);
  EXPECT_EQ(third->activatedInFrame, 2);
  Step(5);
  EXPECT_EQ(third->activations, 1) << "an active task is never activated twice";
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Init") << "the scene waits for the tasks";
}

TEST_F(GameLoadingRun, TaskAddedDuringTheTaskPhaseRunsAfterTheListedOnesOneAddedLaterNever) {
  auto first = Add<ManualTask>();
  boot::GameLoading::LoadGameScene();
  Step(2);
  // The first task is still open here, so the task phase is running and the newcomer must queue
  // behind it. addedAfter comes two frames after the last task completes, when that phase is over.
  auto addedDuring = Add<ManualTask>();
  Step(2);
  EXPECT_EQ(addedDuring->activations, 0);
  first->Complete();
  Step(2);
  EXPECT_EQ(addedDuring->activations, 1);
  addedDuring->Complete();
  Step(2);
  auto addedAfter = Add<ManualTask>();
  boot::GameLoading::MarkAsReadyToHide();
  StepUntilFinished();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(addedAfter->activations, 0);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(GameLoadingRun, ScreenStaysUpTwoSecondsOfRealTimeHoweverFastTheLoadIs) {
  Add<InstantTask>();
  clock().Advance(3.0);  // the routine starts late in the run: the two seconds count from here
  boot::GameLoading::LoadGameScene();
  boot::GameLoading::MarkAsReadyToHide();
  // The clock stood at 3.0 at the start, so this reaches about 4.9, just short of 5.0. Readiness
  // was given at once, which leaves the two-second minimum holding the screen.
  StepSeconds(1.9f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game") << "the scene itself loads early";
  EXPECT_EQ(finished, 0);
  StepUntilFinished();
  ASSERT_TRUE(finishedAt.has_value());
  EXPECT_GE(*finishedAt, 5.0);
  EXPECT_LT(*finishedAt, 5.0 + 4 * kFrame);
  EXPECT_EQ(messages.back(), "Done");
}

struct ReadyCase {
  const char* name;
  bool beforeSceneLoad;
};

class ReadyToHide : public GameLoadingRun, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyToHide, ScreenWaitsForTheGameToBeReadyThenFinishesOnce) {
  Add<InstantTask>();
  boot::GameLoading::LoadGameScene();
  if (GetParam().beforeSceneLoad) {
    Step();
    boot::GameLoading::MarkAsReadyToHide();
    // Two seconds and the last frames of the load; nothing more waits.
    StepSeconds(2.0f);
    StepUntilFinished(4);
    EXPECT_EQ(finished, 1);
    return;
  }
  // Five seconds is well past the two-second minimum, so what still holds the screen is the
  // missing ready call.
  StepSeconds(5.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(finished, 0) << "the screen stays until the game is ready";
  boot::GameLoading::MarkAsReadyToHide();
  Step();
  EXPECT_EQ(messages.back(), "Done");
  EXPECT_EQ(finished, 0) << "one frame after Done";
  Step();
  EXPECT_EQ(finished, 1);
  Step(10);
  EXPECT_EQ(finished, 1);
}

// The name of each case becomes the end of its test's name. GoogleTest needs these to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Timing, ReadyToHide,
                         ::testing::Values(ReadyCase{"BeforeTheSceneLoad", true},
                                           ReadyCase{"AfterTheSceneLoad", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLoadingRun, MissingNextSceneIsLoggedAndTheRoutineStillEnds) {
  engine::LogCapture capture;
  int loadedCallbacks = 0;
  // The load callback still runs once although no scene was found, so code waiting on it is not
  // left hanging.
  boot::GameLoading::LoadGameScene([&] { ++loadedCallbacks; }, 7);
  boot::GameLoading::MarkAsReadyToHide();
  StepUntilFinished();
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "[Loading]: First scene is missing!"));
  EXPECT_EQ(loadedCallbacks, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(GameLoadingRun, SimpleLoadRunsTheTasksWithoutASceneOrTheReadyFlag) {
  auto first = Add<InstantTask>();
  auto second = Add<ManualTask>();
  int loadedCallbacks = 0;
  boot::GameLoading::SimpleLoad([&] { ++loadedCallbacks; });
  Step(3);
  EXPECT_EQ(second->activatedInFrame, 1);
  EXPECT_EQ(finished, 0);
  second->Complete();
  Step(2);
  EXPECT_EQ(loadedCallbacks, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Init");
  EXPECT_TRUE(states.empty()) << "the simple routine reports no progress";
}

}  // namespace
}  // namespace zorrel::core::testing
