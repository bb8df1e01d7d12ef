/*
 * Runs a worker through its state behaviours in simulated time: it fetches items from a dispenser
 * for a patient, or carries a waiting animal to a table. A test sets up fakes, puts the nurse into
 * a state or lets it ask for work, lets seconds pass and reads what the fakes recorded. For an
 * item job, the dispenser's orders, the demand's preparing counts and the patient's busy mark must
 * agree: they are set on entering the job, before the walk, and have to be settled however it
 * ends.
 */
#include "world/workers/WorkerStateBehaviours.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "scene/level/LevelController.h"
#include "scene/level/LevelView.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/tables/TableZoneBehaviour.h"
#include "tests/support/world/ActorFixture.h"
#include "tests/support/world/WorldFakes.h"

namespace zorrel::world {
namespace {

using testing::FakeDemand;
using testing::FakeDispenser;
using testing::FakeTreatDemand;

class WorkerTest : public testing::ActorFixture {
 protected:
  // The nurse starts at the origin, with the shelf 6 units off along one axis and the patient 6
  // units off along another, so a test can cut in while it is still walking.
  WorkerTest() {
    engine::GameObject& shelf = engine::GameObject::Create("Shelf");
    shelf.transform().SetPosition({6, 0, 0});
    dispenser = &shelf.AddComponent<FakeDispenser>();
    dispenser->makeItem = [this] { return Item(); };
    zone->dispensers.push_back(dispenser);
    patient = &Standing("Patient", {0, 0, 6}, ObjectState::WaitingForTreatment,
                        [this](engine::GameObject& o) { demand = &o.AddComponent<FakeDemand>(); });
  }

  // `allZones`: it fetches from every zone of the level, not only its own.
  HumanObjectBrain& Nurse(bool allZones = false) {
    States states;
    states.emplace_back(ObjectState::Waiting, std::make_unique<ServerWaitingStateBehaviour>());
    states.emplace_back(ObjectState::ReturnToWaiting,
                        std::make_unique<ReturnToWaitingStateBehaviour>());
    states.emplace_back(ObjectState::PickingCustomerObject,
                        std::make_unique<PickCustomerStateBehaviour>());
    states.emplace_back(ObjectState::DeliveringCustomerObject,
                        std::make_unique<DeliverSicknessCustomerStateBehaviour>());
    if (allZones) {
      states.emplace_back(ObjectState::PickingItem,
                          std::make_unique<PickItemAllZoneStateBehaviour>());
    } else {
      states.emplace_back(ObjectState::PickingItem, std::make_unique<PickItemStateBehaviour>());
    }
    states.emplace_back(ObjectState::DeliveringItem, std::make_unique<DeliverItemStateBehaviour>());
    HumanObjectBrain& nurse =
        Walker("Nurse", {0, 0, 0}, std::move(states), ObjectState::Waiting,
               [this](engine::GameObject& o) { work = &o.AddComponent<FakeTreatDemand>(); });
    // The target can be set only now, as work is filled in by the callback handed to Walker. A
    // further Nurse call points work at the newest worker.
    work->target = patient;
    return nurse;
  }
  scene::TableBehaviour& Table(glm::vec3 at) {
    engine::GameObject& object = engine::GameObject::Create("Table");
    object.transform().SetPosition(at);
    auto& table = object.AddComponent<scene::TableBehaviour>();
    table.allowedAnimalTypes = {scene::CustomerRecord::Type::Cat_01};
    // Each table stands in a group of its own.
    auto& group = object.AddComponent<scene::TableZoneBehaviour>();
    group.tableBehaviours.push_back(&table);
    // The table joins the zone at once, so one made in the middle of a test is open to a nurse
    // that is already waiting.
    zone->tableZones.push_back(&group);
    return table;
  }

  FakeDispenser* dispenser = nullptr;
  world::ObjectBrain* patient = nullptr;
  FakeDemand* demand = nullptr;
  FakeTreatDemand* work = nullptr;
};

TEST_F(WorkerTest, AnUnlimitedDemandIsFetchedUpToTheCarrierCapacity) {
  // A negative count sets no limit, so the amount comes from what the nurse can carry: 3 ordered,
  // 3 marked as preparing and, in the end, 3 taken.
  demand->required = {{"Bandage", -1}};
  HumanObjectBrain& nurse = Nurse();
  nurse.GetObjectStateMachineController().SetState(ObjectState::PickingItem);
  // Checked before any time passes: ordering, marking and claiming the patient all happen on
  // entering the state.
  EXPECT_EQ(dispenser->orders, (std::vector<int>{3}));
  EXPECT_EQ(demand->preparing["Bandage"], 3);
  EXPECT_TRUE(patient->IsBusy());
  Seconds(2.5f);
  EXPECT_EQ(dispenser->picks, 3);
  Seconds(3);
  EXPECT_EQ(demand->takenAll, 3);
  EXPECT_EQ(Carried(nurse), 0);
  EXPECT_FALSE(patient->IsBusy());
  EXPECT_EQ(demand->preparing["Bandage"], 3);  // everything marked was delivered
  EXPECT_EQ(dispenser->orders, (std::vector<int>{3}));
}

TEST_F(WorkerTest, AWorkerServingEveryZoneFetchesFromTheFirstZoneOfTheLevelWithADispenser) {
  // The level: a zone without the item, then one with it; the nurse's own zone is not in it.
  auto zoneAt = [](const char* name) -> scene::Zone& {
    return engine::GameObject::Create(name).AddComponent<scene::Zone>();
  };
  scene::Zone& bare = zoneAt("Bare");
  scene::Zone& stocked = zoneAt("Stocked");
  engine::GameObject& shelf = engine::GameObject::Create("FarShelf");
  shelf.transform().SetPosition({-8, 0, 0});
  auto& far = shelf.AddComponent<FakeDispenser>();
  far.makeItem = [this] { return Item(); };
  stocked.dispensers.push_back(&far);
  scene::LevelView& view = engine::GameObject::Create("Level").AddComponent<scene::LevelView>();
  // List order decides: bare comes first but has no dispenser, so the search has to go on to
  // stocked.
  view.zones = {&bare, &stocked};
  scene::LevelController levels;
  engine::LogCapture log;  // a stand-in controller has no level loaded: the view says so
  levels.OnLevelViewCreated(view);

  HumanObjectBrain& nurse = Nurse(true);
  nurse.GetObjectStateMachineController().SetState(ObjectState::PickingItem);
  EXPECT_EQ(far.orders, (std::vector<int>{2}));
  // The nurse's own zone has a shelf too, so its empty order list shows that the level's zones are
  // searched instead.
  EXPECT_TRUE(dispenser->orders.empty());
  Seconds(3);
  EXPECT_EQ(far.picks, 2);
  EXPECT_EQ(dispenser->picks, 0);
}

// The zone's first shelf holds bandages, its second syrup: the nurse goes for whichever the
// patient's list names first, not for the shelf that comes first.
TEST_F(WorkerTest, AWorkerFetchesTheFirstItemOnTheListThatTheZoneSupplies) {
  engine::GameObject& shelf = engine::GameObject::Create("SyrupShelf");
  shelf.transform().SetPosition({-6, 0, 0});
  auto& syrup = shelf.AddComponent<FakeDispenser>();
  syrup.itemType = "Syrup";
  syrup.makeItem = [this] { return Item(); };
  zone->dispensers.push_back(&syrup);
  struct Case {
    // Order counts here: the two cases hold the same entries and differ only in which comes first.
    world::RequirementMap list;
    const char* fetched;
  };
  for (const Case& c : {Case{{{"Syrup", 1}, {"Bandage", 1}}, "Syrup"},
                        Case{{{"Bandage", 1}, {"Syrup", 1}}, "Bandage"}}) {
    dispenser->orders.clear();
    syrup.orders.clear();
    demand->preparing.clear();
    demand->required = c.list;
    HumanObjectBrain& nurse = Nurse();
    nurse.GetObjectStateMachineController().SetState(ObjectState::PickingItem);
    EXPECT_EQ(demand->preparing, (world::RequirementMap{{c.fetched, 1}})) << c.fetched;
    FakeDispenser& used = c.fetched == std::string("Syrup") ? syrup : *dispenser;
    FakeDispenser& other = &used == &syrup ? *dispenser : syrup;
    EXPECT_EQ(used.orders, (std::vector<int>{1})) << c.fetched;
    EXPECT_TRUE(other.orders.empty()) << c.fetched;
    // Stops this nurse and frees the patient by hand, so that the next case meets neither a rival
    // worker nor a busy patient.
    nurse.UnInitialise();
    patient->MarkAsBusy(false);
  }
}

TEST_F(WorkerTest, AShortReservationIsToppedUpOnArrival) {
  dispenser->stock = 1;
  HumanObjectBrain& nurse = Nurse();
  nurse.GetObjectStateMachineController().SetState(ObjectState::PickingItem);
  // Two are wanted and one is in stock: preparing counts what was granted, while orders lists what
  // was asked for.
  EXPECT_EQ(demand->preparing["Bandage"], 1);
  dispenser->stock = 5;  // more has come in while the nurse walks
  Seconds(2.5f);
  // The first order asks for 2 and gets 1; on arrival the missing 2 - 1 = 1 is asked for, and both
  // are picked in the same visit.
  EXPECT_EQ(dispenser->orders, (std::vector<int>{2, 1}));
  EXPECT_EQ(dispenser->picks, 2);
  EXPECT_EQ(demand->preparing["Bandage"], 2);
  Seconds(3);
  EXPECT_EQ(demand->takenAll, 2);
  EXPECT_TRUE(demand->IsTreated());
}

TEST_F(WorkerTest, AJobThatEndsShortGivesBackEverythingItReserved) {
  struct Case {
    const char* how;
    bool fromOutside;  // the nurse's state is set by someone else, else the demand stops waiting
  };
  for (const Case c : {Case{"demand treated elsewhere", false}, Case{"state set", true}}) {
    dispenser->orders.clear();
    dispenser->reserved = 0;
    demand->preparing.clear();
    // The first case leaves the patient Treated, so it is set back to waiting before the next
    // nurse starts.
    patient->GetObjectStateMachineController().SetState(ObjectState::WaitingForTreatment);
    HumanObjectBrain& nurse = Nurse();
    nurse.GetObjectStateMachineController().SetState(ObjectState::PickingItem);
    // Short enough that the nurse has picked nothing yet, so the whole order of 2 must come back
    // as -2.
    Seconds(0.3f);
    if (c.fromOutside) {
      // No time passes on this path, so the release has to happen while the state is being left.
      // On the other path the nurse gets a few frames to notice that the patient stopped waiting.
      nurse.GetObjectStateMachineController().SetState(ObjectState::Waiting);
    } else {
      patient->GetObjectStateMachineController().SetState(ObjectState::Treated);
      Seconds(0.1f);
    }
    EXPECT_NE(StateOf(nurse), ObjectState::PickingItem) << c.how;
    EXPECT_EQ(dispenser->orders, (std::vector<int>{2, -2})) << c.how;
    EXPECT_EQ(dispenser->reserved, 0) << c.how;
    EXPECT_EQ(demand->preparing["Bandage"], 0) << c.how;
    EXPECT_FALSE(patient->IsBusy()) << c.how;
    nurse.UnInitialise();
  }
}

TEST_F(WorkerTest, ADeliveryCutShortGivesBackWhatTheDemandDidNotTake) {
  HumanObjectBrain& nurse = Nurse();
  nurse.GetObjectStateMachineController().SetState(ObjectState::PickingItem);
  Seconds(2.5f);
  // An ASSERT, since the checks below mean something only if the nurse has finished picking before
  // the patient is treated.
  ASSERT_EQ(StateOf(nurse), ObjectState::DeliveringItem);
  patient->GetObjectStateMachineController().SetState(ObjectState::Treated);
  Seconds(0.1f);
  EXPECT_EQ(demand->preparing["Bandage"], 0);
  EXPECT_EQ(dispenser->orders, (std::vector<int>{2}));  // both were picked: nothing to give back
  EXPECT_FALSE(patient->IsBusy());
}

TEST_F(WorkerTest, AWaitingNurseWithAnAnimalKeepsItWhileEveryTableIsBusy) {
  HumanObjectBrain& nurse = Nurse();
  Table({4, 0, 4}).MarkAsBusy();
  auto& animal = Standing<CustomerObjectBrain>(
      "Cat", {1, 0, 0}, ObjectState::Picked,
      [](engine::GameObject& o) { o.AddComponent<PackageController>(); });
  nurse.GetComponent<ObjectCarryController>()->AddAnimalToStorageCase(animal);
  // Longer than the 2 to 3 s before a waiting nurse first asks for work, so it has had its chance
  // and found no free table.
  Seconds(4);
  EXPECT_EQ(StateOf(nurse), ObjectState::Waiting);
  EXPECT_TRUE(nurse.GetComponent<ObjectCarryController>()->IsCustomerCarrying());
  std::vector<ObjectState> states;
  // Records the changes because the nurse may have moved on again by the end of the 3.1 s; the
  // first entry is the one that counts.
  auto sub = nurse.GetObjectStateMachineController().OnStateChanged().Subscribe(
      [&](ObjectState state) { states.push_back(state); });
  Table({-4, 0, 4});
  Seconds(3.1f);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states[0], ObjectState::DeliveringCustomerObject);
}

TEST_F(WorkerTest, ANurseLaysAWaitingAnimalOnAFreeTableAndGoesBack) {
  zone->nurseIdleZone = {0.5f, 0.5f};
  scene::TableBehaviour& table = Table({5, 0, 5});
  auto& animal = Standing<CustomerObjectBrain>(
      "Cat", {-4, 0, 2}, ObjectState::WaitingForDiagnosis,
      [](engine::GameObject& o) { o.AddComponent<PackageController>(); });
  zone->AddWaitingCustomerObject(&animal, false);
  HumanObjectBrain& nurse = Nurse();
  work->next = ObjectState::PickingCustomerObject;
  Seconds(3.1f);  // the first ask for work comes 2 to 3 s after it starts waiting
  EXPECT_EQ(StateOf(nurse), ObjectState::PickingCustomerObject);
  EXPECT_TRUE(animal.IsBusy());
  // No further pick is offered from here, so after the delivery the nurse has to settle in
  // Waiting, as the last check expects.
  work->next = ObjectState::Disabled;
  Seconds(6);
  EXPECT_TRUE(table.isAnimalPlaced);
  EXPECT_EQ(table.PlacedAnimal(), &animal);
  EXPECT_TRUE(zone->waitingObjectList.empty());
  EXPECT_EQ(StateOf(nurse), ObjectState::Waiting);
}

TEST_F(WorkerTest, LeavingThePickBeforeItHappensFreesTheAnimal) {
  auto& animal = Standing<CustomerObjectBrain>(
      "Cat", {-8, 0, 8}, ObjectState::WaitingForDiagnosis,
      [](engine::GameObject& o) { o.AddComponent<PackageController>(); });
  zone->AddWaitingCustomerObject(&animal, false);
  HumanObjectBrain& nurse = Nurse();
  nurse.GetObjectStateMachineController().SetState(ObjectState::PickingCustomerObject);
  EXPECT_TRUE(animal.IsBusy());
  // The animal is more than 11 units off, so the nurse is still on its way when the state is
  // changed.
  Seconds(0.2f);
  nurse.GetObjectStateMachineController().SetState(ObjectState::Waiting);
  EXPECT_FALSE(animal.IsBusy());
  // Being offered again shows both that the busy mark is gone and that the animal is still on the
  // waiting list.
  EXPECT_EQ(zone->GetFreeWaitingCustomerObject(), &animal);
}

}  // namespace
}  // namespace zorrel::world
