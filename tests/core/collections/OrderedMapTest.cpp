#include "core/collections/OrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/Json.h"

namespace zorrel::core {
namespace {

using Map = OrderedMap<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

Entries Walk(const Map& map) {
  return Entries(map.begin(), map.end());
}

// A key keeps the place it was first added at, whatever is stored under it later; an erased key
// leaves the others in their order and comes back last.
TEST(OrderedMapTest, WalksItsKeysInTheOrderTheyWereAdded) {
  Map map;
  EXPECT_TRUE(map.try_emplace("Syrup", 1).second);
  map["Bandage"] = 2;
  EXPECT_TRUE(map.try_emplace("Apple", 3).second);
  EXPECT_EQ(Walk(map), (Entries{{"Syrup", 1}, {"Bandage", 2}, {"Apple", 3}}));

  // Present keys: try_emplace keeps the value, the indexer replaces it, neither moves the key.
  const auto [at, added] = map.try_emplace("Bandage", 9);
  EXPECT_FALSE(added);
  EXPECT_EQ(at->second, 2);
  map["Syrup"] = 5;
  EXPECT_EQ(Walk(map), (Entries{{"Syrup", 5}, {"Bandage", 2}, {"Apple", 3}}));

  EXPECT_EQ(map.erase("Syrup"), 1u);
  EXPECT_EQ(map.erase("Syrup"), 0u);
  EXPECT_EQ(Walk(map), (Entries{{"Bandage", 2}, {"Apple", 3}}));
  map["Syrup"] = 1;
  EXPECT_EQ(Walk(map), (Entries{{"Bandage", 2}, {"Apple", 3}, {"Syrup", 1}}));

  // Erasing by position answers the entry that followed.
  const auto after = map.erase(map.find("Apple"));
  EXPECT_EQ(after->first, "Syrup");
  EXPECT_EQ(Walk(map), (Entries{{"Bandage", 2}, {"Syrup", 1}}));

  map["Carrot"] = 0;
  map["HayBale"] = 4;
  EXPECT_EQ(erase_if(map, [](const auto& entry) { return entry.second % 2 == 0; }), 3u);
  EXPECT_EQ(Walk(map), (Entries{{"Syrup", 1}}));

  map.clear();
  EXPECT_TRUE(map.empty());
  map["Apple"] = 1;
  EXPECT_EQ(Walk(map), (Entries{{"Apple", 1}}));
}

TEST(OrderedMapTest, FindsKeysAndAnswersMissingOnes) {
  Map map{{"Syrup", 1}, {"Bandage", -1}};
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.find("Bandage")->second, -1);
  EXPECT_EQ(map.find(std::string("Apple")), map.end());
  EXPECT_TRUE(map.contains("Syrup"));
  EXPECT_FALSE(map.contains("Apple"));
  map.at("Syrup") += 2;
  EXPECT_EQ(std::as_const(map).at("Syrup"), 3);
  EXPECT_THROW(static_cast<void>(map.at("Apple")), std::out_of_range);
  // Asking through the indexer adds the key, as a dictionary's store does.
  EXPECT_EQ(map["Apple"], 0);
  EXPECT_EQ(map.size(), 3u);
}

// Two maps are equal when they walk the same entries in the same order; a key listed twice when
// the map is made keeps its first value.
TEST(OrderedMapTest, EqualityTakesTheOrderIntoAccount) {
  EXPECT_EQ((Map{{"Syrup", 1}, {"Bandage", 1}}), (Map{{"Syrup", 1}, {"Bandage", 1}}));
  EXPECT_NE((Map{{"Syrup", 1}, {"Bandage", 1}}), (Map{{"Bandage", 1}, {"Syrup", 1}}));
  EXPECT_NE((Map{{"Syrup", 1}}), (Map{{"Syrup", 2}}));
  EXPECT_NE((Map{{"Syrup", 1}}), (Map{{"Syrup", 1}, {"Bandage", 1}}));
  EXPECT_EQ((Map{{"Syrup", 1}, {"Bandage", 4}, {"Syrup", 2}}), (Map{{"Syrup", 1}, {"Bandage", 4}}));
  Map copy{{"Syrup", 1}};
  Map moved = std::move(copy);
  EXPECT_EQ(moved, (Map{{"Syrup", 1}}));
}

// Saved as a plain JSON object whose members follow the map's order, and read back in the
// document's order.
TEST(OrderedMapTest, IsWrittenAndReadAsAJsonObjectInItsOwnOrder) {
  const Map map{{"Syrup", 1}, {"Bandage", 2}, {"Apple", -1}};
  const std::string text = serial::ToJsonText(map);
  EXPECT_EQ(text, R"({"Syrup":1,"Bandage":2,"Apple":-1})");
  EXPECT_EQ(serial::FromJsonText<Map>(text), map);
  EXPECT_EQ(serial::FromJsonText<Map>(R"({"Carrot":3,"Bandage":1})"),
            (Map{{"Carrot", 3}, {"Bandage", 1}}));
  EXPECT_EQ(serial::ToJsonText(Map{}), "{}");
}

}  // namespace
}  // namespace zorrel::core
