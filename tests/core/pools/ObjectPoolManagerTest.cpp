#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/pools/StartupPool.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {
namespace {

class Pools : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  di::Container container;
  GameAssets library;
  ObjectPoolManager pools{library, container};
  engine::GameObject& crate = engine::GameObject::Create("Crate");

  void Frame() { host.Step(1.0f / 60); }
  void AddCrateTemplate() {
    engine::SceneDocuments::Current().SetTemplateSource(
        [](std::string_view key) -> std::optional<serial::Json> {
          if (key != "Crate")
            return std::nullopt;
          return serial::ParseJson(R"({"name":"Crate","objects":[{"name":"Crate"}]})");
        });
    assets::Addressables::Current().AddEntry(
        {"Crate", "", "GameObject", {}, serial::Json::object()});
  }
};

TEST_F(Pools, TheFirstSpawnMakesAPoolOfOneAndHandsItsCopyOut) {
  engine::GameObject* first = pools.Spawn(&crate);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pools.CountPooled(&crate), 0);
  EXPECT_EQ(pools.CountSpawned(&crate), 1);
  EXPECT_EQ(first->transform().parent()->gameObject().name(), "[Pool] Crate");
  EXPECT_EQ(first->transform().parent()->parent()->gameObject().name(), "ObjectPoolManager");
  engine::GameObject* second = pools.Spawn(&crate);
  EXPECT_NE(second, first);
  EXPECT_EQ(pools.CountSpawned(&crate), 2);
}

TEST_F(Pools, ARecycledCopyComesBackAtTheNewPoseWithItsOldLifeEnded) {
  engine::GameObject* copy = pools.Spawn(&crate, glm::vec3(1, 0, 0));
  int ended = 0;
  Subscription tied = copy->Lifetime().OnCancelled([&] { ++ended; });
  pools.Recycle(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(ended, 1);
  const glm::quat turn = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  engine::GameObject* again = pools.Spawn(&crate, glm::vec3(4, 0, 2), turn);
  EXPECT_EQ(again, copy);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_NEAR(glm::length(again->transform().position() - glm::vec3(4, 0, 2)), 0, 1e-5);
  EXPECT_FALSE(again->Lifetime().IsCancelled());
}

TEST_F(Pools, SpawnUnderAParentPutsTheCopyAtTheWorldOrigin) {
  auto& shelf = engine::GameObject::Create("Shelf");
  shelf.transform().SetPosition({5, 1, 5});
  engine::GameObject* copy = pools.Spawn(&crate, &shelf.transform());
  EXPECT_EQ(copy->transform().parent(), &shelf.transform());
  EXPECT_NEAR(glm::length(copy->transform().position()), 0, 1e-5);
}

TEST_F(Pools, RecyclingTwiceIsAnErrorThatChangesNothing) {
  engine::GameObject* copy = pools.Spawn(&crate);
  pools.Recycle(copy);
  pools.Recycle(copy);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Can't recycle object ObjectPoolManager/[Pool] Crate/"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, ", maybe you already recycled it!"));
  EXPECT_EQ(pools.CountPooled(&crate), 1);
}

TEST_F(Pools, RecycleAllTakesEveryCopyBack) {
  pools.Spawn(&crate);
  pools.Spawn(&crate);
  pools.RecycleAll();
  EXPECT_EQ(pools.CountSpawned(&crate), 0);
  EXPECT_EQ(pools.CountPooled(&crate), 2);
  EXPECT_EQ(pools.CountAllPooled(), 2);
}

TEST_F(Pools, ACopyDestroyedFromOutsideIsNeverHandedOutAgain) {
  engine::GameObject* copy = pools.Spawn(&crate);
  pools.Recycle(copy);
  engine::Object::Destroy(copy);
  Frame();
  engine::GameObject* next = pools.Spawn(&crate);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(next->IsDestroying());
}

TEST_F(Pools, ADestroyedPoolIsMadeAnewOnTheNextSpawn) {
  ObjectPool* pool = pools.CreatePool(&crate, 3);
  EXPECT_EQ(pools.CreatePool(&crate, 5), pool);  // the same pool; no new copies
  EXPECT_EQ(pools.CountPooled(&crate), 3);
  pools.DestroyPool(&crate);
  Frame();
  EXPECT_EQ(pools.CountPooled(&crate), 0);
  engine::GameObject* copy = pools.Spawn(&crate);
  EXPECT_EQ(copy->transform().parent()->gameObject().name(), "[Pool] Crate");
  EXPECT_EQ(pools.CountSpawned(&crate), 1);
}

TEST_F(Pools, TwoSpawnsByKeyInOneFrameLoadTheTemplateOnce) {
  AddCrateTemplate();
  auto a = pools.Spawn(std::string("Crate"));
  auto b = pools.Spawn(std::string("Crate"));
  EXPECT_FALSE(a.IsDone());
  Frame();
  ASSERT_TRUE(a.IsDone() && b.IsDone());
  EXPECT_NE(a.GetResult(), b.GetResult());
  EXPECT_EQ(assets::Addressables::Current().loadsStarted(), 1);
}

TEST_F(Pools, TemplatesLoadedByKeyOutliveTheScene) {
  AddCrateTemplate();
  const std::string active = engine::SceneManager::GetActiveScene().name();
  auto spawn = pools.Spawn(std::string("Crate"));
  Frame();
  ASSERT_TRUE(spawn.IsDone());
  library.UnloadUnusedAssets(active).GetResult();
  EXPECT_TRUE(library.LoadedAssets().contains("Crate"));
  pools.CleanUpAll(spawn.GetResult() ? &engine::SceneDocuments::Current().Prototype("Crate")
                                     : nullptr);
  EXPECT_FALSE(
      library.LoadedAssets().contains("Crate"));  // cleaning the template's pool releases it
}

TEST_F(Pools, StartupPoolsAreMadeOnce) {
  auto& holder = engine::GameObject::Create("Startup");
  holder.SetActive(false);  // configured before it wakes, as a template would be
  auto& startup = holder.AddComponent<StartupPool>();
  startup.startupPools = {{4, engine::Ref<engine::GameObject>(crate)}};
  holder.SetActive(true);  // created: fills its pools
  EXPECT_EQ(pools.CountPooled(&crate), 4);
  startup.CreateStartupPools();
  startup.CreateStartupPools();
  EXPECT_EQ(pools.CountPooled(&crate), 4);
}

TEST_F(Pools, TheExtensionsForwardToTheManager) {
  engine::GameObject* copy = ObjectPoolExtensions::Spawn(&crate, glm::vec3(2, 0, 0));
  EXPECT_EQ(ObjectPoolExtensions::CountSpawned(&crate), 1);
  ObjectPoolExtensions::Recycle(copy);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(&crate), 1);
}

}  // namespace
}  // namespace zorrel::core
