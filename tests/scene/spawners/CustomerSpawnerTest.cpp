// Shopper spawners on a fake clock and a seeded generator: the spawn loop's timing, its
// capacity, the waiting count, the rows it takes and the online-order draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/async/Waits.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/level/NavMeshController.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/spawners/MultipleDemandHumanCustomerSpawner.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/tables/TableZoneBehaviour.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "tests/support/world/ActorFixture.h"

namespace zorrel::testing {
namespace {

using world::ObjectState;

// A spawner whose pool load takes a time of the test's choosing.
template <class Base>
class TestSpawner final : public Base {
 public:
  engine::GameObject* prefab = nullptr;
  // Each copy is listed once, in the order it first came out of the pool, so the size counts
  // distinct objects and not spawns.
  std::vector<engine::GameObject*> made;
  // Clock times in seconds of the pool requests, including those that yield no copy or are still
  // loading.
  std::vector<double> attempts;
  float loadSeconds = 0;

 protected:
  // The time is noted before the key is checked and before the wait, so attempts grows at the
  // moment of asking while made grows when a copy lands. Comparing the two tells a spawn that was
  // not tried from one that failed or is still loading.
  async::Task<engine::GameObject*> SpawnFromPool(std::string key, glm::vec3 position,
                                                 glm::quat rotation) override {
    attempts.push_back(static_cast<double>(engine::Time::time()));
    if (key != "Shopper")
      co_return nullptr;
    if (loadSeconds > 0)
      co_await async::Delay(loadSeconds);
    engine::GameObject* copy = core::ObjectPoolExtensions::Spawn(prefab, position, rotation);
    // A copy that went back to the pool and is taken again is already listed and must not be added
    // twice.
    if (std::find(made.begin(), made.end(), copy) == made.end())
      made.push_back(copy);
    co_return copy;
  }
};

// Gives each test a walkable ground and a pool over one inactive shopper prefab. The members are
// built before the constructor body runs, so the pool manager already exists when the body creates
// the pool.
class CustomerSpawnerTest : public ActorFixture {
 protected:
  CustomerSpawnerTest() {
    // Reseeding the shared generator makes the random gaps and demand counts repeat from run to
    // run, whatever tests ran before.
    engine::Random::Shared().Seed(7);
    auto& ground = engine::GameObject::Create("Ground");
    ground.AddComponent<navigation::NavWalkableArea>().size = {20, 20};
    scene::NavMeshController::Initialise(&ground.AddComponent<navigation::NavMeshSurface>());
    scene::NavMeshController::CalculateNavMesh([] {});
    Seconds(0.1f);
    prefab = &engine::GameObject::Create("ShopperPrefab");
    prefab->SetActive(false);
    auto& brain = prefab->AddComponent<world::HumanObjectBrain>();
    // The states the tests look for get behaviours that do nothing, so a shopper stays where the
    // spawner or the test puts it.
    for (ObjectState state : {ObjectState::GoToStore, ObjectState::Treated, ObjectState::Waiting})
      brain.mainProcessStates.push_back(
          {state, std::make_unique<world::DoNothingStateBehaviour>()});
    // Since the default is Waiting, a shopper found in GoToStore must have been moved there by its
    // spawn.
    brain.defaultState = ObjectState::Waiting;
    prefab->AddComponent<stations::MultipleItemsDemandController>();
    core::ObjectPoolExtensions::CreatePool(prefab);
  }
  // The controller is reached through static calls, so its state would otherwise carry over from
  // this test's scene into the next.
  ~CustomerSpawnerTest() override { scene::NavMeshController::Reset(); }

  // The single row {1, 3} draws 1 or 2, as the upper bound is left out; equal bounds such as {2,
  // 2} give that very number. Base chooses the spawner class under test, with the same pool
  // override on top.
  template <class Base = scene::HumanCustomerSpawner>
  TestSpawner<Base>& Spawner(int capacity) {
    auto& spawner = engine::GameObject::Create("Spawner").AddComponent<TestSpawner<Base>>();
    spawner.customerTemplates = {"Shopper"};
    spawner.maxWaitingCustomer = capacity;
    spawner.demandInfos = {{"Carrot", {1, 3}}};
    spawner.prefab = prefab;
    return spawner;
  }
  // Copies that went back to the pool stay listed in made but are inactive, so they drop out of
  // this count.
  static int Active(const std::vector<engine::GameObject*>& made) {
    int n = 0;
    for (auto* copy : made)
      n += copy->activeSelf() ? 1 : 0;
    return n;
  }
  di::Container container;
  core::GameAssets library;
  // Built from library and container, so it has to be declared after both; members are constructed
  // in order of declaration.
  core::ObjectPoolManager pools{library, container};
  engine::GameObject* prefab = nullptr;
};

// With the first attempt at 3 s and gaps of at most 4 s, the seventh comes no later than 3 + 6 * 4
// = 27 s, so 30 s must show at least seven. Gaps of at least 2 s allow about 14, far below the
// capacity of 100, which therefore plays no part.
TEST_F(CustomerSpawnerTest, TheFirstAttemptComesAfterTheDelayThenEveryTwoToFourSeconds) {
  auto& spawner = Spawner(100);
  const double start = static_cast<double>(engine::Time::time());
  spawner.Initialise(zone);
  // Two loops side by side would both ask at 3 s, and the gap of 0 between those attempts would
  // fail the check below.
  spawner.Initialise(zone);  // a second start finds the running loop
  Seconds(30);
  ASSERT_GE(spawner.attempts.size(), 7u);
  EXPECT_NEAR(spawner.attempts[0] - start, 3.0, 0.05);
  for (std::size_t i = 1; i < spawner.attempts.size(); ++i) {
    const double gap = spawner.attempts[i] - spawner.attempts[i - 1];
    EXPECT_GE(gap, 2.0 - 0.05);
    EXPECT_LE(gap, 4.0 + 0.05);
  }
  // Nobody is treated or destroyed in this test, so each attempt still counts as one waiting
  // shopper.
  EXPECT_EQ(spawner.currentWaitingCustomer, static_cast<int>(spawner.attempts.size()));
  auto* demand = spawner.made[0]->GetComponent<stations::MultipleItemsDemandController>();
  const int wanted = demand->InputRequirements()->at("Carrot");
  EXPECT_TRUE(wanted == 1 || wanted == 2);
  EXPECT_EQ(StateOf(*spawner.made[0]->GetComponent<world::ObjectBrain>()), ObjectState::GoToStore);
}

TEST_F(CustomerSpawnerTest, ASlowPoolNeverOvershootsTheCapacityAndDisableStopsTheLoop) {
  auto& spawner = Spawner(2);
  // The load outlasts the longest gap of 4 s. A loop that neither waited for a load nor counted
  // those under way could ask at about 3, 6, 9 and 12 s before the first copy lands at 13 s, and
  // go past the capacity of 2.
  spawner.loadSeconds = 10;
  spawner.Initialise(zone);
  Seconds(40);
  EXPECT_EQ(spawner.attempts.size(), 2u);
  EXPECT_EQ(spawner.currentWaitingCustomer, 2);
  spawner.DisableAutoSpawn();
  EXPECT_FALSE(spawner.IsAutoSpawning());
  // Raising the maximum takes away the other reason for not spawning. The next 10 s would hold at
  // least two attempts if the loop were still running.
  spawner.maxWaitingCustomer = 100;
  Seconds(10);
  EXPECT_EQ(spawner.attempts.size(), 2u);
}

// A visitor leaves the waiting count either by being treated or by being destroyed untreated,
// whichever comes first. Two visitors go out by the two routes, and the treated one is then
// destroyed as well, which must not bring the count to -1.
TEST_F(CustomerSpawnerTest, TheWaitingCountFallsOncePerVisitor) {
  auto& spawner = Spawner(0);
  auto first = spawner.SpawnCustomerWithDemand();
  auto second = spawner.SpawnCustomerWithDemand();
  Seconds(0.1f);
  ASSERT_EQ(spawner.currentWaitingCustomer, 2);
  auto* lost = spawner.made[0]->GetComponent<world::ObjectBrain>();
  auto* served = spawner.made[1]->GetComponent<world::ObjectBrain>();
  lost->Destroy();  // gone before it was treated
  EXPECT_EQ(spawner.currentWaitingCustomer, 1);
  served->GetObjectStateMachineController().SetState(ObjectState::Treated);
  EXPECT_EQ(spawner.currentWaitingCustomer, 0);
  served->Destroy();
  EXPECT_EQ(spawner.currentWaitingCustomer, 0);
  // The copies come back for new visitors, counted afresh.
  auto third = spawner.SpawnCustomerWithDemand();
  Seconds(0.1f);
  EXPECT_EQ(spawner.currentWaitingCustomer, 1);
  // The third visitor reuses one of the two returned copies, so made stays at 2 and one copy is
  // left in the pool.
  EXPECT_EQ(spawner.made.size(), 2u);
  EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(prefab), 1);
}

TEST_F(CustomerSpawnerTest, TutorialSpawnsIgnoreTheCapacity) {
  auto& spawner = Spawner(0);
  spawner.Initialise(zone);
  // Long enough for the first attempt at 3 s and at least one more, had the capacity allowed them.
  Seconds(10);
  EXPECT_TRUE(spawner.attempts.empty());  // capacity 0: the loop runs and never spawns
  // Five direct requests all give an active shopper although the maximum is 0: the limit is
  // applied by the loop and not by SpawnCustomerWithDemand.
  std::vector<async::Task<world::ObjectBrain*>> spawns;
  for (int i = 0; i < 5; ++i)
    spawns.push_back(spawner.SpawnCustomerWithDemand());
  Seconds(0.1f);
  EXPECT_EQ(Active(spawner.made), 5);
}

TEST_F(CustomerSpawnerTest, ASpawnLandingAfterItsSpawnerIsGoneGoesBackToThePool) {
  auto& spawner = Spawner(5);
  spawner.loadSeconds = 1;
  auto spawn = spawner.SpawnCustomerWithDemand();
  // The spawner is disabled while the 1 s load is under way. The copy still lands, which is why
  // made holds one, but it has to be returned at once and must not leave the waiting count raised.
  spawner.SetEnabled(false);
  Seconds(2);
  ASSERT_EQ(spawner.made.size(), 1u);
  EXPECT_FALSE(spawner.made[0]->activeSelf());
  EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(prefab), 1);
  EXPECT_EQ(spawner.currentWaitingCustomer, 0);
}

TEST_F(CustomerSpawnerTest, HostileRowsAreDroppedAndASpawnerWithoutRowsIdles) {
  scene::QueueTableBlueprint table;
  // The lines after the first leave the zone and table columns empty and so add demand rows to the
  // same table. Two rows survive: Carrot 1 to 3 and Zero 0 to 0.
  table.DeserializeFromCsv(
      "ZoneId,Icon,QueueTableIndexInZone,QueueTableIsPermanentOpened,QueueTableCostType,"
      "QueueTableCostAmount,Customers,MaxQueuingCustomers,DemandItemId,MinDemandNum,MaxDemandNum\n"
      "0,,0,true,Coin,0,Shopper,-3,Carrot,1,3\n"
      ",,,,,,,,Mystery,1,2\n,,,,,,,,Apple,-1,2\n,,,,,,,,Pear,3,2\n,,,,,,,,Carrot,5,6\n"
      ",,,,,,,,Zero,0,0\n");
  const scene::QueueTableRecord* found = nullptr;
  for (const auto& [index, record] : table.GetDataById(0).QueueTableRecords)
    found = &record;
  ASSERT_NE(found, nullptr);
  const scene::QueueTableRecord& row = *found;
  auto& spawner = Spawner(5);
  // Has to be set before BindData, which asks it about the rows' items and drops Mystery on its
  // answer.
  spawner.isKnownItem = [](const std::string& id) { return id != "Mystery"; };
  engine::LogCapture log;
  spawner.BindData(row);
  // The row's maximum of -3 is raised to 0.
  EXPECT_EQ(spawner.maxWaitingCustomer, 0);
  ASSERT_EQ(spawner.demandInfos.size(), 2u);
  EXPECT_EQ(spawner.demandInfos[0].ValueRange.min, 1);
  EXPECT_EQ(spawner.demandInfos[1].RequiredItem, "Zero");
  // One error for each dropped row: the unknown Mystery, Apple with its negative minimum, Pear
  // with 3 above 2, and the second Carrot row. Raising the negative maximum adds none.
  EXPECT_EQ(log.Count(engine::LogType::Error), 4);

  // A draw of 0 items spawns nobody.
  spawner.demandInfos = {{"Zero", {0, 0}}};
  auto none = spawner.SpawnCustomerWithDemand();
  Seconds(0.1f);
  EXPECT_TRUE(spawner.made.empty());

  // No rows at all: logged once however often it is asked.
  spawner.demandInfos.clear();
  // Clears the errors of the dropped rows, so that the count below holds those of the empty list
  // alone.
  log.Clear();
  for (int i = 0; i < 3; ++i)
    auto idle = spawner.SpawnCustomerWithDemand();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  // Neither the draw of 0 nor the empty list got as far as asking the pool.
  EXPECT_TRUE(spawner.attempts.empty());

  // An unknown template key ends that spawn.
  spawner.demandInfos = {{"Carrot", {1, 1}}};
  spawner.customerTemplates = {"Nobody"};
  auto unknown = spawner.SpawnCustomerWithDemand();
  Seconds(0.1f);
  // The pool was asked once and gave nothing, so the waiting count must not keep a place for the
  // shopper who did not come.
  EXPECT_EQ(spawner.attempts.size(), 1u);
  EXPECT_EQ(spawner.currentWaitingCustomer, 0);
}

// The zone's row fills in the lists the template leaves out; with no row to take them from, a
// spawner missing its kind's list says so and stays idle.
TEST_F(CustomerSpawnerTest, ListsTheTemplateLeavesOutComeFromTheZonesRow) {
  engine::LogCapture log;
  auto& shoppers = Spawner(5);
  shoppers.customerTemplates.clear();
  auto& thieves = Spawner(5);
  // This spawner still has the customer list from the helper. It is idle because a thief spawner
  // looks at thiefTemplates, which is empty.
  thieves.customerSpawnerType = scene::CustomerSpawnerType::Thief;
  shoppers.Initialise(zone);
  thieves.Initialise(zone);
  EXPECT_FALSE(shoppers.IsAutoSpawning());
  EXPECT_FALSE(thieves.IsAutoSpawning());
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "No customer templates were found for the customer spawner"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "No thief templates were found for the customer spawner"));

  scene::ZoneRecord row;
  row.Customers = {"Courier"};
  row.Thieves = {"Shopper"};
  scene::ZoneData data;
  data.ZoneRecord = &row;
  zone->zoneData = &data;
  auto& own = Spawner(5);
  // Initialise is called again on the two that stayed idle: a failed start must not stop a later
  // one from succeeding once the row is there.
  for (auto* spawner : {&shoppers, &thieves, &own})
    spawner->Initialise(zone);
  EXPECT_TRUE(shoppers.IsAutoSpawning());
  EXPECT_TRUE(thieves.IsAutoSpawning());
  EXPECT_EQ(shoppers.customerTemplates, (std::vector<std::string>{"Courier"}));
  EXPECT_EQ(own.customerTemplates, (std::vector<std::string>{"Shopper"}));  // its own list stays
  EXPECT_EQ(thieves.thiefTemplates, (std::vector<std::string>{"Shopper"}));
  // Just past the first attempt at 3 s and before the earliest second one at 5 s, so exactly one
  // thief is expected.
  Seconds(3.1f);
  EXPECT_EQ(thieves.made.size(), 1u);  // a thief out of the row's list
  for (auto* spawner : {&shoppers, &thieves, &own})
    spawner->DisableAutoSpawn();
  // The zone belongs to the fixture while data and row are locals of this test, so the pointer is
  // taken back before they go.
  zone->zoneData = nullptr;
}

// Couriers bring animals only while those already waiting are fewer than the free tables and
// than the spawner's maximum.
TEST_F(CustomerSpawnerTest, ACourierComesWhileTheWaitingAreFewerThanTheFreeTablesAndTheMaximum) {
  auto& couriers =
      engine::GameObject::Create("Couriers").AddComponent<scene::ShipperCustomerSpawner>();
  couriers.customerTemplates = {"Courier"};
  couriers.Initialise(zone);
  // The cases ask CanSpawnNewCustomer directly, so the loop is stopped to keep couriers of its own
  // out of the way.
  couriers.DisableAutoSpawn();
  auto& group = engine::GameObject::Create("Tables").AddComponent<scene::TableZoneBehaviour>();
  zone->tableZones.push_back(&group);
  struct Case {
    int freeTables;
    int waiting;
    int maxWaiting;
    bool spawns;
  };
  // Both comparisons are strict. One waiting is below 2 tables and below 7, so a courier comes; 2
  // waiting against 2 tables is a tie and refused; 1 waiting is below 3 tables but ties with the
  // maximum of 1; with no tables, even 0 waiting is too many.
  for (const Case c :
       {Case{2, 1, 7, true}, Case{2, 2, 7, false}, Case{3, 1, 1, false}, Case{0, 0, 7, false}}) {
    group.tableBehaviours.clear();
    for (int i = 0; i < c.freeTables; ++i)
      group.tableBehaviours.push_back(
          &engine::GameObject::Create("Table").AddComponent<scene::TableBehaviour>());
    zone->waitingObjectList.clear();
    for (int i = 0; i < c.waiting; ++i)
      zone->waitingObjectList.push_back(
          &engine::GameObject::Create("Waiting").AddComponent<world::ObjectBrain>());
    couriers.maxWaitingCustomer = c.maxWaiting;
    EXPECT_EQ(couriers.CanSpawnNewCustomer(), c.spawns)
        << c.freeTables << " free, " << c.waiting << " waiting, at most " << c.maxWaiting;
  }
  zone->waitingObjectList.clear();
}

TEST_F(CustomerSpawnerTest, AListSpawnerAsksForEveryRowAtOnce) {
  auto& spawner = Spawner<scene::MultipleDemandHumanCustomerSpawner>(5);
  // Both ranges leave a single outcome, 2 for {2, 2} and 1 for {1, 2}, so the expected map does
  // not depend on the generator.
  spawner.demandInfos = {{"Carrot", {2, 2}}, {"Apple", {1, 2}}};
  auto spawn = spawner.SpawnCustomerWithDemand();
  Seconds(0.1f);
  ASSERT_EQ(spawner.made.size(), 1u);
  auto* demand = spawner.made[0]->GetComponent<stations::MultipleItemsDemandController>();
  // In row order: the first row's item is the one the shopper is served first.
  EXPECT_EQ(*demand->InputRequirements(), (world::RequirementMap{{"Carrot", 2}, {"Apple", 1}}));
}

TEST_F(CustomerSpawnerTest, TheOnlineOrderHoldsOnlyOpenedItemsUpToItsSize) {
  auto& spawner =
      engine::GameObject::Create("Orders").AddComponent<scene::OnlineOrderCustomerSpawner>();
  scene::OnlineOrderRecord record;
  record.OnlineOrderMaxItemDemand = 2;
  spawner.onlineOrderRecord = &record;
  // The range {1, 2} can draw just 1, which is why each ordered item is expected with a count of
  // 1.
  spawner.demandInfos = {{"A", {1, 2}}, {"B", {1, 2}}, {"C", {1, 2}}, {"D", {1, 2}}};
  struct Case {
    std::vector<std::string> opened;
    std::size_t size;
  };
  // The order's size is the smaller of the opened items and the maximum of 2: three opened give 2,
  // one gives 1, and none gives an empty order.
  for (const Case& c : {Case{{"A", "C", "D"}, 2}, Case{{"C"}, 1}, Case{{}, 0}}) {
    spawner.isItemOpened = [&](const std::string& id) {
      return std::find(c.opened.begin(), c.opened.end(), id) != c.opened.end();
    };
    // The choice is random, so a single draw could miss a closed item slipping in; ten make that
    // far less likely.
    for (int draw = 0; draw < 10; ++draw) {
      const auto order = spawner.GetRandomInputRequirements();
      EXPECT_EQ(order.size(), c.size);
      for (const auto& [id, count] : order) {
        EXPECT_NE(std::find(c.opened.begin(), c.opened.end(), id), c.opened.end());
        EXPECT_EQ(count, 1);
      }
    }
  }
}

}  // namespace
}  // namespace zorrel::testing
