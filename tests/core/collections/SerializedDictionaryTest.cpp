/*
 * Checks how a dictionary is flattened into parallel key and value lists before saving and rebuilt
 * from them after loading.
 */
#include "core/collections/SerializedDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace zorrel::core {
namespace {

using Slots = SerializedDictionary<std::string, int>;

TEST(SerializedDictionaryTest, StoresItsEntriesAsTwoListsAndReadsThemBack) {
  Slots slots = {{"hand", 1}, {"back", 2}};
  slots.OnBeforeSerialize();
  // The lists come out in key order, so "back" precedes "hand" although it was added second.
  EXPECT_EQ(slots.keyData, (std::vector<std::string>{"back", "hand"}));
  EXPECT_EQ(slots.valueData, (std::vector<int>{2, 1}));

  Slots loaded;
  loaded.keyData = slots.keyData;
  loaded.valueData = slots.valueData;
  // Loading replaces the contents, so this entry must vanish.
  loaded["stale"] = 9;
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded, (Slots{{"hand", 1}, {"back", 2}}));
}

TEST(SerializedDictionaryTest, ListsOfUnequalLengthKeepOnlyTheirCommonPairs) {
  Slots loaded;
  loaded.keyData = {"a", "b"};
  loaded.valueData = {1};
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded, (Slots{{"a", 1}}));

  loaded.keyData = {"a", "a"};
  loaded.valueData = {1, 2, 3};
  loaded.OnAfterDeserialize();
  // The later pair wins, and the third value has no key.
  EXPECT_EQ(loaded, (Slots{{"a", 2}}));
}

}  // namespace
}  // namespace zorrel::core
