/*
 * Checks the inventory's counts and the events it raises, using the hand-wired Economy fixture.
 * Raised subscribes to the five item events and turns each into a line of text, so a test can
 * compare kind, id, amount and order in one go.
 */
#include "economy/inventory/InventoryManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/economy/EconomyFixture.h"

namespace zorrel::economy {
namespace {

using testing::Economy;

// The handlers capture this, so an instance must stay where it was built. The subscriptions are
// declared after events and so are released before the list they write to.
struct Raised {
  std::vector<std::string> events;
  std::vector<Subscription> subscriptions;
  explicit Raised(InventoryManager& inventory) {
    auto watch = [this](EventSink<const std::string&, int> event, std::string name) {
      subscriptions.push_back(event.Subscribe([this, name](const std::string& id, int value) {
        events.push_back(name + " " + id + " " + std::to_string(value));
      }));
    };
    watch(inventory.OnAddedInventoryItem(), "added");
    watch(inventory.OnRemovedInventoryItem(), "removed");
    watch(inventory.OnSellInventoryItem(), "sold");
    watch(inventory.OnPayInventoryItem(), "paid");
    watch(inventory.OnPackInventoryItem(), "packed");
  }
};

int Count(Economy& economy, const std::string& id) {
  return economy.inventory.Data()->GetItem(id).ItemValue;
}

// A payment takes what it can and returns what is still owed: with 3 in stock, paying 5 takes 3,
// returns 2 and raises the event with 3, not 5. Counts of zero or less are left alone and raise
// nothing.
TEST(InventoryTest, PartialPaymentsTakeOnlyWhatAPositiveCountHas) {
  struct Case {
    const char* name;
    int count;  // set with UpdateInventory first; INT_MIN: no entry
    int pay;
    int rest;
    int after;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"count 3, pay 5", 3, 5, 2, 0, {"paid Bone 3"}},
      {"count 8, pay 5", 8, 5, 0, 3, {"paid Bone 5"}},
      {"count 5, pay 5", 5, 5, 0, 0, {"paid Bone 5"}},
      {"no entry", INT_MIN, 5, 5, 0, {}},
      {"count 0", 0, 5, 5, 0, {}},
      {"count -2", -2, 5, 5, -2, {}},
      {"a negative payment", 4, -1, -1, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy economy;
    if (c.count != INT_MIN)
      economy.inventory.UpdateInventory("Bone", c.count);
    // Attached after the starting count is set, so that change does not appear among the events.
    Raised raised(economy.inventory);
    EXPECT_EQ(economy.inventory.TryPay("Bone", c.pay), c.rest);
    EXPECT_EQ(raised.events, c.events);
    EXPECT_EQ(Count(economy, "Bone"), c.after);
  }
}

TEST(InventoryTest, CountsTakeEitherSignAndEachCallRaisesItsEvent) {
  Economy economy;
  Raised raised(economy.inventory);
  economy.inventory.UpdateInventory("Thief", -1);
  // A change of 0 is reported as removed; only a positive change is reported as added.
  economy.inventory.UpdateInventory("Bone", 0);
  economy.inventory.UpdateInventory("Bone", 2);
  economy.inventory.SellItem("Carrot", 1);
  // Packing raises its event but leaves the count at 2, whereas selling Carrot above added one.
  economy.inventory.PackItem("Bone", 4);
  EXPECT_EQ(raised.events,
            (std::vector<std::string>{"removed Thief -1", "removed Bone 0", "added Bone 2",
                                      "sold Carrot 1", "packed Bone 4"}));
  EXPECT_EQ(Count(economy, "Thief"), -1);
  EXPECT_EQ(Count(economy, "Bone"), 2);
  EXPECT_TRUE(economy.inventory.HasItem("Carrot", 1));
  EXPECT_FALSE(economy.inventory.HasItem("Bone", 3));
}

TEST(InventoryTest, AStoredInventoryIsEmptiedOnLoad) {
  Economy economy;
  auto stored = std::make_shared<InventoryData>();
  serial::FromJson(
      serial::ParseJson(R"({"ItemDictionary":{"Bone":{"ItemId":"Bone","ItemValue":9}}})"), *stored);
  ASSERT_TRUE(stored->HasItem("Bone", 9));
  // Loading clears the very record passed in, so stored itself is empty afterwards.
  economy.inventory.InitializeData(stored);
  EXPECT_FALSE(economy.inventory.HasItem("Bone", 1));
  EXPECT_EQ(serial::ToJsonText(*stored), R"({"ItemDictionary":{}})");
}

}  // namespace
}  // namespace zorrel::economy
