// A shopper's list demand: hand-overs from carriers and stations, reservations, list lines and
// the state changes it makes.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "stations/indicators/ItemIndicatorView.h"
#include "stations/indicators/MultipleItemsIndicatorBehaviour.h"
#include "tests/support/world/ActorFixture.h"
#include "tests/support/world/FakeCarrier.h"

namespace zorrel::testing {
namespace {

using world::ObjectState;

// The fixture builds a shopper in WaitingForTreatment with its demand, carry controller and list
// indicator wired together. A test sets the list through Want, loads the carrier through Give and
// then calls the demand itself. No test here steps the clock, so each result has to show as soon
// as the call returns.
class MultipleItemsDemandTest : public ActorFixture {
 protected:
  MultipleItemsDemandTest() {
    // The callback sets `demand` while the shopper is being built. `shopper` gets its value only
    // after Standing returns, so the callback must work on the `object` it is handed.
    shopper = &Standing<world::HumanObjectBrain>(
        "Buyer", {1, 0, 0}, ObjectState::WaitingForTreatment, [this](engine::GameObject& object) {
          object.AddComponent<world::ItemCarryController>();
          demand = &object.AddComponent<stations::MultipleItemsDemandController>();
          engine::GameObject& lineTemplate = engine::GameObject::Create("Line Template");
          lineTemplate.SetActive(false);
          auto& line = lineTemplate.AddComponent<stations::ItemIndicatorView>();
          line.countText = &engine::GameObject::Create("Count", lineTemplate.transform())
                                .AddComponent<ui::Text>();
          auto& list = engine::GameObject::Create("List")
                           .AddComponent<stations::MultipleItemsIndicatorBehaviour>();
          list.itemIndicatorPrefab = &line;
          demand->inputItemsIndicator = &list;
        });
    carrier = &engine::GameObject::Create("Carrier").AddComponent<FakeCarrier>();
    // 99 is far above the largest load given here, 4 items, so the carrier's room never decides a
    // result.
    carrier->capacity = 99;
    carrier->pickupDuration = 0;
  }
  // The case gets plain pointers to its view, record, look and holder, so these have to outlive
  // it.
  std::unique_ptr<world::ItemStorageCase> Item(const std::string& type) {
    auto* record = &records.emplace_back();
    record->ItemType = type;
    engine::GameObject& view = engine::GameObject::Create(type);
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    return std::make_unique<world::ItemStorageCase>(&view, type, record, &look, &holder);
  }
  // Items are appended, so the carrier holds them in the order of the calls: two apples, then a
  // pear, for Give("Apple", 2) and Give("Pear", 1).
  void Give(const std::string& type, int count) {
    for (int i = 0; i < count; ++i)
      carrier->items.push_back(Item(type));
  }
  // Returns the same map the demand works on, so a test can watch the counts fall from outside. A
  // second call puts a new list in place of the old one.
  std::shared_ptr<world::RequirementMap> Want(world::RequirementMap map) {
    auto shared = std::make_shared<world::RequirementMap>(std::move(map));
    demand->SetInputRequirements(shared);
    return shared;
  }

  world::ObjectBrain* shopper = nullptr;
  stations::MultipleItemsDemandController* demand = nullptr;
  FakeCarrier* carrier = nullptr;
  // A deque, because adding at its end never moves the elements already there. Cases keep pointers
  // to these records, and a growing vector would leave the earlier ones dangling.
  std::deque<scene::ItemRecord> records;
};

TEST_F(MultipleItemsDemandTest, AnEmptyListIsTreatedAndTakesNothing) {
  Want({});
  Give("Apple", 1);
  EXPECT_TRUE(demand->IsTreated());
  EXPECT_FALSE(demand->IsMeetRequire(*carrier));
  // Called although IsMeetRequire has just said no, to show that the hand-over itself also leaves
  // the apple where it is.
  demand->TreatRequirement(*carrier);
  EXPECT_EQ(carrier->items.size(), 1u);
}

TEST_F(MultipleItemsDemandTest, APartialHandOverLowersTheCountAndKeepsTheState) {
  auto shared = Want({{"Apple", 3}});
  Give("Apple", 2);
  Give("Pear", 1);
  ASSERT_TRUE(demand->IsMeetRequire(*carrier));
  demand->TreatRequirement(*carrier);
  EXPECT_EQ(carrier->items.size(), 1u);  // the pear stays
  EXPECT_EQ(Carried(*shopper), 2);
  // The creator's map is the demand's own.
  EXPECT_EQ(shared->at("Apple"), 1);
  // Count follows what has arrived, the map what is still missing: of 3 apples, 2 came and 1 is
  // left.
  EXPECT_EQ(demand->FindItemInfo("Apple")->Count, 2);
  EXPECT_EQ(demand->inputItemsIndicator->Line("Apple"), nullptr);  // never shown
  EXPECT_EQ(StateOf(*shopper), ObjectState::WaitingForTreatment);
}

TEST_F(MultipleItemsDemandTest, EachCompletedIdMayMoveTheShopperOnAndTheLastTreatsIt) {
  demand->activateAnotherStateAfterARequirement = true;
  demand->nextStateAfterARequirement = ObjectState::Picked;
  Want({{"Apple", 1}, {"Pear", 1}});
  // The lines have to be shown first. Without this call there is no line to find, as the partial
  // hand-over test checks.
  demand->ShowIndicator();
  Give("Apple", 1);
  demand->TreatRequirement(*carrier);
  EXPECT_EQ(StateOf(*shopper), ObjectState::Picked);
  EXPECT_FALSE(demand->inputItemsIndicator->IsLineShown("Apple"));
  EXPECT_TRUE(demand->inputItemsIndicator->IsLineShown("Pear"));
  // The pear also completes an id, but it is the last one, so the shopper ends in Treated and not
  // in Picked again.
  Give("Pear", 1);
  demand->TreatRequirement(*carrier);
  EXPECT_EQ(StateOf(*shopper), ObjectState::Treated);
  EXPECT_TRUE(demand->IsTreated());
}

TEST_F(MultipleItemsDemandTest, ReservationsLimitWhatIsAskedForAndFallWithEachItem) {
  Want({{"Apple", 3}});
  demand->MarkItemPreparing("Apple", 3);
  // With 3 wanted and 3 reserved nothing is left to ask for, and the id drops out of the map
  // instead of staying with a count of 0.
  EXPECT_TRUE(demand->GetRequiredItems().empty());
  Give("Apple", 1);
  demand->TreatRequirement(*carrier);
  // One arrival lowers both numbers, 3 to 2. If only the list fell, the reservation would cover
  // more than is still wanted.
  EXPECT_EQ(demand->PreparingItems().at("Apple"), 2);
  EXPECT_EQ(demand->InputRequirements()->at("Apple"), 2);
  // A reservation taken below 0 reads as none, never as more than is wanted.
  demand->MarkItemPreparing("Apple", -5);
  // 2 - 5 is stored as -3, but the request counts it as 0: 2 apples are asked for, not 2 + 3 = 5.
  EXPECT_EQ(demand->PreparingItems().at("Apple"), -3);
  EXPECT_EQ(demand->GetRequiredItems().at("Apple"), 2);
  // Receipts never push a reservation below 0.
  demand->MarkItemPreparing("Apple", 3);
  // -3 + 3 brings the reservation to 0, so this apple arrives with none to use up, and the count
  // has to stop at 0 rather than reach -1.
  Give("Apple", 1);
  demand->TreatRequirement(*carrier);
  EXPECT_EQ(demand->PreparingItems().at("Apple"), 0);
}

// The list is served and asked for in the order it was written, not by item name.
TEST_F(MultipleItemsDemandTest, TheListIsServedInItsOwnOrder) {
  // The list is not alphabetical and the carrier is loaded in yet another order, so the expected
  // sequence can come only from the list.
  Want({{"Pear", 1}, {"Apple", 2}, {"Fig", 1}});
  Give("Apple", 2);
  Give("Fig", 1);
  Give("Pear", 1);
  demand->TreatRequirement(*carrier);
  std::vector<std::string> received;
  for (const auto& item : shopper->GetComponent<world::ItemCarryController>()->CarryingItemsList())
    received.push_back(item->ItemType());
  EXPECT_EQ(received, (std::vector<std::string>{"Pear", "Apple", "Apple", "Fig"}));

  // What workers are asked for keeps the list's order while reservations come and go.
  Want({{"Pear", 2}, {"Apple", 1}, {"Fig", 1}});
  EXPECT_EQ(demand->GetRequiredItems(),
            (world::RequirementMap{{"Pear", 2}, {"Apple", 1}, {"Fig", 1}}));
  demand->MarkItemPreparing("Pear", 2);
  demand->MarkItemPreparing("Apple", 1);
  EXPECT_EQ(demand->GetRequiredItems(), (world::RequirementMap{{"Fig", 1}}));
  // One of the two reserved pears is released: 2 wanted - 1 reserved leaves 1, and Pear returns to
  // its place ahead of Fig.
  demand->MarkItemPreparing("Pear", -1);
  EXPECT_EQ(demand->GetRequiredItems(), (world::RequirementMap{{"Pear", 1}, {"Fig", 1}}));
  // Apple comes back between Pear and Fig, where it was written, and not at the end as the latest
  // to return.
  demand->MarkItemPreparing("Apple", -1);
  EXPECT_EQ(demand->GetRequiredItems(),
            (world::RequirementMap{{"Pear", 1}, {"Apple", 1}, {"Fig", 1}}));
}

TEST_F(MultipleItemsDemandTest, AnotherLifeForgetsTheOldReservationsAndList) {
  Want({{"Apple", 2}});
  demand->MarkItemPreparing("Apple", 2);
  // The same shopper starts over. If the 2 reservations survived, the next list of 2 apples would
  // ask for 2 - 2 = 0 and nobody would bring any.
  shopper->Initialise(zone);
  EXPECT_TRUE(demand->PreparingItems().empty());
  EXPECT_TRUE(demand->IsTreated());
  Want({{"Apple", 2}});
  EXPECT_EQ(demand->GetRequiredItems().at("Apple"), 2);
}

TEST_F(MultipleItemsDemandTest, AStationCaseIsTakenWhenWantedAndResetOtherwise) {
  Want({{"Apple", 2}});
  demand->TreatRequirement(Item("Apple"));
  EXPECT_EQ(Carried(*shopper), 1);
  EXPECT_EQ(demand->InputRequirements()->at("Apple"), 1);
  auto pear = Item("Pear");
  // Taken before the move, since `pear` is null afterwards and the holder could no longer be
  // reached through it.
  engine::GameObject* holder = pear->StorageObject();
  demand->TreatRequirement(std::move(pear));
  EXPECT_EQ(Carried(*shopper), 1);
  EXPECT_FALSE(holder->activeSelf());  // used up, not left lying about
  // The unwanted pear did not count, so this is the second of 2 apples and ends the list.
  demand->TreatRequirement(Item("Apple"));
  EXPECT_EQ(StateOf(*shopper), ObjectState::Treated);
}

// A serving station hands its cases over through the demand interface: the shopper leaves
// carrying what it was given (and is charged for it), never treated with empty hands.
TEST_F(MultipleItemsDemandTest, AStationsCaseHandedThroughTheInterfaceLandsOnTheShopper) {
  Want({{"Apple", 1}});
  // -1 means Treated was never announced. The count is read inside the listener because the order
  // matters: the apple must already be carried when the state changes, and a check after the call
  // could not tell.
  int carriedOnTreated = -1;
  auto heard =
      shopper->GetObjectStateMachineController().OnStateChanged().Subscribe([&](ObjectState state) {
        if (state == ObjectState::Treated)
          carriedOnTreated = Carried(*shopper);
      });
  // Calls go through the interface, as a station makes them, so the demand's own overloads are not
  // picked directly.
  world::IObjectDemand& asked = *demand;
  auto apple = Item("Apple");
  EXPECT_TRUE(world::HandOverItemCase(asked, apple));
  // The pointer is passed as an lvalue and comes back null once the demand has taken the case.
  EXPECT_EQ(apple, nullptr);
  EXPECT_EQ(Carried(*shopper), 1);
  EXPECT_EQ(carriedOnTreated, 1);
  EXPECT_EQ(StateOf(*shopper), ObjectState::Treated);
}

TEST_F(MultipleItemsDemandTest, EndingTheWholeListTellsEveryListener) {
  Want({{"Apple", 2}});
  demand->ShowIndicator();
  int told = 0;
  auto first = demand->OnTreatedAllRequirements().Subscribe([&] { ++told; });
  auto second = demand->OnTreatedAllRequirements().Subscribe([&] { ++told; });
  // This overload takes no carrier: the list ends without a single item handed over.
  demand->TreatAllRequirements();
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(demand->IsTreated());
  EXPECT_FALSE(demand->inputItemsIndicator->IsLineShown("Apple"));
  // Ending the list this way tells the listeners but leaves the state alone, unlike handing over
  // the last item, which moves the shopper to Treated.
  EXPECT_EQ(StateOf(*shopper), ObjectState::WaitingForTreatment);
}

}  // namespace
}  // namespace zorrel::testing
