/*
 * Checks the order of events in a scene change: start signal, new current name, load, finish
 * signal, release of the left scene's assets. The fixture writes both signals to a journal
 * together with the current scene name at that moment, so one comparison shows order and name. The
 * tests start loads without waiting and step frames until they are done.
 */
#include "screens/scenes/SceneDirector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::testing {
namespace {

using ::testing::ElementsAre;

class Director : public ScreenFixture {
 public:
  Director() {
    // The handles are kept in signals_, so the subscriptions last as long as the fixture.
    signals_.push_back(bus().Subscribe<StartLoadingNewSceneSignal>(
        [this] { journal.push_back("start, current " + SceneDirector::CurrentSceneName()); }));
    signals_.push_back(bus().Subscribe<FinishLoadingNewSceneSignal>(
        [this] { journal.push_back("finish, current " + SceneDirector::CurrentSceneName()); }));
  }
  SceneDirector& director() { return project().Resolve<SceneDirector>(); }
  core::GameAssets& assets() {
    // The cast holds only while the project binds IGameAssets to core::GameAssets.
    return static_cast<core::GameAssets&>(project().Resolve<core::IGameAssets>());
  }
  void AddSceneEntry(const std::string& name) {
    AddTestScene(name);
    assets::Addressables::Current().AddEntry({name, "", "Scene", {}, {{"scene", name}}});
  }
  std::vector<std::string> journal;
  std::vector<Subscription> signals_;
};

TEST_F(Director, ALoadSignalsNamesLoadsAndReleasesTheLeftScenesAssetsInOrder) {
  // The asset is filed under "Test", the scene about to be left.
  auto tied = assets().LoadAssetAsync<engine::GameObject>("ScreenAView", true, "Test");
  Step(2);
  ASSERT_TRUE(assets().AutoUnloadByScene().contains("Test"));
  AddTestScene("Lobby");
  auto load = director().LoadSingleSceneBySceneManagerAsync("Lobby");
  // Checked before any frame runs: the signal still sees the old name, and the new one is set by
  // the time the call returns.
  EXPECT_THAT(journal, ElementsAre("start, current Test"));
  EXPECT_EQ(SceneDirector::CurrentSceneName(), "Lobby") << "named as the load starts";
  Step(3);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_THAT(journal, ElementsAre("start, current Test", "finish, current Lobby"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby");
  EXPECT_EQ(engine::Resources::unloadCount(), 1);
  EXPECT_FALSE(assets().AutoUnloadByScene().contains("Test")) << "released after the load";
}

TEST_F(Director, SeveralScenesLoadTheFirstSingleAndTheRestAdditive) {
  AddSceneEntry("A");
  AddSceneEntry("B");
  // Loading A as single drops "Test", then B is added. B becomes active because it is the first
  // argument, not because of its place in the list.
  auto load = director().LoadMultipleSceneAsync("B", {"A", "B"});
  EXPECT_EQ(SceneDirector::CurrentSceneName(), "B");
  Step(4);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("A").isLoaded());
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("B").isLoaded());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Test").IsValid());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "B");
  EXPECT_THAT(journal, ElementsAre("start, current Test", "finish, current B"));
}

TEST_F(Director, AnUnknownUnloadCompletesWithoutASignal) {
  auto unload = director().UnloadSceneAsync("Nowhere");
  EXPECT_TRUE(unload.IsCompletedSuccessfully());
  EXPECT_TRUE(journal.empty());
}

TEST_F(Director, AFailedLoadKeepsTheNewNameAndNeverFinishes) {
  auto load = director().LoadSingleSceneBySceneManagerAsync("Missing");
  Step(2);
  ASSERT_TRUE(load.IsDone());
  EXPECT_TRUE(load.IsFaulted());
  // The name set at the start is not rolled back, so it does not prove that such a scene was
  // loaded.
  EXPECT_EQ(SceneDirector::CurrentSceneName(), "Missing");
  EXPECT_THAT(journal, ElementsAre("start, current Test"));
}

}  // namespace
}  // namespace zorrel::screens::testing
