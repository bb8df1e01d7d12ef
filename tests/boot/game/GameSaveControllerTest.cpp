// The autosave on a run of its own: the project's signal bus, a record store that writes down
// the game time of every save-all, and the autosave's object made by the project context.
#include "boot/game/GameSaveController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/IHandleLocalDataServices.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "scene/signals/ProjectSignals.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene {
namespace {

using progression::Quest::Model::State;
using ::testing::ElementsAre;

// Measures when the autosave saves, by noting the game time at each save-all; the store's other
// calls do nothing. The fixture creates the autosave through the project context, and the tests
// fire quest signals on that context's bus, step game time to chosen moments and compare the noted
// times. Two sources of saves show up in them: a regular one every 300 seconds and one five
// seconds after a completed quest or task.
class SaveClock final : public data::IHandleLocalDataServices {
 public:
  std::vector<double> saves;  // game time of each save-all

  async::Task<> Save(const reflect::TypeInfo&, std::shared_ptr<core::ILocalData>, bool) override {
    co_return;
  }
  async::Task<std::shared_ptr<core::ILocalData>> Load(const reflect::TypeInfo&) override {
    co_return nullptr;
  }
  async::Task<std::vector<std::shared_ptr<core::ILocalData>>> Load(
      const std::vector<const reflect::TypeInfo*>&) override {
    co_return {};
  }
  async::Task<> SaveAll() override {
    saves.push_back(engine::Time::timeAsDouble());
    co_return;
  }
  async::Task<> DeleteAll() override { co_return; }
};

class Autosave : public testing::HostFixture {
 protected:
  // Also the base of the tolerances: a save can only fall on a step, so the tests allow one and a
  // half steps, 0.15 seconds.
  static constexpr float kStep = 0.1f;

  // An empty data folder: the scenes are the test's own.
  Autosave() : HostFixture({.dataPath = {}}) {
    // Answers any name with a scene of one object, so "Game" and "Map" both load from it.
    engine::SceneDocuments::Current().SetSceneSource([](std::string_view name) {
      return std::make_shared<const serial::Json>(
          serial::Json{{"name", name}, {"objects", serial::Json::array({{{"name", "Ground"}}})}});
    });
    engine::SceneManager::LoadScene("Game");
    di::ProjectContext::Create([this](di::Container& c) {
      di::SignalBusInstaller::Install(c);
      // The autosave writes into the fixture's own store, which lets the tests read and clear the
      // noted times directly.
      c.Bind<data::IHandleLocalDataServices>().FromInstance(store);
      di::DeclareSignal<QuestUpdateSignal>(c);
      // NonLazy makes the component together with the context, without anyone resolving it, so its
      // rhythm counts from about the start of the run.
      c.Bind<boot::GameSaveController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    });
  }
  // Only the two states vary; the quest id, the task number and the activated flag are fixed, and
  // the expected log lines spell them out.
  void Quest(State quest, State task) {
    di::ProjectContext::Current().container().Resolve<di::SignalBus>().Fire(QuestUpdateSignal{
        .QuestId = "Q1", .QuestState = quest, .TaskId = 3, .TaskSate = task, .IsActivated = true});
  }
  // Steps in game time until `time` seconds since the start of the run.
  void StepTo(double time) {
    // The half step absorbs rounding in the summed time. For a target of 10, a clock at 9.9 steps
    // once more, while one at 9.9999 stops instead of running on to 10.1. A target already reached
    // takes no step.
    while (engine::Time::timeAsDouble() + kStep / 2 < time)
      Step(1, kStep);
  }

  SaveClock store;
};

TEST_F(Autosave, OnlyACompletedQuestOrTaskSchedulesASaveAndEveryUpdateIsLogged) {
  struct Case {
    State quest;
    State task;
    bool saves;
    const char* line;
  };
  const Case cases[] = {
      {State::Active, State::Active, false,
       "Quest Updated: Q1, State: Active, Task: 3, Task State: Active, Activated: True"},
      {State::Complete, State::Active, true,
       "Quest Updated: Q1, State: Complete, Task: 3, Task State: Active, Activated: True"},
      {State::Active, State::Complete, true,
       "Quest Updated: Q1, State: Active, Task: 3, Task State: Complete, Activated: True"},
      {State::ClaimedReward, State::InProgress, false,
       "Quest Updated: Q1, State: ClaimedReward, Task: 3, Task State: InProgress, Activated: True"},
      {State::InActive, State::ClaimedReward, false,
       "Quest Updated: Q1, State: InActive, Task: 3, Task State: ClaimedReward, Activated: True"},
  };
  // The cases start at 10, 20, 30, 40 and 50 seconds and the last is watched until 56, far from
  // the first regular save at 300, so any save seen comes from the signal.
  double time = 10;
  for (const Case& c : cases) {
    StepTo(time);
    store.saves.clear();
    // A new capture for each case, so a line logged for an earlier case cannot satisfy the check.
    engine::LogCapture log;
    Quest(c.quest, c.task);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, c.line)) << c.line;
    // One second more than the delay, so a scheduled save falls inside its own case and does not
    // spill into the next.
    StepTo(time + 6);
    EXPECT_EQ(store.saves.size(), c.saves ? 1u : 0u) << c.line;
    time += 10;
  }
}

TEST_F(Autosave, ABurstOfCompletionsGivesOneSaveFiveSecondsAfterTheLast) {
  StepTo(20);
  // Fires at 20, 21 and 22 seconds. Each completion restarts the wait, so the single save comes at
  // 22 + 5 = 27; separate waits would have saved at 25 and 26 too.
  for (int i = 0; i < 3; ++i) {
    Quest(State::Active, State::Complete);
    StepTo(21 + i);
  }
  StepTo(40);
  ASSERT_EQ(store.saves.size(), 1u);
  EXPECT_NEAR(store.saves[0], 27.0, kStep * 1.5);
}

TEST_F(Autosave, TheRhythmAndAPendingSaveGoOnAcrossASceneChange) {
  StepTo(450);
  // Quest and task complete in the same signal, which still gives one save, due at 455. The scene
  // changes at 452, while that save is pending.
  Quest(State::Complete, State::Complete);
  StepTo(452);
  engine::SceneManager::LoadScene("Map");
  Step();
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Map");
  ASSERT_NE(engine::FindObjectOfType<boot::GameSaveController>(), nullptr)
      << "kept across the load";
  StepTo(950);
  ASSERT_EQ(store.saves.size(), 4u);
  // The extra save at 455 does not shift the rhythm: the next regular one comes at 600 and not 300
  // seconds after it. The run ends at 950, before a save at 1200 could count.
  const double expected[] = {300, 455, 600, 900};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(store.saves[i], expected[i], kStep * 1.5) << i;
}

}  // namespace
}  // namespace zorrel::scene
