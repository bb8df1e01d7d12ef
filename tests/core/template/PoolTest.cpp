/*
 * Exercises Pool, which hands out copies of a template object and takes them back when they are
 * deactivated. A pool makes its copies on the first request, and later requests look for a free
 * copy before growing, if growing is allowed. Besides the single-template pools, the tests cover
 * pools that choose among several templates by weight, and the PoolManager registry that counts
 * spawned copies. Destruction is requested first and checked after Step, which lets the engine
 * carry it out.
 */
#include "core/template/pools/Pool.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

class TemplatePool : public zorrel::testing::HostFixture {
 protected:
  engine::GameObject& prefab = Make("Coin");
  engine::GameObject& container = Make("Coins");

  // The returned pool has made no copies yet; they appear under the container with the first
  // GetPooledObject.
  Pool MakePool(int size, bool grow) {
    return Pool(PoolSettings("Coins", &prefab, size, grow, &container.transform()));
  }
};

TEST_F(TemplatePool, CopiesAreMadeOnFirstUseAndHandedOutUntilExhausted) {
  struct Case {
    bool grow;
    bool thirdIsGiven;
  };
  // Both pools start with two copies, so the third request is the one that tells them apart: the
  // fixed pool returns null and the growing one adds a copy.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    Pool pool = MakePool(2, c.grow);
    EXPECT_TRUE(pool.PooledObjects().empty());
    engine::GameObject* first = pool.GetPooledObject();
    engine::GameObject* second = pool.GetPooledObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(&first->transform().parent()->gameObject(), &container);
    engine::GameObject* third = pool.GetPooledObject();
    EXPECT_EQ(third != nullptr, c.thirdIsGiven) << "grow " << c.grow;
    if (third != nullptr) {
      // The number in a copy's name is the registry's total of spawned objects, which counts
      // across pools. It is therefore read right after the third copy was made rather than written
      // as a constant.
      const std::string expected =
          "Coin e" + std::to_string(PoolManager::Instance().SpawnedObjectsAmount());
      EXPECT_EQ(third->name(), expected);
      EXPECT_EQ(pool.PooledObjects().size(), 3u);
    }
    // A copy given back is handed out again before any other grows.
    first->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), first);
  }
}

TEST_F(TemplatePool, ACopyDestroyedFromOutsideIsReplacedInPlace) {
  Pool pool = MakePool(2, false);
  engine::GameObject* first = pool.GetPooledObject(false);
  ASSERT_NE(first, nullptr);
  // The Ref can tell that its object is gone. The raw pointer must not be followed after Step, so
  // the check goes through the Ref.
  const engine::Ref<engine::GameObject> gone(first);
  engine::Object::Destroy(first);
  Step();
  ASSERT_TRUE(gone.IsGone());

  engine::GameObject* replacement = pool.GetPooledObject();
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(pool.PooledObjects().size(), 2u);
  // The new copy takes over slot 0, where the destroyed one was, so the list keeps its two entries
  // even though this pool may not grow.
  EXPECT_EQ(pool.PooledObjects()[0].Get(), replacement);
  // Finding the text at position 0 with rfind makes this a starts-with test; the number after the
  // space is left open.
  EXPECT_EQ(replacement->name().rfind("Coin ", 0), 0u);
}

TEST_F(TemplatePool, ReturningEverythingPutsCopiesBackUnderTheContainerWhereTheyStand) {
  engine::GameObject& counter = Make("Counter");
  counter.transform().SetPosition({5, 0, 0});
  Pool pool = MakePool(2, false);
  // The local position counts from the counter at (5, 0, 0), so (1, 2, 3) lands at (6, 2, 3) in
  // the world. The scale of 2 belongs to the icon itself and does not move it.
  engine::GameObject* icon = pool.GetPooledObject(PooledObjectSettings()
                                                      .SetParrent(&counter.transform())
                                                      .SetLocalPosition({1, 2, 3})
                                                      .SetLocalScale(glm::vec3(2)));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform().position(), glm::vec3(6, 2, 3));

  pool.ReturnToPoolEverything(true);
  EXPECT_EQ(&icon->transform().parent()->gameObject(), &container);
  // The parent changed from the counter to the container, but the world position was kept, so the
  // local position was not simply carried over.
  EXPECT_EQ(icon->transform().position(), glm::vec3(6, 2, 3));
  EXPECT_FALSE(icon->activeSelf());
}

TEST_F(TemplatePool, HierarchyVariantCountsACopyUnderAnInactiveParentAsFree) {
  Pool pool = MakePool(1, false);
  engine::GameObject* icon = pool.GetPooledObject();
  engine::GameObject& hidden = Make("Hidden");
  hidden.SetActive(false);
  // The icon's own active flag stays true; only its parent is inactive. GetPooledObject goes by
  // the copy's own flag and finds nothing free in a fixed pool of one, while the hierarchy variant
  // sees a copy that is not active in the scene and reuses it.
  icon->transform().SetParent(&hidden.transform());
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
  EXPECT_EQ(pool.GetHierarchyPooledObject(glm::vec3(0, 1, 0)), icon);
}

TEST_F(TemplatePool, MultiTypePoolPicksTemplatesByWeight) {
  engine::GameObject& rare = Make("Rare");
  PoolSettings settings;
  settings.name = "Loot";
  settings.type = Pool::PoolType::Multi;
  settings.size = 1;
  settings.multiPoolPrefabsList = {{&prefab, 75, false}, {&rare, 25, false}};
  Pool pool(settings);

  std::map<std::string, int> picks;
  // Each copy is given back before the next pick, so one copy per template is enough. With weights
  // of 75 and 25, about 300 of 400 picks should be Coin. The standard deviation is about 8.7, so
  // the bounds of 250 and 350 lie more than five deviations away and chance should hardly ever
  // fail the test.
  for (int i = 0; i < 400; ++i) {
    engine::GameObject* object = pool.GetPooledObject();
    ASSERT_NE(object, nullptr);
    // Copies are named after their template, then a space and a suffix, so the part before the
    // first space is the template's name.
    ++picks[object->name().substr(0, object->name().find(' '))];
    object->SetActive(false);
  }
  EXPECT_EQ(picks["Coin"] + picks["Rare"], 400);
  EXPECT_GT(picks["Coin"], 250);
  EXPECT_LT(picks["Coin"], 350);
  // Each template's list grew only from its own copies.
  ASSERT_EQ(pool.MultiPooledObjects().size(), 2u);
  EXPECT_EQ(pool.MultiPooledObjects()[1][0]->name().rfind("Rare", 0), 0u);
}

TEST_F(TemplatePool, MultiTypeDestroyedCopyIsReplacedFromItsOwnTemplate) {
  PoolSettings settings;
  settings.name = "Only";
  settings.type = Pool::PoolType::Multi;
  settings.size = 1;
  settings.autoSizeIncrement = false;
  settings.multiPoolPrefabsList = {{&prefab, 100, false}};
  Pool pool(settings);
  engine::GameObject* copy = pool.GetPooledObject(false);
  // The only copy is destroyed and the pool may not grow, so the next request can succeed only by
  // refilling the same slot.
  engine::Object::Destroy(copy);
  Step();
  engine::GameObject* replacement = pool.GetPooledObject();
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(pool.MultiPooledObjects()[0][0].Get(), replacement);
}

TEST_F(TemplatePool, RecalculatedWeightsShareWhatTheLockedOnesLeave) {
  struct Case {
    std::vector<std::pair<int, bool>> weights;  // weight, locked
    std::vector<int> expected;
  };
  // Unlocked entries split what the locked ones leave of 100, whatever weight they had before, and
  // the first takes the remainder. Three unlocked entries get 34, 33 and 33; with 10 and 0 locked,
  // the other two get 45 each and the earlier 5 is lost. When all are locked nothing changes, even
  // though 30 and 20 do not add up to 100.
  const Case cases[] = {
      {{{0, false}, {0, false}, {0, false}}, {34, 33, 33}},
      {{{40, true}, {0, false}, {0, false}, {0, false}}, {40, 20, 20, 20}},
      {{{10, true}, {0, false}, {5, false}, {0, true}}, {10, 45, 45, 0}},
      {{{30, true}, {20, true}}, {30, 20}},
  };
  for (const Case& c : cases) {
    PoolSettings settings;
    settings.type = Pool::PoolType::Multi;
    for (const auto& [weight, locked] : c.weights)
      settings.multiPoolPrefabsList.push_back({&prefab, weight, locked});
    Pool pool(settings);
    pool.RecalculateWeights();
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(pool.MultiPoolPrefabAt(static_cast<int>(i)).weight, c.expected[i]) << i;
  }
}

TEST_F(TemplatePool, APoolWithoutTemplateSaysSoAndGivesNothing) {
  // The capture is set up before the request because the error is logged while the pool tries to
  // make its copies.
  engine::LogCapture log;
  Pool pool(PoolSettings("Empty", nullptr, 2, true, nullptr));
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "[PoolManager] There's no attached prefab at pool: \"Empty\""));
  EXPECT_FALSE(pool.Inited());
}

TEST_F(TemplatePool, ClearDestroysTheCopiesAndTheNextRequestRefills) {
  Pool pool = MakePool(2, false);
  // Kept as a Ref because Clear destroys the copy, and only a Ref can be asked about it
  // afterwards.
  engine::Ref<engine::GameObject> first(pool.GetPooledObject());
  pool.Clear();
  Step();
  EXPECT_TRUE(first.IsGone());
  EXPECT_TRUE(pool.PooledObjects().empty());
  EXPECT_NE(pool.GetPooledObject(), nullptr);
  // The refill brings back the full size of two, not just the one copy requested.
  EXPECT_EQ(pool.PooledObjects().size(), 2u);
}

TEST_F(TemplatePool, TheRegistryIsForgottenWhenItsObjectIsDestroyed) {
  Pool pool = MakePool(1, false);
  pool.GetPooledObject();
  EXPECT_NE(PoolManager::TryInstance(), nullptr);
  engine::Object::Destroy(&PoolManager::Instance().gameObject());
  Step();
  // TryInstance reports the missing registry as null and does not create a new one.
  EXPECT_EQ(PoolManager::TryInstance(), nullptr);
}

}  // namespace
}  // namespace zorrel::core
