/*
 * Runs supplier and waste dispensers against a test player and carrier, and checks their pick-up
 * cycles, orders, state binding, lid and pile. A dispenser is wired while inactive, switched on,
 * bound to its data if it is a supplier, and then initialised. When the player enters the zone a
 * bar starts, its end puts one item on the carrier, and after a short gap the next cycle begins
 * until the player leaves or the stack is full. Time passes only when a test steps it, so expected
 * moments are measured from a start time read beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "scene/blueprint/LevelRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "stations/dispensers/SupplierDispenser.h"
#include "stations/dispensers/WasteDispenser.h"
#include "stations/flow/InteractableZoneBehaviour.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"
#include "tests/stations/StationFixture.h"
#include "world/carrying/ItemStorageCase.h"

namespace zorrel::stations {
namespace {

// A supplier that counts the orders its cycles gave back, and can be shut without a state of
// its own moving back.
class CountingSupplier final : public SupplierDispenser {
 public:
  int released = 0;
  bool shut = false;
  // `shut` can only close the point. With it false the base class still decides, so a point that
  // is not opened stays closed.
  bool IsOpen() const override { return !shut && SupplierDispenser::IsOpen(); }

 protected:
  void ReleaseOrderedItem(const std::string& /*type*/) override { ++released; }
};

// `record`, `data` and `bar` belong to the fixture, so a test is meant to build one dispenser; a
// second would share the first one's data and take over `bar`.
class Dispensers : public testing::StationFixture {
 protected:
  // Serves both kinds of dispenser. The lid and BindData sit behind `if constexpr`, so for a type
  // not derived from SupplierDispenser those lines are dropped at compile time.
  template <class T = CountingSupplier>
  T& Dispenser(std::string itemType, scene::PoiState state = scene::PoiState::Opened) {
    record.DispenserId = std::move(itemType);
    data.DispenserZoneRecord = &record;
    data.State.SetValue(state);
    engine::GameObject& object = Make("Dispenser");
    // Kept inactive until the bar, zone, lid and controller are in place, so that the object does
    // not go live half wired.
    object.SetActive(false);
    engine::GameObject& zoneObject = Make("Zone", object);
    zoneObject.transform().SetLocalPosition({0, 0, 2});
    engine::GameObject& barObject = Make("Bar", object);
    engine::GameObject& lidObject = Make("Lid", object);
    bar = &barObject.AddComponent<WaitingIndicatorBehaviour>();
    T& dispenser = object.AddComponent<T>();
    dispenser.pickupIndicatorBehaviour = bar;
    dispenser.interactableZoneBehaviour = &zoneObject.AddComponent<InteractableZoneBehaviour>();
    if constexpr (std::is_base_of_v<SupplierDispenser, T>)
      dispenser.rotateTransform = &lidObject.transform();
    dispenser.ItemController = controller.get();
    object.SetActive(true);
    if constexpr (std::is_base_of_v<SupplierDispenser, T>)
      dispenser.BindData(data);
    dispenser.Initialise();
    return dispenser;
  }
  // Steps to `seconds` of scaled time since the fixture began.
  void StepTo(float seconds) {
    // Half a frame of tolerance keeps rounding in the summed time from adding a frame. For a
    // target one frame ahead the loop steps once, and for a target already passed it does not
    // step.
    while (engine::Time::time() + kFrame / 2 < seconds)
      Step();
  }

  scene::DispenserZoneRecord record;
  scene::DispenserData data;
  WaitingIndicatorBehaviour* bar = nullptr;
};

TEST_F(Dispensers, EachCycleLastsThePickupTimeTimesTheItemsMultiplierThenMaxShows) {
  // 0.5 s pick-up × multiplier 2: a 1 s bar, then 0.1 s until the next cycle.
  auto& supplier = Dispenser("Carrot");
  EXPECT_FALSE(bar->gameObject().activeSelf());
  const float start = engine::Time::time();
  supplier.OnZoneEnter(*player);
  EXPECT_TRUE(bar->IsActive());
  // Items are due at 1, 1 + 0.1 + 1 = 2.1 and 3.2 s. A fourth cycle would begin near 3.3 s, so
  // waiting until 4 s shows that the full stack stopped it.
  StepTo(start + 4);
  ASSERT_EQ(carrier->landedAt.size(), 3u);
  // Each cycle may end a frame late: the bar's end is seen on the frame after it.
  const float expected[] = {1.0f, 2.1f, 3.2f};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(carrier->landedAt[i] - start, expected[i], (i + 1) * kFrame + 0.01f)
        << "item " << i;
  ASSERT_EQ(player->maxTexts, 1);
  EXPECT_NEAR(player->maxTextAt[0] - start, 3.2f, 3 * kFrame + 0.01f);
  EXPECT_EQ(supplier.CyclesStarted(), 3);
  EXPECT_EQ(carrier->items[0]->ItemType(), "Carrot");
  EXPECT_EQ(HoldersOut(), 3);
  // Every cycle that started delivered its item, so no order came back.
  EXPECT_EQ(supplier.released, 0);
}

TEST_F(Dispensers, LeavingBeforeTheBarEndsGivesNothingAndGivesTheOrderBack) {
  auto& supplier = Dispenser("Carrot");
  const float start = engine::Time::time();
  supplier.OnZoneEnter(*player);
  // 0.9 s falls short of the 1 s bar. Waiting on to 3 s then shows that the abandoned cycle does
  // not deliver late.
  StepTo(start + 0.9f);
  supplier.OnZoneExit(*player);
  StepTo(start + 3);
  EXPECT_TRUE(carrier->items.empty());
  EXPECT_FALSE(bar->IsActive());
  EXPECT_EQ(supplier.released, 1);
  EXPECT_FALSE(supplier.IsPlayerEnteredZone());
}

TEST_F(Dispensers, LeavingAndComingBackInsideTheGapRunsOneCycle) {
  auto& supplier = Dispenser("Carrot");
  const float start = engine::Time::time();
  supplier.OnZoneEnter(*player);
  StepTo(start + 1.05f);  // first item in, next cycle due at 1.1
  ASSERT_EQ(carrier->items.size(), 1u);
  supplier.OnZoneExit(*player);
  Step(2);
  supplier.OnZoneEnter(*player);
  const float back = engine::Time::time();
  StepTo(start + 1.5f);
  // One cycle from the first visit and one from the return. Had the call due at 1.1 s survived the
  // exit, it would have started a third.
  EXPECT_EQ(supplier.CyclesStarted(), 2);  // the pending call was dropped
  StepTo(back + 1.05f);
  EXPECT_EQ(carrier->items.size(), 2u);
  // Coming back starts a full new bar, so the second item is timed from the return and not from
  // the first visit.
  EXPECT_NEAR(carrier->landedAt[1] - back, 1.0f, 0.05f);
}

TEST_F(Dispensers, APointNotOpenedIgnoresEnterAndExit) {
  auto& supplier = Dispenser("Carrot", scene::PoiState::Unlocked);
  // Unlocked is not yet Opened, so the entry is ignored. The 2 s wait is twice the length of a
  // carrot cycle.
  supplier.OnZoneEnter(*player);
  EXPECT_FALSE(supplier.IsPlayerEnteredZone());
  StepTo(engine::Time::time() + 2);
  EXPECT_TRUE(carrier->items.empty());
  EXPECT_EQ(supplier.CyclesStarted(), 0);

  // Let in while open, the player is not let go of by a point that is not open when it leaves:
  // the running cycle keeps its order.
  data.State.SetValue(scene::PoiState::Opened);
  supplier.OnZoneEnter(*player);
  ASSERT_TRUE(supplier.IsPlayerEnteredZone());
  ASSERT_EQ(supplier.CyclesStarted(), 1);
  // Closes the point while `data.State` stays Opened, so the exit below meets a closed point
  // without any state change.
  supplier.shut = true;
  supplier.OnZoneExit(*player);
  EXPECT_TRUE(supplier.IsPlayerEnteredZone());
  EXPECT_EQ(supplier.released, 0);
  EXPECT_TRUE(bar->IsActive());
}

TEST_F(Dispensers, ASupplierAsksToBeUnlockedOrLockedAtBindingAndNeverMovesBack) {
  auto& supplier = Dispenser("Carrot");
  struct Case {
    bool setUnlocked;
    std::optional<scene::PoiState> saved;
    scene::PoiState expected;
  } cases[] = {
      {true, std::nullopt, scene::PoiState::Unlocked},
      {false, std::nullopt, scene::PoiState::Locked},
      {false, scene::PoiState::Disabled, scene::PoiState::Locked},
      {false, scene::PoiState::Unlocked, scene::PoiState::Unlocked},
      {true, scene::PoiState::Opened, scene::PoiState::Opened},
  };
  // Binding only moves the state forward: a saved Disabled rises to Locked, while a saved Unlocked
  // stays although Locked was asked for. An entry with no saved state starts from the record's
  // default.
  for (const Case& c : cases) {
    scene::DispenserData fresh;
    fresh.DispenserZoneRecord = &record;
    if (c.saved)
      fresh.State.SetValue(*c.saved);
    supplier.setUnlockedState = c.setUnlocked;
    supplier.BindData(fresh);
    EXPECT_EQ(fresh.State.Value(), c.expected)
        << c.setUnlocked << " from " << (c.saved ? static_cast<int>(*c.saved) : -1);
  }
  // Each `fresh` ends with its pass of the loop, so the supplier is bound back to data that
  // outlives it.
  supplier.BindData(data);
}

TEST_F(Dispensers, AFullStackShowsMaxAndStartsNothing) {
  // With no room at all the stack is full on entry, so the notice has to come at once, without a
  // bar or a cycle.
  carrier->capacity = 0;
  auto& supplier = Dispenser("Carrot");
  supplier.OnZoneEnter(*player);
  EXPECT_EQ(player->maxTexts, 1);
  EXPECT_EQ(supplier.CyclesStarted(), 0);
  EXPECT_FALSE(bar->IsActive());
}

TEST_F(Dispensers, ASupplierGrantsEveryOrderInFullAndOnlyItsItem) {
  auto& supplier = Dispenser("Carrot");
  // The return value is the amount granted. A supplier has no stock to run down, so 5 asked gives
  // 5, and another item gives 0.
  EXPECT_EQ(supplier.MarkItemOrdered("Carrot", 5), 5);
  EXPECT_EQ(supplier.MarkItemOrdered("HayBale", 5), 0);
  EXPECT_TRUE(supplier.IsSupplyItem("Carrot"));
  EXPECT_EQ(supplier.OrderRandomSupplyItem(), "Carrot");
  // This is the spot where the fixture puts the zone child.
  EXPECT_EQ(supplier.GetPickupPosition(), glm::vec3(0, 0, 2));
}

TEST_F(Dispensers, TheLidOpensOnAPickAndAPickDuringItsAnimationRestartsItFromClosed) {
  auto& supplier = Dispenser("Carrot");
  engine::Transform& lid = *supplier.rotateTransform.Get();
  // glm::angle gives the size of the turn in radians, whatever its axis, so the check does not
  // depend on which way the lid swings.
  auto angle = [&] { return glm::degrees(glm::angle(lid.localRotation())); };
  auto first = supplier.OnItemPicked(*carrier, "Carrot", false);
  StepSeconds(supplier.openTime + 0.02f);
  EXPECT_NEAR(angle(), 98, 1.0f);
  auto second = supplier.OnItemPicked(*carrier, "Carrot", false);
  Step();
  // Going on from open, the lid would still be near 98 degrees one frame later. Below 49 shows
  // that the second pick began again from closed.
  EXPECT_LT(angle(), 98.0f / 2);  // from closed again, not on from open
  StepSeconds(supplier.openTime + 0.1f + supplier.closeTime + 0.1f);
  EXPECT_NEAR(angle(), 0, 1.0f);
  // Restarting the animation cancels no pick: both items arrive.
  EXPECT_EQ(carrier->items.size(), 2u);
}

TEST_F(Dispensers, ARowNamingAnItemTheTableLacksLogsOnceAndServesNothing) {
  auto& supplier = Dispenser("Unknown");
  supplier.OnZoneEnter(*player);
  StepTo(engine::Time::time() + 2);
  EXPECT_FALSE(supplier.IsSupplyItem("Unknown"));
  EXPECT_EQ(supplier.MarkItemOrdered("Unknown", 3), 0);
  EXPECT_EQ(supplier.OrderRandomSupplyItem(), "");
  EXPECT_TRUE(carrier->items.empty());
  // The entry and the order calls all concern the same missing row, yet together they leave a
  // single message.
  EXPECT_EQ(Logged("which the item table lacks"), 1);
}

TEST_F(Dispensers, AViewThatCannotBeMadeGivesNothingAndLeavesThePoolAsItWas) {
  // "Ghost" has a row but no view template.
  auto& supplier = Dispenser("Ghost");
  const int before = HoldersOut();
  const float start = engine::Time::time();
  supplier.OnZoneEnter(*player);
  StepTo(start + 1.5f);
  EXPECT_TRUE(carrier->items.empty());
  // A holder taken for the failed item has to be back in the pool, or each failed cycle would use
  // up one more.
  EXPECT_EQ(HoldersOut(), before);
  EXPECT_GE(Logged("Ghost"), 1);
  EXPECT_GE(supplier.CyclesStarted(), 2);  // the loop goes on
}

class WastePile : public Dispensers {
 protected:
  WasteDispenser& Pile() {
    WasteDispenser& pile = Dispenser<WasteDispenser>("TrashBag");
    engine::GameObject& heap = Make("Heap", pile.gameObject());
    pile.itemsWaste = &heap;
    // Dispenser has already initialised the pile, but the heap can only be made as a child once
    // that object exists. The second call lets the pile see its heap and hide it while empty.
    pile.Initialise();
    return pile;
  }
};

TEST_F(WastePile, AnEmptyPileNeverStartsABarAndRefusesAPick) {
  WasteDispenser& pile = Pile();
  EXPECT_TRUE(pile.IsOpen());
  EXPECT_FALSE(pile.itemsWaste.Get()->activeSelf());
  pile.OnZoneEnter(*player);
  StepTo(engine::Time::time() + 2);
  EXPECT_FALSE(bar->IsActive());
  EXPECT_FALSE(pile.CanPickItem("TrashBag"));
  // Picks anyway, after CanPickItem refused. The count must stay at 0 and not drop to -1.
  auto pick = pile.OnItemPicked(*carrier, "TrashBag", false);
  Step();
  EXPECT_TRUE(carrier->items.empty());
  EXPECT_EQ(pile.RemainingItems.Value(), 0);
  EXPECT_EQ(pile.MarkItemOrdered("TrashBag", 3), 0);
}

TEST_F(WastePile, AWaitingPlayerGetsTheBagsAndTheLastHidesThePile) {
  WasteDispenser& pile = Pile();
  pile.OnZoneEnter(*player);
  Step();
  // The player has been waiting at an empty pile, so the bags themselves have to set the cycle
  // going, with no second entry.
  pile.AddItem(2);
  EXPECT_TRUE(pile.itemsWaste.Get()->activeSelf());
  // Orders are cut to what lies in the pile: 5 asked, 2 granted. Granting does not take the bags
  // out, so a further order for 1 still succeeds, and a negative one gives 0.
  EXPECT_EQ(pile.MarkItemOrdered("TrashBag", 5), 2);
  EXPECT_EQ(pile.MarkItemOrdered("TrashBag", 1), 1);
  EXPECT_EQ(pile.MarkItemOrdered("TrashBag", -4), 0);
  StepTo(engine::Time::time() + 0.6f);
  EXPECT_EQ(carrier->items.size(), 1u);
  // One bag is still there, so the heap stays visible until the second is taken.
  EXPECT_TRUE(pile.itemsWaste.Get()->activeSelf());
  StepTo(engine::Time::time() + 1.5f);
  EXPECT_EQ(carrier->items.size(), 2u);
  EXPECT_EQ(pile.RemainingItems.Value(), 0);
  EXPECT_FALSE(pile.itemsWaste.Get()->activeSelf());
  EXPECT_EQ(carrier->items[1]->ItemType(), "TrashBag");
}

}  // namespace
}  // namespace zorrel::stations
