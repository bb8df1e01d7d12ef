/*
 * Drives the states of customers, shoppers and animals and checks which queue they join, whom they
 * pay, where they wait and when they take items on a table. The fixtures list fake stations in the
 * zone and build actors with fake demand; entering a state then starts the behaviour under test.
 * Tests move time on with Seconds and read the outcome from the queues and counters of the fakes.
 * Because several behaviours act at the moment a state is entered, stations, subscriptions and
 * carried items have to be in place before the state change.
 */
#include "world/customers/CustomerStateBehaviours.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "progression/tutorial/TutorialController.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "stations/business/BusinessItemStorage.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "tests/support/world/ActorFixture.h"
#include "tests/support/world/PlayerStick.h"
#include "tests/support/world/WorldFakes.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerGraphics.h"

namespace zorrel::world {
namespace {

using testing::FakeDemand;
using testing::FakeQueueTable;

// Stations and actors are built on the zone of ActorFixture. A station is found by a shopper
// through the zone's selling list, so creating one with Station also enters it there.
class CustomerTest : public testing::ActorFixture {
 protected:
  // A selling station of the zone with its queue (`queued` already waiting) and its stock.
  FakeQueueTable& Station(int queued, const char* item = "Carrot") {
    // Filled by the setup callback while Standing runs, which is why it can be used as soon as
    // that call returns.
    FakeQueueTable* table = nullptr;
    auto& brain = Standing<stations::BusinessModelBrain>(
        "Station", {0, 0, 10}, ObjectState::Waiting, [&](engine::GameObject& o) {
          table = &o.AddComponent<FakeQueueTable>();
          o.AddComponent<stations::BusinessItemStorage>().allowedItem = item;
        });
    // The table and the storage name the same item, so a station never offers one thing and queues
    // for another.
    table->allowedItem = item;
    table->queued = queued;
    // The order in this list matters: among queues of equal length the shopper takes the station
    // that was added first.
    zone->businessSellingModelBrains.push_back(&brain);
    zone->objectBrains.push_back(&brain);
    return *table;
  }
  // The shopper starts in GoToStore, so its first search happens during this call. A station meant
  // to be found at once must exist before it; one added later is met by a retry. Its demand of one
  // Carrot matches the default item of Station.
  HumanObjectBrain& Shopper() {
    return Walker("Shopper", {0, 0, 0},
                  Only<ShopperPickItemBusinessModelStateBehaviour>(ObjectState::GoToStore),
                  ObjectState::GoToStore, [this](engine::GameObject& o) {
                    o.AddComponent<FakeDemand>().required = {{"Carrot", 1}};
                  });
  }
  // The player: a tagged walker with a trigger box at `at`. One moved by the stick has the
  // player's controller, which says when the player starts and stops walking.
  HumanObjectBrain& Player(glm::vec3 at, bool movedByStick = false) {
    // The stick and the skin are made before the walker, because the setup callback below reads
    // stick->joystick and hands over the skin manager.
    if (movedByStick) {
      stick.emplace();
      skin.SetActive(false);
      skin.AddComponent<PlayerGraphics>();
      skins.selected = &skin;
    }
    HumanObjectBrain& player =
        Walker("Player", at, Only<DoNothingStateBehaviour>(ObjectState::Waiting),
               ObjectState::Waiting, [this, movedByStick](engine::GameObject& o) {
                 o.SetTag("Player");
                 o.AddComponent<physics::BoxCollider>().SetTrigger(true);
                 // A player without the stick gets no PlayerController, so nothing reports it as
                 // starting or stopping to walk. That is enough for tests which need no more than
                 // its place and its trigger box.
                 if (!movedByStick)
                   return;
                 auto& controller = o.AddComponent<PlayerController>();
                 controller.joystick = stick->joystick;
                 controller.skinManager = &skins;
               });
    return player;
  }
  // A frame to touch, then the push and a frame for the controller to see it.
  void StartWalking() {
    stick->Touch();
    Seconds(1.0f / 60);
    stick->Push();
    Seconds(2.0f / 60);
  }
  // The frame that passes here lets the controller see the release. It also counts towards the
  // time the player has stood still when a test measures a delay afterwards.
  void StopWalking() {
    stick->LetGo();
    Seconds(1.0f / 60);
  }

  // Empty until Player is called with movedByStick. StartWalking and StopWalking dereference it
  // unchecked, so that call has to come first.
  std::optional<testing::PlayerStick> stick;
  engine::GameObject& skin = engine::GameObject::Create("Skin");
  testing::FakeSkinManager skins;

  // A sick animal lying on a table, with its demand; the table's state is Carrying, a state of
  // its own as in the sample.
  CustomerObjectBrain& OnTable(FakeDemand*& demand) {
    // The demand is handed back through the reference parameter, since the tests read its counters
    // after the animal has been built.
    auto& animal = Standing<CustomerObjectBrain>(
        "Cat", {0, 0, 0}, ObjectState::Treated,
        [&](engine::GameObject& o) { demand = &o.AddComponent<FakeDemand>(); });
    // Initialise builds the state machine from mainProcessStates, so the table state is listed
    // before it and entered after it.
    animal.mainProcessStates.push_back(
        {ObjectState::Carrying, std::make_unique<ObjectPlacedOnTableStateBehaviour>()});
    animal.Initialise(&cat, zone);
    animal.GetObjectStateMachineController().SetState(ObjectState::Carrying);
    return animal;
  }
};

TEST_F(CustomerTest, AShopperWithoutAStationTriesAgainEverySecond) {
  HumanObjectBrain& shopper = Shopper();
  Seconds(0.5f);
  FakeQueueTable& table = Station(0);
  // The first search at 0 s found nothing and the station appeared at 0.5 s. At 0.9 s the shopper
  // has not looked again; the next check at 1.1 s lies behind the retry due at 1 s.
  Seconds(0.4f);
  EXPECT_TRUE(table.queue.empty());
  Seconds(0.2f);
  EXPECT_EQ(table.queue, (std::vector<world::ObjectBrain*>{&shopper}));
  Seconds(3);
  EXPECT_EQ(table.queue.size(), 1u);  // joined once; the retries have stopped
}

TEST_F(CustomerTest, AShopperJoinsTheShortestQueueAndTheFirstOfEqualOnes) {
  struct Case {
    int first;
    int second;
    int joined;  // 0 or 1
  };
  // Queues of 2 and 1 send the shopper to the second station, 1 and 1 to the first by list order,
  // and 0 and 3 to the first by length.
  for (const Case c : {Case{2, 1, 1}, Case{1, 1, 0}, Case{0, 3, 0}}) {
    // Stations of the case before would still compete. The one left with 1 waiting, for example,
    // would stand ahead of both stations of the second case and could win the tie.
    zone->businessSellingModelBrains.clear();
    FakeQueueTable& a = Station(c.first);
    FakeQueueTable& b = Station(c.second);
    HumanObjectBrain& shopper = Shopper();
    EXPECT_EQ((c.joined == 0 ? a : b).queue, (std::vector<world::ObjectBrain*>{&shopper}))
        << c.first << " " << c.second;
    EXPECT_TRUE((c.joined == 0 ? b : a).queue.empty());
    // The shopper is retired so that it takes no part in the next case.
    shopper.UnInitialise();
  }
}

// Being open is the one answer the tests vary. The price stays 10 Coin, and placed currency is
// dropped, so the placed amount reads 0 whatever is paid in.
class BusinessPoint final : public stations::BusinessPurchaseObject {
 public:
  bool open = true;
  bool IsOpen() const override { return open; }
  std::string PriceCurrencyType() const override { return "Coin"; }
  int PriceAmount() const override { return 10; }
  int PlacedCurrencyAmount() const override { return 0; }
  void PlaceCurrency(int) override {}
  void OnPurchaseCompleted() override { open = true; }
};

// Business stations of the zone, each asking for the items of its record's demand rows.
class BusinessStationTest : public CustomerTest {
 protected:
  FakeQueueTable& Business(std::vector<std::string> asks, int queued, bool open = true) {
    scene::BusinessModelRecord& record = records.emplace_back();
    // One demand row for each item, so a station given Milk and Bandage asks for both.
    for (std::string& item : asks)
      record.DemandInfoRecords.emplace_back().DemandItemId = std::move(item);
    scene::BusinessModelData& data = saved.emplace_back();
    data.SetBusinessModelRecord(&record);
    FakeQueueTable* queue = nullptr;
    auto& station = Standing<stations::BusinessModelBrain>(
        "Business", {0, 0, 10}, ObjectState::Waiting, [&](engine::GameObject& o) {
          queue = &o.AddComponent<FakeQueueTable>();
          o.AddComponent<BusinessPoint>().open = open;
        });
    // The station learns what it asks for from this data, so it is bound before the station is
    // listed for customers to find.
    station.BindData(data);
    queue->queued = queued;
    // These stations go into businessModelBrains, not into the selling list that Station fills for
    // shoppers.
    zone->businessModelBrains.push_back(&station);
    return *queue;
  }
  // The customer starts in Disabled so that it can be given an item first. Entering Waiting starts
  // the search, and with empty hands it would have nothing to match against the stations' demands.
  HumanObjectBrain& Carrier() {
    States states;
    states.emplace_back(ObjectState::Disabled, std::make_unique<DoNothingStateBehaviour>());
    states.emplace_back(ObjectState::Waiting, std::make_unique<GotoBusinessModelStateBehaviour>());
    HumanObjectBrain& customer = Walker("Customer", {0, 0, 0}, std::move(states),
                                        ObjectState::Disabled, [](engine::GameObject&) {});
    customer.GetComponent<ItemCarryController>()->AddItemStorageCase(Item());
    customer.GetObjectStateMachineController().SetState(ObjectState::Waiting);
    return customer;
  }
  // Stations keep being built while earlier ones point at their record and data. A deque leaves
  // references to its elements valid when it grows at the end, which a vector would not.
  std::deque<scene::BusinessModelRecord> records;
  std::deque<scene::BusinessModelData> saved;
};

TEST_F(BusinessStationTest, ACustomerCarryingItemsJoinsTheShortestOpenStationThatAsksForThem) {
  FakeQueueTable& other = Business({"Milk"}, 0);
  FakeQueueTable& closed = Business({"Bandage"}, 0, false);
  FakeQueueTable& busy = Business({"Milk", "Bandage"}, 2);
  FakeQueueTable& quiet = Business({"Bandage"}, 1);
  HumanObjectBrain& customer = Carrier();
  // The Milk station and the closed one both have nobody waiting, but one asks for the wrong item
  // and the other is shut. Of the two that remain, 1 waiting beats 2.
  EXPECT_EQ(quiet.queue, (std::vector<world::ObjectBrain*>{&customer}));
  EXPECT_TRUE(other.queue.empty());
  EXPECT_TRUE(closed.queue.empty());
  EXPECT_TRUE(busy.queue.empty());
}

TEST_F(BusinessStationTest, WithoutAStationForItsItemsItAsksAgainEverySecond) {
  FakeQueueTable& other = Business({"Milk"}, 0);
  HumanObjectBrain& customer = Carrier();
  Seconds(0.5f);
  // Five already waiting do not put the customer off, as this is the one station that asks for its
  // item. Added at 0.5 s, it is still unjoined at 0.9 s and joined by 1.1 s.
  FakeQueueTable& later = Business({"Bandage"}, 5);
  Seconds(0.4f);
  EXPECT_TRUE(later.queue.empty());
  Seconds(0.2f);
  EXPECT_EQ(later.queue, (std::vector<world::ObjectBrain*>{&customer}));
  Seconds(3);
  EXPECT_EQ(later.queue.size(), 1u);
  EXPECT_TRUE(other.queue.empty());
  // Leaving the state stops the search.
  customer.GetObjectStateMachineController().SetState(ObjectState::Disabled);
}

TEST_F(CustomerTest, ALeavingCustomerPaysItsRewardIntoEveryQueueTableOfTheZone) {
  cat.RewardAmount = 10;
  FakeQueueTable& a = Station(0);
  FakeQueueTable& b = Station(0);
  auto behaviour = std::make_unique<ObjectLeavingStateBehaviour>();
  // Without the animation the customer pays and is announced within SetState itself; the checks
  // below run with no time passing in between.
  behaviour->leavingWithAnimation = false;
  States states;
  states.emplace_back(ObjectState::Leaving, std::move(behaviour));
  auto& customer = Standing<CustomerObjectBrain>("Cat", {0, 0, 0}, ObjectState::Treated,
                                                 [](engine::GameObject&) {});
  customer.mainProcessStates.push_back({ObjectState::Leaving, std::move(states[0].second)});
  customer.Initialise(&cat, zone);
  int leaving = 0;
  auto sub = progression::TutorialController::OnCustomerLeavingEvent().Subscribe(
      [&](CustomerObjectBrain&) { ++leaving; });
  customer.GetObjectStateMachineController().SetState(ObjectState::Leaving);
  // Each table receives the full reward of 10; it is not split into 5 and 5.
  EXPECT_EQ(a.money, 10);
  EXPECT_EQ(b.money, 10);
  EXPECT_EQ(leaving, 1);
}

TEST_F(CustomerTest, TreatedAnimalsWaitFirstAndNoAnimalIsListedTwice) {
  auto make = [this](const char* name, bool treated) -> CustomerObjectBrain& {
    auto& animal = Standing<CustomerObjectBrain>(name, {0, 0, 0}, ObjectState::Treated,
                                                 [treated](engine::GameObject& o) {
                                                   auto& demand = o.AddComponent<FakeDemand>();
                                                   // An animal with no required items left counts as
                                                   // treated. The sick one keeps the list the fake
                                                   // starts with.
                                                   if (treated)
                                                     demand.required.clear();
                                                 });
    animal.mainProcessStates.push_back(
        {ObjectState::WaitingForDiagnosis, std::make_unique<ObjectWaitToPickUpStateBehaviour>()});
    animal.Initialise(&cat, zone);
    animal.GetObjectStateMachineController().SetState(ObjectState::WaitingForDiagnosis);
    return animal;
  };
  CustomerObjectBrain& sick = make("Sick", false);
  CustomerObjectBrain& cured = make("Cured", true);
  // The sick animal began to wait first, yet the cured one stands before it: treatment decides the
  // place, not arrival.
  EXPECT_EQ(zone->waitingObjectList, (std::vector<engine::Ref<world::ObjectBrain>>{&cured, &sick}));
  // Leaving the waiting state and coming back must not add a second entry, so the list still holds
  // 2 animals and not 3.
  sick.GetObjectStateMachineController().SetState(ObjectState::Treated);
  sick.GetObjectStateMachineController().SetState(ObjectState::WaitingForDiagnosis);
  EXPECT_EQ(zone->waitingObjectList.size(), 2u);
}

TEST_F(CustomerTest, APlayerAlreadyStandingThereStartsThePickAtOnce) {
  HumanObjectBrain& player = Player({0.2f, 0, 0});
  // The player has been standing there for a while before the animal exists. No trigger call is
  // made by hand in this test, so the state has to notice the player as it is entered.
  Seconds(0.1f);
  auto& animal = Standing<CustomerObjectBrain>(
      "Cat", {0, 0, 0}, ObjectState::Treated,
      [](engine::GameObject& o) { o.AddComponent<physics::BoxCollider>().SetTrigger(true); });
  animal.mainProcessStates.push_back(
      {ObjectState::WaitingForDiagnosis, std::make_unique<ObjectWaitToPickUpStateBehaviour>()});
  animal.Initialise(&cat, zone);
  std::vector<IObjectCarrying*> starts;
  // Subscribed before the state change, because the signal is sent while the state is being
  // entered and a later subscriber would miss it.
  auto sub = animal.Subscribe<PlayerStartPickingSignal>(
      [&](PlayerStartPickingSignal& s) { starts.push_back(s.Carrying); });
  animal.GetObjectStateMachineController().SetState(ObjectState::WaitingForDiagnosis);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], player.GetController<IObjectCarrying>());
}

TEST_F(CustomerTest, ItemsGoOverOnlyAfterThePlayerStoodStillForAMoment) {
  HumanObjectBrain& player = Player({0.3f, 0, 0}, true);
  auto* collider = player.GetComponent<physics::BoxCollider>();
  FakeDemand* demand = nullptr;
  CustomerObjectBrain& animal = OnTable(demand);
  EXPECT_EQ(demand->indicatorShown, 1);
  StartWalking();  // not there yet: nothing to stop
  animal.OnTriggerEnter(*collider);
  StopWalking();
  // With the frame inside StopWalking about 0.17 s have passed, which is too short. The next 0.1 s
  // bring it to about 0.27 s, and by then the items have gone over once.
  Seconds(0.15f);
  EXPECT_EQ(demand->treatCalls, 0);
  Seconds(0.1f);
  EXPECT_EQ(demand->treatCalls, 1);
  StartWalking();
  // Walking off ends the handover. The count is 1 and not 2 because the first walk began before
  // the player was at the table.
  EXPECT_EQ(demand->stopCalls, 1);
  // A player who left is not served.
  animal.OnTriggerExit(*collider);
  StopWalking();
  Seconds(0.5f);
  EXPECT_EQ(demand->treatCalls, 1);
}

// Only the active state hears the trigger: a player who stood by the table in an earlier stay or
// an earlier life and walked off meanwhile is not there when the animal lies on a table again.
TEST_F(CustomerTest, APlayerRememberedFromAnEarlierStayIsNotServedOnTheNext) {
  HumanObjectBrain& player = Player({0.3f, 0, 0}, true);
  auto* collider = player.GetComponent<physics::BoxCollider>();
  for (bool newLife : {false, true}) {
    SCOPED_TRACE(newLife ? "a new life" : "the same life");
    FakeDemand* demand = nullptr;
    CustomerObjectBrain& animal = OnTable(demand);
    ObjectStateMachineController& machine = animal.GetObjectStateMachineController();
    animal.OnTriggerEnter(*collider);
    // Lifted off the table; the player walks away while the table state is not listening.
    machine.SetState(ObjectState::Picked);
    // The exit arrives while the animal is in Picked, so the table state never hears it. Whatever
    // it remembers of the player has to be dropped by the time it is entered again.
    animal.OnTriggerExit(*collider);
    if (newLife) {
      animal.UnInitialise();
      animal.Initialise(&cat, zone);
    }
    machine.SetState(ObjectState::Carrying);
    auto* table =
        dynamic_cast<ObjectPlacedOnTableStateBehaviour*>(machine.GetState(ObjectState::Carrying));
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->IsPlayerEnterZone());
    StartWalking();
    StopWalking();
    // Half a second is well beyond the delay before items go over, so a count of 0 means the
    // player was not taken for present.
    Seconds(0.5f);
    EXPECT_EQ(demand->treatCalls, 0);
    // One who walks in now is served.
    StartWalking();
    animal.OnTriggerEnter(*collider);
    StopWalking();
    Seconds(0.5f);
    EXPECT_EQ(demand->treatCalls, 1);
    // The animal is retired before the second pass, where the same player walks and stops again
    // for a new animal.
    animal.UnInitialise();
  }
  player.UnInitialise();
}

TEST_F(CustomerTest, AHumanOnATableNeverTakesItems) {
  HumanObjectBrain& player = Player({0.3f, 0, 0}, true);
  FakeDemand* demand = nullptr;
  HumanObjectBrain& human =
      Walker("Shopper", {0, 0, 0},
             Only<ObjectPlacedOnTableStateBehaviour>(ObjectState::WaitingForTreatment),
             ObjectState::WaitingForTreatment,
             [&](engine::GameObject& o) { demand = &o.AddComponent<FakeDemand>(); });
  StartWalking();
  human.OnTriggerEnter(*player.GetComponent<physics::BoxCollider>());
  StopWalking();
  // These are the same steps that serve an animal: enter while walking, stop, wait past the delay.
  // The brain here is a HumanObjectBrain and not a CustomerObjectBrain, and no item goes over.
  Seconds(0.5f);
  EXPECT_EQ(demand->treatCalls, 0);
}

}  // namespace
}  // namespace zorrel::world
