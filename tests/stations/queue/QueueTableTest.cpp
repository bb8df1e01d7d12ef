// Queue tables: taking items from carriers, the line of shoppers, one item per delivery step to
// the head, and the charge of a served shopper.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "stations/flow/ItemStorageTank.h"
#include "stations/queue/QueueTableController.h"
#include "tests/stations/StationFixture.h"
#include "tests/support/world/ActorFixture.h"
#include "tests/support/world/WorldFakes.h"

namespace zorrel::testing {
namespace {

using stations::testing::FakeCarrier;
using world::ObjectState;

// Tests ask GetQueuePosition for the slots instead of working them out from this point and the
// spacing.
constexpr glm::vec3 kQueuePoint{0, 0, 4};
constexpr float kSpacing = 2;

// One table with a 2 by 2 tank, a money stack and a fake carrier as the player. Most tests bring
// shoppers in with EnqueueCustomer and goods with TreatRequirement, let time pass with Seconds,
// and then read states, carried items and the collected money.
class QueueTableTest : public ActorFixture {
 protected:
  QueueTableTest() {
    // An empty scene container: the money stack asks it for its services and finds none.
    engine::GameObject& context = engine::GameObject::Create("Context");
    context.AddComponent<di::SceneContext>();
    engine::GameObject& object = engine::GameObject::Create("Queue Table");
    // Built inactive and switched on once its fields are set, so that whatever the components do
    // on activation finds the tank, the point and the stack in place.
    object.SetActive(false);
    tableBrain = &object.AddComponent<world::ObjectBrain>();
    table = &object.AddComponent<stations::QueueTableController>();
    engine::GameObject& tankObject = engine::GameObject::Create("Tank");
    tankObject.transform().SetParent(&object.transform(), false);
    tank = &tankObject.AddComponent<stations::ItemStorageTank>();
    tank->fixedRows = 2;
    tank->fixedColumns = 2;
    engine::GameObject& point = engine::GameObject::Create("Queue Point");
    point.transform().SetPosition(kQueuePoint);
    stack = &engine::GameObject::Create("Stack").AddComponent<scene::MoneyStackBehaviour>();
    table->allowedItem = "Carrot";
    table->itemStorageTank = tank;
    table->QueuePoint = &point.transform();
    table->SpaceBetweenCustomers = kSpacing;
    table->moneyStackBehaviour = stack;
    object.SetActive(true);
    tableBrain->Initialise(zone);
    player = &engine::GameObject::Create("Player").AddComponent<FakeCarrier>();
  }

  // A shopper with a list demand, standing at `at` until it is sent somewhere.
  world::HumanObjectBrain& Shopper(glm::vec3 at) {
    // The states do nothing of their own, so a change of state seen in a test comes from outside
    // them, as when the table moves the shopper on.
    States states;
    for (ObjectState state : {ObjectState::GoToStore, ObjectState::Waiting,
                              ObjectState::WaitingForTreatment, ObjectState::Treated})
      states.emplace_back(state, std::make_unique<world::DoNothingStateBehaviour>());
    return Walker("Shopper", at, std::move(states), ObjectState::GoToStore,
                  [](engine::GameObject& object) {
                    object.AddComponent<stations::MultipleItemsDemandController>();
                  });
  }
  static void Want(world::ObjectBrain& shopper, int carrots) {
    // Replaces the whole demand with a new map of one entry, so it can be called again for a
    // second visit. The shopper must have the demand component, as those made by Shopper do.
    shopper.GetComponent<stations::MultipleItemsDemandController>()->SetInputRequirements(
        std::make_shared<world::RequirementMap>(world::RequirementMap{{"Carrot", carrots}}));
  }
  std::unique_ptr<world::ItemStorageCase> Case(const std::string& type, int cost) {
    // The case is given a pointer to this record, so the record has to stay at its address in
    // looks for as long as the case is used.
    scene::ItemReplacementRecord& record = looks.emplace_back();
    record.ModelHeight = 0.4f;
    record.Cost.Amount = cost;
    engine::GameObject& view = engine::GameObject::Create(type);
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    return std::make_unique<world::ItemStorageCase>(&view, type, &bandage, &record, &holder);
  }
  // The player lays carrots of these costs on the table; they land 0.5 s later.
  void Deliver(std::initializer_list<int> costs) {
    for (int cost : costs)
      player->items.push_back(Case("Carrot", cost));
    table->TreatRequirement(*player);
  }
  // Costs in carrying order, oldest first. Each case must have a look record, because the record
  // is read unchecked.
  static std::vector<int> CostsCarried(const world::ObjectBrain& shopper) {
    std::vector<int> costs;
    for (const auto& item : shopper.GetComponent<world::ItemCarryController>()->CarryingItemsList())
      costs.push_back(item->ItemReplacementRecord()->Cost.Amount);
    return costs;
  }
  static float DistanceTo(const world::ObjectBrain& shopper, glm::vec3 at) {
    return glm::length(shopper.transform().position() - at);
  }
  // Runs frames until `done` holds, at most `seconds`.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no time. A limit of 2 seconds allows 120 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done())
        return true;
      Seconds(1.0f / 60);
    }
    return done();
  }

  world::ObjectBrain* tableBrain = nullptr;
  stations::QueueTableController* table = nullptr;
  stations::ItemStorageTank* tank = nullptr;
  scene::MoneyStackBehaviour* stack = nullptr;
  FakeCarrier* player = nullptr;
  // A deque, because adding at its end leaves the records already there in place. A vector would
  // move them as it grows and leave older cases with dangling pointers.
  std::deque<scene::ItemReplacementRecord> looks;
};

TEST_F(QueueTableTest, TheHeadGetsOneItemPerStepNewestFirstAndPaysForAllItCarries) {
  auto& shopper = Shopper(table->GetQueuePosition(0));
  Want(shopper, 3);
  // Bought elsewhere and not paid for yet: the table charges it too.
  shopper.GetComponent<world::ItemCarryController>()->AddItemStorageCase(Case("Carrot", 10));
  table->EnqueueCustomer(shopper);
  // Already on its slot: waiting for treatment at once, without a walk.
  EXPECT_EQ(StateOf(shopper), ObjectState::WaitingForTreatment);

  Deliver({1, 2, 3});
  std::vector<float> receivedAt;
  // Starts at 1 because of the case bought elsewhere, so the first time recorded is that of the
  // table's first item.
  int carried = Carried(shopper);
  // 180 frames are 3 s: 0.5 s of flight and two further steps of 0.5 s, with time left for an
  // unwanted extra item to show.
  for (int frame = 0; frame < 180; ++frame) {
    Seconds(1.0f / 60);
    // Two items in one frame would add a single entry, so three entries for three new cases show
    // that they came one at a time.
    if (Carried(shopper) != carried) {
      carried = Carried(shopper);
      receivedAt.push_back(engine::Time::time());
    }
  }
  ASSERT_EQ(receivedAt.size(), 3u);
  // The tolerance is a frame and a half, 0.025 s. The third item is measured from the first, so an
  // error in each step would add up.
  EXPECT_NEAR(receivedAt[1] - receivedAt[0], 0.5f, 1.5f / 60);
  EXPECT_NEAR(receivedAt[2] - receivedAt[0], 1.0f, 1.5f / 60);
  // The player's stack gave its top first (3, 2, 1): the newest arrival leaves first.
  EXPECT_EQ(CostsCarried(shopper), (std::vector<int>{10, 1, 2, 3}));
  // 10 + 1 + 2 + 3 = 16, with the case bought elsewhere included.
  EXPECT_EQ(stack->CollectedMoney(), 16);
  EXPECT_EQ(StateOf(shopper), ObjectState::Treated);
  EXPECT_EQ(table->QueueLength(), 0);

  // Served again with the same stack of items: only the new item is paid for.
  Want(shopper, 1);
  table->EnqueueCustomer(shopper);
  Deliver({5});
  ASSERT_TRUE(RunUntil([&] { return table->QueueLength() == 0; }, 2));
  // 16 + 5 = 21; charging the four earlier cases again would give 37.
  EXPECT_EQ(stack->CollectedMoney(), 21);
}

TEST_F(QueueTableTest, ACarrierGivesEveryItemOfTheTypeAtOnceBeyondTheCapacity) {
  for (int i = 0; i < 12; ++i)
    player->items.push_back(Case("Carrot", 1));
  player->items.push_back(Case("Pear", 1));
  EXPECT_TRUE(table->IsMeetRequire(*player));
  // One call takes all twelve carrots, more than the 10 that GetRemainingCapacity reports below.
  table->TreatRequirement(*player);
  ASSERT_EQ(player->items.size(), 1u);  // the pear stays
  EXPECT_FALSE(table->IsMeetRequire(*player));
  table->TreatRequirement(*player);
  EXPECT_EQ(player->items.size(), 1u);
  EXPECT_EQ(table->CasesInFlight(), 12);
  // Flights last 0.5 s, so by now the cases have moved from CasesInFlight to CarryingItemsList.
  Seconds(0.6f);
  EXPECT_EQ(table->CarryingItemsList().size(), 12u);
  // The twelve stored cases are not subtracted: the table still reports 10, has free space and
  // does not count as treated, so carriers can go on bringing goods.
  EXPECT_EQ(table->GetRemainingCapacity(), 10);
  EXPECT_TRUE(table->HasFreeSpace());
  EXPECT_FALSE(table->IsTreated());
  EXPECT_EQ(table->GetRequiredItems(), (world::RequirementMap{{"Carrot", -1}}));
  // Landed cases sit on the tank, upright.
  EXPECT_EQ(table->CarryingItemsList()[0]->StorageObject()->transform().parent(),
            &tank->transform());
  // Other types are never handed out, nor single cases taken: a station handing one over is
  // told so in the log and keeps its case.
  std::unique_ptr<world::ItemStorageCase> out;
  EXPECT_FALSE(table->RemoveItem("Pear", out));
  // The capture starts here, so that the error looked for below comes from the handover.
  engine::LogCapture log;
  auto single = Case("Carrot", 1);
  EXPECT_FALSE(world::HandOverItemCase(*table, single));
  EXPECT_NE(single, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Queue Table does not take single items"));
  EXPECT_EQ(table->CarryingItemsList().size(), 12u);
}

TEST_F(QueueTableTest, AnItemInFlightIsSoldButNotOnOfferUntilItLands) {
  auto& shopper = Shopper(table->GetQueuePosition(0));
  Want(shopper, 1);
  table->EnqueueCustomer(shopper);
  Deliver({4});
  Seconds(0.3f);
  EXPECT_FALSE(table->HasItem("Carrot"));
  std::unique_ptr<world::ItemStorageCase> out;
  EXPECT_FALSE(table->RemoveItem("Carrot", out));
  EXPECT_EQ(Carried(shopper), 0);
  // 0.6 s after delivery the case has been down for about 0.1 s and is already with the shopper,
  // so a waiting head does not sit out a further 0.5 s step for its first item.
  Seconds(0.3f);
  EXPECT_EQ(Carried(shopper), 1);
  EXPECT_EQ(stack->CollectedMoney(), 4);
}

TEST_F(QueueTableTest, ShoppersWaitForTreatmentOnlyOnArrivalAtTheHeadAndMoveUpWhenItLeaves) {
  auto& first = Shopper({8, 0, 4});
  auto& second = Shopper({10, 0, 8});
  // Far enough away that this shopper is still walking after the first two have reached their
  // slots.
  auto& third = Shopper({20, 0, 20});
  for (auto* shopper : {&first, &second, &third}) {
    Want(*shopper, 1);
    table->EnqueueCustomer(*shopper);
  }
  table->EnqueueCustomer(first);  // asked again: it keeps its place
  EXPECT_EQ(table->QueueLength(), 3);
  EXPECT_EQ(StateOf(first), ObjectState::GoToStore);  // still walking
  // Being first in the line is not enough: the state changes when the walk ends at the slot.
  ASSERT_TRUE(RunUntil([&] { return StateOf(first) == ObjectState::WaitingForTreatment; }, 5));
  EXPECT_LT(DistanceTo(first, table->GetQueuePosition(0)), 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return StateOf(second) == ObjectState::Waiting; }, 5));
  EXPECT_LT(DistanceTo(second, table->GetQueuePosition(1)), 1e-4f);
  // The third is still on its way to slot 2 when the head is served and leaves.
  ASSERT_NE(StateOf(third), ObjectState::Waiting);
  Deliver({1});
  ASSERT_TRUE(RunUntil([&] { return StateOf(first) == ObjectState::Treated; }, 2));
  // The line closes up in the table's list as soon as the head is treated, while second still has
  // to walk from slot 1.
  EXPECT_EQ(table->CustomerAt(0), &second);
  EXPECT_EQ(StateOf(second), ObjectState::Waiting);  // not at the head's slot yet
  ASSERT_TRUE(RunUntil([&] { return StateOf(second) == ObjectState::WaitingForTreatment; }, 5));
  EXPECT_LT(DistanceTo(second, table->GetQueuePosition(0)), 1e-4f);
  // The third set out for slot 2 but has to end at slot 1, so its goal changes while it walks.
  ASSERT_TRUE(RunUntil([&] { return StateOf(third) == ObjectState::Waiting; }, 8));
  EXPECT_LT(DistanceTo(third, table->GetQueuePosition(1)), 1e-4f);
}

TEST_F(QueueTableTest, AQueuedShopperRecycledOrBegunAgainLeavesTheLineAndTheRestMoveUp) {
  auto& first = Shopper(table->GetQueuePosition(0));
  auto& second = Shopper(table->GetQueuePosition(1));
  auto& third = Shopper(table->GetQueuePosition(2));
  for (auto* shopper : {&first, &second, &third}) {
    Want(*shopper, 1);
    table->EnqueueCustomer(*shopper);
  }
  first.Destroy();  // recycled (no pool here: put away)
  // No frame has run since Destroy, so the table has to drop a recycled shopper at once.
  EXPECT_EQ(table->QueueLength(), 2);
  EXPECT_EQ(table->CustomerAt(0), &second);
  ASSERT_TRUE(RunUntil([&] { return StateOf(second) == ObjectState::WaitingForTreatment; }, 3));

  // Retired without a recycle (its level unloads): it leaves too once the table looks.
  auto& fourth = Shopper(table->GetQueuePosition(2));
  Want(fourth, 1);
  table->EnqueueCustomer(fourth);
  ASSERT_EQ(table->QueueLength(), 3);
  fourth.UnInitialise();
  // Unlike a recycled shopper, a retired one is dropped when the table next looks over its line,
  // so a frame is needed before the count changes.
  Seconds(1.0f / 60);
  EXPECT_EQ(table->QueueLength(), 2);

  // Begun again in the same object without going through a pool: a new life, not the queuer.
  second.Initialise(zone);
  Seconds(1.0f / 60);
  EXPECT_EQ(table->QueueLength(), 1);
  EXPECT_EQ(table->CustomerAt(0), &third);
  ASSERT_TRUE(RunUntil([&] { return StateOf(third) == ObjectState::WaitingForTreatment; }, 3));
  // The table leaves the new life alone.
  EXPECT_EQ(StateOf(second), ObjectState::GoToStore);
  Deliver({2});
  ASSERT_TRUE(RunUntil([&] { return StateOf(third) == ObjectState::Treated; }, 2));
  EXPECT_EQ(Carried(second), 0);
  EXPECT_EQ(stack->CollectedMoney(), 2);
}

TEST_F(QueueTableTest, CasesInFlightAreUsedUpWhenTheTableGoesAway) {
  // This case lands first, so the table goes away with one case stored and another in the air.
  Deliver({1});
  Seconds(0.6f);
  auto flying = Case("Carrot", 1);
  // Fetched now, because the case is about to be moved to the player and from there to the table.
  engine::GameObject* holder = flying->StorageObject();
  player->items.push_back(std::move(flying));
  table->TreatRequirement(*player);
  ASSERT_EQ(table->CasesInFlight(), 1);
  engine::Object::Destroy(&tableBrain->gameObject());
  // Runs past the 0.5 s of flight, so a landing that still went ahead would happen within this
  // time.
  Seconds(0.6f);
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(QueueTableTest, TheHubIsRegisteredOnceAsADemandOfItsZone) {
  // The fixture has already initialised the brain with this zone; doing so again must not add a
  // second entry.
  tableBrain->Initialise(zone);
  ASSERT_EQ(zone->ObjectDemandList().size(), 1u);
  EXPECT_EQ(zone->ObjectDemandList()[0], tableBrain);
}

TEST_F(QueueTableTest, TheZoneBindsOnlyTheTablesItHasSavedRecordsFor) {
  auto& unsaved =
      engine::GameObject::Create("Point 0").AddComponent<stations::QueueTablePurchaseObject>();
  // This table keeps its default index, for which data has no record, so its point has to stay
  // unbound.
  table->queueTablePurchaseObject = &unsaved;
  auto& other =
      engine::GameObject::Create("Queue Table 1").AddComponent<stations::QueueTableController>();
  auto& saved =
      engine::GameObject::Create("Point 1").AddComponent<stations::QueueTablePurchaseObject>();
  other.QueueTableIndexInZone = 1;
  other.queueTablePurchaseObject = &saved;
  scene::ZoneData data;
  // Indexing creates the record for table 1, the only one in data.
  data.QueueTables[1].Id = 1;
  // The null entry has to be passed over. It stays in the list, which is why the size below is
  // still 3.
  zone->queueTableControllers = {table, nullptr, &other};
  di::Container container;
  di::SignalBus bus;
  FakeWallet wallet;
  zone->BindData(data, nullptr, container, wallet, bus);
  // The point holds the address of the record inside data, not a copy, so data has to outlive any
  // use of the point.
  EXPECT_EQ(saved.Data, &data.QueueTables.at(1));
  EXPECT_EQ(other.Zone(), zone);
  EXPECT_EQ(unsaved.Data, nullptr);
  EXPECT_EQ(zone->QueueTables().size(), 3u);
}

TEST_F(QueueTableTest, LevelDocumentsCanNameTheTableItsPointAndTheZonesLists) {
  const auto& registry = engine::ComponentRegistry::Global();
  // Types and fields are looked up by string, so renaming one of them breaks the documents that
  // use the old name.
  const auto* tableType = registry.Find("QueueTableController");
  ASSERT_NE(tableType, nullptr);
  for (const char* field :
       {"QueueTableIndexInZone", "allowedItem", "itemStorageTank", "moneyStackBehaviour",
        "QueuePoint", "QueueAxis", "SpaceBetweenCustomers", "humanCustomerSpawner",
        "queueTablePurchaseObject"})
    EXPECT_NE(tableType->FindField(field), nullptr) << field;
  ASSERT_NE(registry.Find("QueueTablePurchaseObject"), nullptr);
  const auto* zoneType = registry.Find("Zone");
  ASSERT_NE(zoneType, nullptr);
  for (const char* field :
       {"queueTableControllers", "objectBrains", "dispensers", "humanCustomerSpawner"})
    EXPECT_NE(zoneType->FindField(field), nullptr) << field;
}

// ---- the charge ----

struct ChargeCase {
  // Becomes the last part of the test's name, so it has to be unique and made of characters gtest
  // accepts there.
  const char* name;
  std::vector<int> costs;
  int alreadyCharged;  // the first n cases were paid for before
  bool noLook;         // one more case without a look row
  // What the first charge returns; a second charge of the same carrier returns 0 in every row.
  int expected;
  // How many log entries should contain "charged 0".
  int logged;
};

// Builds on the table fixture for its Case helper. The charge itself is a static function that
// works on a carrier, without a table.
class QueueTableChargeTest : public QueueTableTest,
                             public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(QueueTableChargeTest, ChargesEachCaseOnceAndNeverBelowZeroOrPastTheIntMaximum) {
  const ChargeCase& c = GetParam();
  FakeCarrier& carrier = engine::GameObject::Create("Carrier").AddComponent<FakeCarrier>();
  for (int cost : c.costs)
    carrier.items.push_back(Case("Carrot", cost));
  // alreadyCharged must not exceed the number of costs, since it indexes the cases added above.
  for (int i = 0; i < c.alreadyCharged; ++i)
    carrier.items[static_cast<std::size_t>(i)]->MarkAsCharged();
  // Without a look record there is no cost to read: the case counts as 0 and, unlike one with a
  // negative cost, is not logged.
  if (c.noLook) {
    engine::GameObject& view = engine::GameObject::Create("View");
    carrier.items.push_back(
        std::make_unique<world::ItemStorageCase>(&view, "Carrot", &bandage, nullptr, nullptr));
  }
  engine::LogCapture log;
  EXPECT_EQ(stations::QueueTableController::ChargeCarriedItems(carrier), c.expected);
  int errors = 0;
  for (const auto& entry : log.Entries())
    errors += entry.message.find("charged 0") != std::string::npos;
  EXPECT_EQ(errors, c.logged);
  // Every case is paid for now.
  EXPECT_EQ(stations::QueueTableController::ChargeCarriedItems(carrier), 0);
}

constexpr int kMax = std::numeric_limits<int>::max();
// The less plain rows: 4 + 0 + 5 = 9, with the negative cost logged; 4 and 5 skipped as already
// paid leave 6; and kMax + kMax + 1, which would overflow an int, stays at kMax without a log
// entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueTableChargeTest,
    ::testing::Values(ChargeCase{"Sum", {4, 5, 6}, 0, false, 15, 0},
                      ChargeCase{"NegativeCountsZero", {4, -3, 5}, 0, false, 9, 1},
                      ChargeCase{"PaidBeforeSkipped", {4, 5, 6}, 2, false, 6, 0},
                      ChargeCase{"NoLookCostsNothing", {4}, 0, true, 4, 0},
                      ChargeCase{"SaturatesAtTheIntMaximum", {kMax, kMax, 1}, 0, false, kMax, 0},
                      ChargeCase{"Empty", {}, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the purchasable point and the spawner ----

TEST_F(QueueTableTest, TheSpawnerRunsOnlyWhileThePointIsOpened) {
  engine::GameObject& object = engine::GameObject::Create("Queue Table 2");
  object.SetActive(false);
  auto& brain = object.AddComponent<world::ObjectBrain>();
  auto& second = object.AddComponent<stations::QueueTableController>();
  auto& spawner = engine::GameObject::Create("Spawner").AddComponent<scene::HumanCustomerSpawner>();
  auto& point =
      engine::GameObject::Create("Point").AddComponent<stations::QueueTablePurchaseObject>();
  second.allowedItem = "Carrot";
  second.humanCustomerSpawner = &spawner;
  second.queueTablePurchaseObject = &point;
  scene::QueueTableRecord row;
  row.MaxQueuingCustomers = 3;
  row.Customers = {"QueueShopper"};
  scene::QueueTableData data;
  data.QueueTableRecord = &row;
  data.State.SetValue(scene::PoiState::Disabled);
  // Bound while the object is inactive and before Initialise, so the table starts out with its
  // record and a point that is not opened.
  second.BindData(*zone, data);
  EXPECT_EQ(second.GetPurchaseObject()->Data, &data);
  object.SetActive(true);
  brain.Initialise(zone);
  EXPECT_FALSE(spawner.IsAutoSpawning());
  // Setting the value has to start the spawner by itself, as no frame runs before the check.
  data.State.SetValue(scene::PoiState::Opened);
  EXPECT_TRUE(spawner.IsAutoSpawning());
  EXPECT_EQ(spawner.Zone(), zone);
  // row and data are locals and go before the fixture does, so the table bound to them is
  // destroyed while they still exist.
  engine::Object::Destroy(&object);
  Seconds(1.0f / 60);
}

// ---- a long run ----

// 200 shoppers from a small pool of reused walkers, 1 to 3 carrots each, against a player who
// tops the table up now and then; seeded so every run is the same.
TEST_F(QueueTableTest,
       OverTwoHundredShoppersTheStackHoldsTheCostOfWhatWasHandedOutAndPoolsBalance) {
  std::mt19937 random(31);
  // The sequence of mt19937 is fixed by the standard but the distribution's results are not, so
  // draws may differ between standard libraries. The checks below do not depend on particular
  // draws.
  auto draw = [&](int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(random);
  };
  const glm::vec3 spawnAt{14, 0, 4};
  // free holds walkers whose life has ended and out those still to be served; between frames each
  // walker made is in exactly one of the two.
  std::vector<world::HumanObjectBrain*> free;
  std::vector<world::HumanObjectBrain*> out;
  int made = 0, taken = 0, returned = 0, served = 0;
  int casesMade = 0, casesUsedUp = 0;
  // Summed from the cases found on served shoppers, independently of the money stack it is
  // compared with.
  long long handedOutCost = 0;
  bool demandsMet = true;
  // Keyed by walker, so a reused walker's entry is overwritten by its new demand.
  std::map<world::ObjectBrain*, int> wants;

  // At most 54000 frames, 15 minutes of game time. A line that gets stuck therefore fails the
  // count of served shoppers instead of hanging the test.
  for (int frame = 0; frame < 60 * 900 && served < 200; ++frame) {
    // A new shopper whenever the line is short.
    if (taken < 200 && table->QueueLength() < 5) {
      world::HumanObjectBrain* shopper = nullptr;
      if (!free.empty()) {
        shopper = free.back();
        free.pop_back();
        // A reused walker still stands where it was served, so it is moved to the spawn point
        // before its new life begins.
        shopper->GetComponent<navigation::NavMeshAgent>()->Warp(spawnAt);
        shopper->Initialise(zone);
      } else {
        shopper = &Shopper(spawnAt);
        ++made;
      }
      ++taken;
      const int carrots = draw(1, 3);
      wants[shopper] = carrots;
      Want(*shopper, carrots);
      table->EnqueueCustomer(*shopper);
      out.push_back(shopper);
    }
    // The player tops the table up.
    if (frame % 60 == 0 && table->CarryingItemsList().size() + table->CasesInFlight() < 6) {
      // Reached at most once a second. Cases in flight count towards the limit of 6, so goods
      // already on their way are not ordered twice; from 5 cases, up to 4 more make 9 at most.
      const int count = draw(1, 4);
      for (int i = 0; i < count; ++i) {
        player->items.push_back(Case("Carrot", draw(1, 9)));
        ++casesMade;
      }
      table->TreatRequirement(*player);
    }
    Seconds(1.0f / 60);
    // Served shoppers walk off and go back to the pool, their items used up.
    for (auto it = out.begin(); it != out.end();) {
      world::HumanObjectBrain* shopper = *it;
      if (StateOf(*shopper) != ObjectState::Treated) {
        // Stepped by hand here, because the path below erases the element and erase already
        // returns the next one.
        ++it;
        continue;
      }
      ++served;
      auto* carrier = shopper->GetComponent<world::ItemCarryController>();
      // Equality catches too many items as well as too few. A reused walker comes with none, since
      // its items are used up before it returns to free.
      demandsMet = demandsMet && carrier->CarryingItemsAmount() == wants[shopper];
      // Has to come before the loop below, which takes the cases away.
      for (int cost : CostsCarried(*shopper))
        handedOutCost += cost;
      while (!carrier->CarryingItemsList().empty()) {
        // An assertion, because the loop would never end if a removal failed and the list stayed
        // as it was.
        ASSERT_TRUE(carrier->RemoveItem("Carrot"));
        ++casesUsedUp;
      }
      // Ends this life, so that Initialise can begin the next one when the walker is taken from
      // free.
      shopper->UnInitialise();
      free.push_back(shopper);
      ++returned;
      it = out.erase(it);
    }
  }
  EXPECT_EQ(served, 200);
  // Each shopper wants at least one carrot, so 200 served shoppers use up no fewer cases.
  EXPECT_GE(casesUsedUp, 200);
  EXPECT_TRUE(demandsMet);
  // The table charged this money case by case, so a case charged twice or missed would make the
  // two sums differ.
  EXPECT_EQ(stack->CollectedMoney(), handedOutCost);
  EXPECT_EQ(taken, returned + static_cast<int>(out.size()));
  // Walkers not in out must all be back in free: none lost, none put back twice.
  EXPECT_EQ(static_cast<int>(free.size()), made - static_cast<int>(out.size()));
  // The line is filled up to five, so with reuse the number made stays near that instead of
  // nearing 200; 7 leaves two to spare.
  EXPECT_LE(made, 7);
  // With all shoppers served, each case is used up, stored on the table, in the air or still with
  // the player.
  EXPECT_EQ(casesMade, casesUsedUp + static_cast<int>(table->CarryingItemsList().size()) +
                           table->CasesInFlight() + static_cast<int>(player->items.size()));
  EXPECT_EQ(table->QueueLength(), 0);
}

// ---- the item table ----

class QueueTableItemsTest : public stations::testing::StationFixture {
 protected:
  // Builds a table that looks its item up in the fixture's item controller, and starts it without
  // a zone. Each call overwrites tank, which then refers to the table built last.
  stations::QueueTableController& Table(const std::string& item) {
    engine::GameObject& object = Make("Queue Table");
    object.SetActive(false);
    auto& brain = object.AddComponent<world::ObjectBrain>();
    auto& table = object.AddComponent<stations::QueueTableController>();
    tank = &Make("Tank", object).AddComponent<stations::ItemStorageTank>();
    table.allowedItem = item;
    table.itemStorageTank = tank;
    table.itemController = controller.get();
    object.SetActive(true);
    brain.Initialise();
    return table;
  }
  stations::ItemStorageTank* tank = nullptr;
};

TEST_F(QueueTableItemsTest, AKnownItemSetsTheTanksHeightAndAnUnknownOneIsLoggedAndNeverTaken) {
  Table("Carrot");
  // The helper sets no height, so the 0.4 has to come from the item the table looked up.
  EXPECT_FLOAT_EQ(tank->ItemHeight(), 0.4f);

  auto& table = Table("Turnip");
  EXPECT_EQ(Logged("has no item \"Turnip\""), 1);
  // With an unknown item the table asks for nothing, so the Turnip case below is refused although
  // its type equals allowedItem.
  EXPECT_TRUE(table.GetRequiredItems().empty());
  engine::GameObject& view = Make("View");
  carrier->items.push_back(
      std::make_unique<world::ItemStorageCase>(&view, "Turnip", nullptr, nullptr, nullptr));
  EXPECT_FALSE(table.IsMeetRequire(*carrier));
  table.TreatRequirement(*carrier);
  EXPECT_EQ(carrier->items.size(), 1u);
}

}  // namespace
}  // namespace zorrel::testing
