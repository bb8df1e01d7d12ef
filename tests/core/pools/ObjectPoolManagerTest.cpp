/*
 * Drives the pool manager through spawning, recycling, counting and clean-up, addressed by a
 * template object, by a component on it or by an asset key. Copies start out under a "[Pool] name"
 * object below the manager's root unless a parent is given, and go back inactive when recycled.
 * Spawning by object or component answers at once, while spawning by key returns a task that needs
 * a stepped frame to load its template. Ordinary destruction also needs a frame, so tests step one
 * before they look at what is left.
 */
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

// What a template's component forms reach: a component of the template and of each copy.
class Label final : public engine::Component {};

// The pool manager is declared after the library and container it is built from, so it is
// destroyed before them. The template and its label are created after the host and stand for the
// same pool in the tests.
class Pools : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  di::Container container;
  GameAssets library;
  ObjectPoolManager pools{library, container};
  engine::GameObject& crate = engine::GameObject::Create("Crate");
  Label& crateLabel = crate.AddComponent<Label>();

  void Frame() { host.Step(1.0f / 60); }
  // Makes a second template, reachable by the key "Crate", that is a different object from the
  // fixture's crate of the same name. Copies spawned by key therefore do not show up in counts
  // taken for the fixture's crate.
  void AddCrateTemplate() {
    engine::SceneDocuments::Current().SetTemplateSource(
        [](std::string_view key) -> std::optional<serial::Json> {
          if (key != "Crate")
            return std::nullopt;
          // The template sits at z = 9, so a copy that kept the template's own position would fail
          // the placement checks, which expect the origin when no position is given. Its component
          // gives the typed spawn by key something to find.
          return serial::ParseJson(
              R"({"name":"Crate","objects":[{"name":"Crate","position":[0,0,9],
                  "components":[{"type":"StartupPool","fields":{"startupPoolMode":"CallManually"}}]}]})");
        });
    assets::Addressables::Current().AddEntry(
        {"Crate", "", "GameObject", {}, serial::Json::object()});
  }
};

TEST_F(Pools, TheFirstSpawnMakesAPoolOfOneAndHandsItsCopyOut) {
  engine::GameObject* first = pools.Spawn(&crate);
  ASSERT_NE(first, nullptr);
  // No pool was made beforehand. The spawn creates one holding a single copy and takes that copy
  // out, which leaves zero pooled and one spawned.
  EXPECT_EQ(pools.CountPooled(&crate), 0);
  EXPECT_EQ(pools.CountSpawned(&crate), 1);
  EXPECT_EQ(first->transform().parent()->gameObject().name(), "[Pool] Crate");
  EXPECT_EQ(first->transform().parent()->parent()->gameObject().name(), "ObjectPoolManager");
  // The pool is empty now, so the request is met by a new copy instead of failing.
  engine::GameObject* second = pools.Spawn(&crate);
  EXPECT_NE(second, first);
  EXPECT_EQ(pools.CountSpawned(&crate), 2);
}

TEST_F(Pools, ARecycledCopyComesBackAtTheNewPoseWithItsOldLifeEnded) {
  engine::GameObject* copy = pools.Spawn(&crate, glm::vec3(1, 0, 0));
  int ended = 0;
  // The subscription must stay in scope, since it is what connects the counter to the copy's
  // lifetime.
  Subscription tied = copy->Lifetime().OnCancelled([&] { ++ended; });
  pools.Recycle(copy);
  EXPECT_FALSE(copy->activeSelf());
  // Recycling cancels the lifetime although the object itself survives, so work tied to the old
  // use stops. The respawned copy must then carry a lifetime that is not cancelled, as the last
  // check shows.
  EXPECT_EQ(ended, 1);
  const glm::quat turn = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  engine::GameObject* again = pools.Spawn(&crate, glm::vec3(4, 0, 2), turn);
  EXPECT_EQ(again, copy);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_NEAR(glm::length(again->transform().position() - glm::vec3(4, 0, 2)), 0, 1e-5);
  EXPECT_FALSE(again->Lifetime().IsCancelled());
}

// The position is set in world space. With the shelf at (5, 1, 5), a copy placed at local zero
// would end up at (5, 1, 5), so a world length of zero tells the two apart.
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
  // The second call has to log an error and leave the pool alone. Storing the copy again would
  // make the count 2 and let two later spawns share one object.
  pools.Recycle(copy);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Can't recycle object ObjectPoolManager/[Pool] Crate/"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, ", maybe you already recycled it!"));
  EXPECT_EQ(pools.CountPooled(&crate), 1);
}

TEST_F(Pools, RecycleAllTakesEveryCopyBack) {
  pools.Spawn(&crate);
  pools.Spawn(&crate);
  // Without an argument the call is not tied to one template, and here both copies belong to the
  // same pool, so the template's count and the total agree at 2.
  pools.RecycleAll();
  EXPECT_EQ(pools.CountSpawned(&crate), 0);
  EXPECT_EQ(pools.CountPooled(&crate), 2);
  EXPECT_EQ(pools.CountAllPooled(), 2);
}

TEST_F(Pools, ACopyDestroyedFromOutsideIsNeverHandedOutAgain) {
  engine::GameObject* copy = pools.Spawn(&crate);
  pools.Recycle(copy);
  // The copy dies while it lies in the pool, so the pool may be left with a dead entry. The next
  // spawn has to pass over it and still return a live, active object.
  engine::Object::Destroy(copy);
  Frame();
  engine::GameObject* next = pools.Spawn(&crate);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(next->IsDestroying());
}

TEST_F(Pools, ADestroyedPoolIsMadeAnewOnTheNextSpawn) {
  ObjectPool* pool = pools.CreatePool(&crate, 3);
  // The size counts just when the pool is first made. Asking for 5 after 3 returns the existing
  // pool and leaves it at 3.
  EXPECT_EQ(pools.CreatePool(&crate, 5), pool);  // the same pool; no new copies
  EXPECT_EQ(pools.CountPooled(&crate), 3);
  pools.DestroyPool(&crate);
  Frame();
  // Counting for a template that has no pool gives zero and is not an error.
  EXPECT_EQ(pools.CountPooled(&crate), 0);
  engine::GameObject* copy = pools.Spawn(&crate);
  EXPECT_EQ(copy->transform().parent()->gameObject().name(), "[Pool] Crate");
  EXPECT_EQ(pools.CountSpawned(&crate), 1);
}

// Both requests are made before any frame runs, so the second finds the first one's load still
// pending and shares it. They still receive two different copies.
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
  // Unloading what the active scene no longer needs must leave this template loaded, because the
  // pool goes on making copies from it.
  library.UnloadUnusedAssets(active).GetResult();
  EXPECT_TRUE(library.LoadedAssets().contains("Crate"));
  // The pool is found by its template, so the prototype is passed and not the copy. The spawn
  // result serves just as a check that there is something to clean up.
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
  // Filling is done once per component: waking has already made the 4 copies, and two explicit
  // calls leave the count at 4 instead of raising it to 8 or 12.
  startup.CreateStartupPools();
  startup.CreateStartupPools();
  EXPECT_EQ(pools.CountPooled(&crate), 4);
}

// The "asset" form names a template by key and resolves to that key's prototype, while "ref" names
// an object in the same document. Both kinds fill pools in the same way.
TEST_F(Pools, AStartupPoolIsReadFromADocumentWithItsModeAndTemplates) {
  AddCrateTemplate();
  engine::Scene level = engine::SceneManager::CreateScene("Level");
  auto& documents = engine::SceneDocuments::Current();
  documents.Build(serial::ParseJson(R"({"name": "Level", "objects": [
      {"name": "Shelf"},
      {"name": "Pools", "components": [{"type": "StartupPool", "fields": {
        "startupPoolMode": "BeforeFirstFrame",
        "startupPools": [{"size": 2, "prefab": {"asset": "Crate"}},
                         {"size": 1, "prefab": {"ref": "Shelf"}}]}}]}]})"),
                  "Level", level);
  auto* startup = engine::FindObjectOfType<StartupPool>();
  ASSERT_NE(startup, nullptr);
  EXPECT_EQ(startup->startupPoolMode, StartupPool::StartupPoolMode::BeforeFirstFrame);
  EXPECT_EQ(pools.CountAllPooled(), 0);  // not before its first frame
  // The mode delays the filling from the build to the first frame, so the counts turn from zero to
  // 2 and 1 here.
  Frame();
  EXPECT_EQ(pools.CountPooled(&documents.Prototype("Crate")), 2);
  EXPECT_EQ(pools.CountPooled(engine::GameObject::Find("Shelf")), 1);

  // The template source knows no "Nowhere", and the error appears while the document is built, not
  // later when a copy is first wanted.
  EXPECT_THROW(documents.Build(serial::ParseJson(R"({"name": "Broken", "objects": [
      {"name": "Pools", "components": [{"type": "StartupPool", "fields": {
        "startupPools": [{"size": 1, "prefab": {"asset": "Nowhere"}}]}}]}]})"),
                               "Broken", level),
               engine::SceneDocumentError);
}

// The extension functions take no manager argument, yet they have to reach the one the fixture
// built.
TEST_F(Pools, TheExtensionsForwardToTheManager) {
  engine::GameObject* copy = ObjectPoolExtensions::Spawn(&crate, glm::vec3(2, 0, 0));
  EXPECT_EQ(ObjectPoolExtensions::CountSpawned(&crate), 1);
  ObjectPoolExtensions::Recycle(copy);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(&crate), 1);
}

// One row per argument form, with the result expected of it. Positions and rotations are in world
// space, also when the copy goes under the shelf.
struct Placement {
  const char* form;
  bool underShelf;
  glm::vec3 position;
  glm::quat rotation;
};
const glm::quat kTurn = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
// The quaternion constructor takes w first, so this is the identity rotation.
const glm::quat kStraight(1, 0, 0, 0);
// The names are matched as strings in the test below, and the last row is the one handled after
// all the comparisons there. A new row needs its own branch, or it would be spawned with parent,
// position and rotation.
const Placement kPlacements[] = {
    {"template", false, {0, 0, 0}, kStraight},
    {"parent", true, {0, 0, 0}, kStraight},
    {"position", false, {1, 2, 3}, kStraight},
    {"parent, position", true, {1, 2, 3}, kStraight},
    {"position, rotation", false, {1, 2, 3}, kTurn},
    {"parent, position, rotation", true, {1, 2, 3}, kTurn},
};

// Must return void because the fatal assertion inside returns early. That assertion ends this
// helper and not the calling test, and it keeps the later checks from following a null copy.
void ExpectPlaced(const engine::GameObject* copy, const Placement& c,
                  const engine::Transform& shelf, const char* how) {
  ASSERT_NE(copy, nullptr) << how << " " << c.form;
  EXPECT_EQ(copy->transform().parent() == &shelf, c.underShelf) << how << " " << c.form;
  EXPECT_NEAR(glm::length(copy->transform().position() - c.position), 0, 1e-5)
      << how << " " << c.form;
  // A quaternion and its negation describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), c.rotation)), 1, 1e-5)
      << how << " " << c.form;
}

TEST_F(Pools, EveryComponentAndKeyFormPlacesTheCopyAsItsTemplateFormDoes) {
  AddCrateTemplate();
  auto& shelf = engine::GameObject::Create("Shelf");
  shelf.transform().SetPosition({5, 1, 5});
  engine::Transform* at = &shelf.transform();
  for (const auto& c : kPlacements) {
    const std::string form = c.form;
    Label* byComponent = nullptr;
    Label* byExtension = nullptr;
    // The lambda is called on the spot, so one chain of branches can pick the overload for three
    // ways of spawning. It returns the task by key and hands the other two copies back through the
    // captured pointers.
    async::Task<engine::GameObject*> byKey = [&]() -> async::Task<engine::GameObject*> {
      if (form == "template") {
        byComponent = pools.Spawn(&crateLabel);
        byExtension = ObjectPoolExtensions::Spawn(&crateLabel);
        return pools.Spawn(std::string("Crate"));
      }
      if (form == "parent") {
        byComponent = pools.Spawn(&crateLabel, at);
        byExtension = ObjectPoolExtensions::Spawn(&crateLabel, at);
        return pools.Spawn(std::string("Crate"), at);
      }
      if (form == "position") {
        byComponent = pools.Spawn(&crateLabel, c.position);
        byExtension = ObjectPoolExtensions::Spawn(&crateLabel, c.position);
        return pools.Spawn(std::string("Crate"), c.position);
      }
      if (form == "parent, position") {
        byComponent = pools.Spawn(&crateLabel, at, c.position);
        byExtension = ObjectPoolExtensions::Spawn(&crateLabel, at, c.position);
        return pools.Spawn(std::string("Crate"), at, c.position);
      }
      if (form == "position, rotation") {
        byComponent = pools.Spawn(&crateLabel, c.position, c.rotation);
        byExtension = ObjectPoolExtensions::Spawn(&crateLabel, c.position, c.rotation);
        return pools.Spawn(std::string("Crate"), c.position, c.rotation);
      }
      byComponent = pools.Spawn(&crateLabel, at, c.position, c.rotation);
      byExtension = ObjectPoolExtensions::Spawn(&crateLabel, at, c.position, c.rotation);
      return pools.Spawn(std::string("Crate"), at, c.position, c.rotation);
    }();
    // The component and extension copies exist already. The frame is for the task by key, whose
    // result may not be read before it is done.
    Frame();
    ASSERT_TRUE(byKey.IsDone()) << c.form;
    ExpectPlaced(byComponent != nullptr ? &byComponent->gameObject() : nullptr, c, *at,
                 "component");
    EXPECT_NE(byComponent, &crateLabel);
    ExpectPlaced(byExtension != nullptr ? &byExtension->gameObject() : nullptr, c, *at,
                 "extension");
    ExpectPlaced(byKey.GetResult(), c, *at, "key");
  }
  // Six forms, each spawned once by component and once by extension, make 12. The six copies by
  // key belong to the other template's pool.
  EXPECT_EQ(pools.CountSpawned(&crateLabel), 12);
}

TEST_F(Pools, TheComponentFormsCountListAndCleanUpTheTemplatesCopies) {
  ObjectPool* pool = pools.CreatePool(&crateLabel, 2);
  EXPECT_EQ(pools.CreatePool(&crate, 5), pool);
  Label* out = pools.Spawn(&crateLabel);
  EXPECT_EQ(pools.CountPooled(&crateLabel), 1);
  EXPECT_EQ(pools.CountSpawned(&crateLabel), 1);
  EXPECT_EQ(pools.GetSpawned(&crateLabel), std::vector<Label*>{out});
  // The list starts with the template's own label, so appending can be told from replacing: with
  // the flag set, one old entry and one pooled copy give 2. Without it, the list is cleared first
  // and ends with 1.
  std::vector<Label*> kept = {&crateLabel};
  const std::vector<Label*> pooled = ObjectPoolExtensions::GetPooled(&crateLabel, &kept, true);
  ASSERT_EQ(pooled.size(), 2u);
  EXPECT_EQ(pooled[0], &crateLabel);
  EXPECT_NE(pooled[1], out);
  EXPECT_EQ(kept, pooled);  // the caller's list is filled too
  EXPECT_EQ(ObjectPoolExtensions::GetSpawned(&crateLabel, &kept).size(), 1u);  // cleared first

  pools.Recycle(out);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(&crateLabel), 2);
  // A spawn followed by a recycle leaves the count at 2, so the clean-up further down starts from
  // a full pool.
  ObjectPoolExtensions::Recycle(ObjectPoolExtensions::Spawn(&crateLabel));
  pools.Spawn(&crateLabel);
  ObjectPoolExtensions::RecycleAll(&crateLabel);
  EXPECT_EQ(ObjectPoolExtensions::CountSpawned(&crateLabel), 0);
  // Removes the copies lying in the pool. The pool itself remains usable, as the spawn that
  // follows shows.
  ObjectPoolExtensions::CleanUpPooled(&crateLabel);
  EXPECT_EQ(pools.CountPooled(&crate), 0);

  pools.Spawn(&crateLabel);
  ObjectPoolExtensions::CleaUpAll(&crateLabel);  // every copy goes, and the pool is forgotten
  EXPECT_EQ(pools.CountSpawned(&crate), 0);
  // With no size given the new pool starts empty. Finding nothing in it confirms that the earlier
  // pool's contents did not carry over.
  EXPECT_EQ(ObjectPoolExtensions::CreatePool(&crateLabel)->pooledObjects.size(), 0u);
  ObjectPoolExtensions::DestroyPool(&crateLabel);
  Frame();
  EXPECT_EQ(pools.CountAllPooled(), 0);
}

// The task answers with the component on the new copy, and the mode read from the template's
// document has reached that copy.
TEST_F(Pools, SpawnByKeyAsAComponentAnswersWithTheCopysComponent) {
  AddCrateTemplate();
  auto spawn = pools.Spawn<StartupPool>(std::string("Crate"));
  Frame();
  ASSERT_TRUE(spawn.IsDone());
  ASSERT_NE(spawn.GetResult(), nullptr);
  EXPECT_EQ(spawn.GetResult()->startupPoolMode, StartupPool::StartupPoolMode::CallManually);
}

TEST_F(Pools, ACopyThePoolAlreadyHoldsIsRefusedSoItIsNeverHandedOutTwice) {
  engine::GameObject* copy = pools.Spawn(&crate);
  // With a pool already in place, creating one of size 0 is a way to look it up. Recycling on the
  // pool directly leaves the manager to find out for itself that the copy is already back.
  pools.CreatePool(&crate, 0)->Recycle(copy);  // taken back behind the manager's back
  pools.Recycle(copy);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, ", maybe you already recycled it!"));
  EXPECT_EQ(pools.CountPooled(&crate), 1);
  engine::GameObject* first = pools.Spawn(&crate);
  engine::GameObject* second = pools.Spawn(&crate);
  EXPECT_NE(first, second);

  // Being inactive must not be taken as proof that a copy is pooled. One copy is still out and
  // this one goes back, hence one spawned and one pooled.
  second->SetActive(false);  // hidden by the game before it goes back: an ordinary recycle
  pools.Recycle(second);
  EXPECT_EQ(pools.CountPooled(&crate), 1);
  EXPECT_EQ(pools.CountSpawned(&crate), 1);
}

TEST_F(Pools, ASceneTemplateUnloadedTogetherWithItsPoolLeavesNothingBehind) {
  engine::Scene level = engine::SceneManager::CreateScene("Level");
  // The level is made active first so that the holder and the template are created inside it and
  // go away with it.
  engine::SceneManager::SetActiveScene(level);
  auto& holder = engine::GameObject::Create("Pools");
  auto& barrel = engine::GameObject::Create("Barrel");  // a template that lives in the level
  pools.CreatePool(&barrel, 1, &holder);
  pools.Spawn(&barrel);
  // The first spawn took the single prepared copy, so this one is new and is put back. The unload
  // thus meets one copy in use and one at rest.
  pools.Recycle(pools.Spawn(&barrel, glm::vec3(1, 0, 0)));
  engine::SceneManager::UnloadSceneAsync(level);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Level").isLoaded());
  EXPECT_EQ(pools.CountAllPooled(), 0);
  // Must cope with copies that were destroyed with their scene, before the manager is asked for a
  // new pool.
  pools.RecycleAll();
  engine::GameObject* copy = pools.Spawn(&crate);  // a new default root for the next pool
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent()->parent()->gameObject().name(), "ObjectPoolManager");
}

TEST_F(Pools, ASpawnByKeyWhoseParentDiedDuringTheLoadComesOutAtTheRoot) {
  AddCrateTemplate();
  auto& shelf = engine::GameObject::Create("Shelf");
  auto spawn = pools.Spawn(std::string("Crate"), &shelf.transform(), glm::vec3(2, 0, 0));
  // The parent is destroyed while the template is still loading, so the spawn must check it again
  // when the load ends. The copy falls back to its pool's object and keeps the requested world
  // position.
  engine::Object::Destroy(&shelf);
  Frame();
  Frame();
  ASSERT_TRUE(spawn.IsDone());
  engine::GameObject* copy = spawn.GetResult();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent()->gameObject().name(), "[Pool] Crate");
  EXPECT_NEAR(glm::length(copy->transform().position() - glm::vec3(2, 0, 0)), 0, 1e-5);
}

TEST_F(Pools, ADelayedRecycleOfADestroyedCopyIsAnError) {
  engine::GameObject* copy = pools.Spawn(&crate);
  auto recycle = pools.Recycle(copy, 0.05f);
  engine::Object::Destroy(copy);
  // Six frames of 1/60 s make 0.1 s, well past the delay of 0.05 s. The copy is gone by then, so
  // the task ends with an error in the log, and neither count includes the copy.
  for (int i = 0; i < 6; ++i)
    Frame();
  ASSERT_TRUE(recycle.IsDone());
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "Object is null, it's already destroyed, can't recycle it!"));
  EXPECT_EQ(pools.CountSpawned(&crate), 0);
  EXPECT_EQ(pools.CountPooled(&crate), 0);
}

}  // namespace
}  // namespace zorrel::core
