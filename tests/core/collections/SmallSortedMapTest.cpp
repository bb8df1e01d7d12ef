#include "core/collections/SmallSortedMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/Reflect.h"
#include "platform/serial/Json.h"

namespace zorrel::core::smallmaptest {

enum class Stat { Speed = 0, Capacity = 7, Health = 100, Strength = 201 };
ZORREL_REFLECT_ENUM(Stat, Speed, Capacity, Health, Strength)

namespace {

using Map = SmallSortedMap<int, float, 2>;

template <class M>
std::vector<std::pair<int, float>> Entries(const M& map) {
  std::vector<std::pair<int, float>> entries;
  for (const auto& [key, value] : map)
    entries.emplace_back(key, value);
  return entries;
}

// Inserted in any order, inline or past the inline room, the entries iterate as a std::map's;
// a key given again keeps its first value.
TEST(SmallSortedMapTest, KeepsItsEntriesInKeyOrderAsStdMapDoes) {
  const std::vector<std::vector<std::pair<int, float>>> cases = {
      {},
      {{5, 1}},
      {{5, 1}, {2, 2}},
      {{2, 1}, {5, 2}, {3, 3}},
      {{9, 1}, {-4, 2}, {7, 3}, {0, 4}, {7, 5}, {12, 6}, {-4, 7}},
      {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
  };
  for (const auto& inserts : cases) {
    Map map;
    std::map<int, float> expected;
    for (const auto& [key, value] : inserts) {
      const auto [at, added] = map.try_emplace(key, value);
      const bool expectedAdded = expected.try_emplace(key, value).second;
      EXPECT_EQ(added, expectedAdded) << key;
      EXPECT_EQ(at->first, key);
      EXPECT_EQ(at->second, expected.at(key));
    }
    EXPECT_EQ(Entries(map), Entries(expected));
    EXPECT_EQ(map.size(), expected.size());
    for (int key = -5; key <= 13; ++key) {
      EXPECT_EQ(map.contains(key), expected.contains(key)) << key;
      if (expected.contains(key)) {
        EXPECT_EQ(map.find(key)->second, expected.at(key));
      }
    }
    // Copies and moves keep the entries, wherever they live.
    Map copy = map;
    EXPECT_EQ(copy, map);
    Map moved = std::move(copy);
    EXPECT_EQ(Entries(moved), Entries(expected));
    // What is left behind is an empty map that takes entries again.
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move)
    copy.try_emplace(1, 2.0f);
    EXPECT_EQ(Entries(copy), (std::vector<std::pair<int, float>>{{1, 2.0f}}));
    Map assigned;
    assigned = std::move(moved);
    EXPECT_EQ(Entries(assigned), Entries(expected));
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(5), map.end());
    map.try_emplace(3, 1.5f);
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int, float>>{{3, 1.5f}}));
  }
}

// Saved and read as the std::map of the same entries: enumeration keys by name, in key order.
TEST(SmallSortedMapTest, IsWrittenAndReadAsJsonExactlyAsAStdMap) {
  const std::vector<std::pair<Stat, float>> inserts = {{Stat::Strength, 2},
                                                       {Stat::Speed, 1.25f},
                                                       {Stat::Health, 0},
                                                       {Stat::Capacity, 4},
                                                       {Stat(55), 3}};
  SmallSortedMap<Stat, float> map;
  std::map<Stat, float> expected;
  for (const auto& [key, value] : inserts) {
    map.try_emplace(key, value);
    expected.try_emplace(key, value);
  }
  const std::string text = serial::ToJsonText(expected);
  EXPECT_EQ(serial::ToJsonText(map), text);
  EXPECT_EQ(serial::ToJsonText(SmallSortedMap<Stat, float>{}),
            serial::ToJsonText(std::map<Stat, float>{}));
  auto read = serial::FromJsonText<SmallSortedMap<Stat, float>>(text);
  EXPECT_EQ(read, map);
  EXPECT_EQ(serial::ToJsonText(read), text);
}

}  // namespace
}  // namespace zorrel::core::smallmaptest
