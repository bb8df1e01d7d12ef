#include <gtest/gtest.h>

#include "platform/assets/Addressables.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/HostFixture.h"

namespace zorrel::assets {
namespace {

class Scenes : public zorrel::testing::HostFixture {
 protected:
  Scenes()
      : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/platform/assets/data"}) {
    system.AddEntry({"Places/Annex", "", "Scene", {}, serial::Json{{"scene", "Annex"}}});
  }
  Addressables& system = Addressables::Current();
};

// The scene operations' completion runs once and drops its handlers; the handles' own
// subscriptions must outlive that.
TEST_F(Scenes, ASceneLoadedAndUnloadedByAddressCompletesBothWays) {
  auto loaded = system.LoadSceneAsync("Places/Annex", engine::LoadSceneMode::Additive, true);
  auto waitLoad = loaded.Task();
  Step();
  ASSERT_TRUE(waitLoad.IsDone());
  const std::shared_ptr<SceneInstance> scene = waitLoad.GetResult();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->scene.name(), "Annex");
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_NE(engine::GameObject::Find("Counter"), nullptr);

  auto unloaded = system.UnloadSceneAsync(loaded);
  auto waitUnload = unloaded.Task();
  Step();
  ASSERT_TRUE(waitUnload.IsDone());
  EXPECT_EQ(waitUnload.GetResult()->scene, scene->scene);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
  EXPECT_EQ(engine::GameObject::Find("Counter"), nullptr);
  EXPECT_FALSE(loaded.IsValid());  // released with the unload
  EXPECT_EQ(system.releasedCount(), 1);
}

// A scene that is not there and a name that is not a scene name fail their handles; neither
// reaches into a scene operation that was never made.
TEST_F(Scenes, ALoadThatCannotStartOrFindItsSceneFails) {
  for (const char* key : {"Nowhere", "../Annex"}) {
    auto loaded = system.LoadSceneAsync(key, engine::LoadSceneMode::Additive, true);
    Step();
    ASSERT_TRUE(loaded.IsDone()) << key;
    EXPECT_EQ(loaded.Status(), AsyncOperationStatus::Failed) << key;
    EXPECT_FALSE(loaded.OperationException().empty()) << key;
  }
}

TEST_F(Scenes, UnloadingTheLastLoadedSceneFailsAndKeepsIt) {
  auto loaded = system.LoadSceneAsync("Places/Annex", engine::LoadSceneMode::Single, true);
  Step();
  ASSERT_EQ(loaded.Status(), AsyncOperationStatus::Succeeded);
  auto unloaded = system.UnloadSceneAsync(loaded);
  Step();
  ASSERT_TRUE(unloaded.IsDone());
  EXPECT_EQ(unloaded.Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Annex");
  EXPECT_TRUE(loaded.IsValid());
}

}  // namespace
}  // namespace zorrel::assets
