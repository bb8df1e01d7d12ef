#include <gtest/gtest.h>

#include <string>

#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace zorrel::scene {
namespace {

// A program saving a big game's world records in a loop is killed 50 times at random moments;
// each time the preference file loads and its three records come from one and the same save,
// no older than the save before the kill.
TEST(WorldRecordsCrash, AKilledSaveLeavesOneCompleteSaveOfTheWorld) {
  const testing::TempFolder folder("world-records-crash");
  const auto prefs = folder / "prefs.json";
  int last = 0;
  testing::KillRepeatedly("world_records_crash", prefs, 2028, [&](int) {
    storage::PreferenceStore store(prefs);
    const serial::Json progression = serial::ParseJson(store.GetString("LD-LevelProgressionData"));
    const serial::Json journal = serial::ParseJson(store.GetString("LD-ItemJournal"));
    const serial::Json profile = serial::ParseJson(store.GetString("LD-UserProfile"));
    const int generation = progression.at("CurrentLevelId").get<int>();
    ASSERT_GT(generation, last);
    ASSERT_EQ(progression.at("UnlockedLevels").size(), 5u);
    ASSERT_EQ(progression.at("UnlockedLevels")[4].at("Zones")[7].at("PlacedCurrencyAmount"),
              generation);
    ASSERT_EQ(journal.at("ItemDatas").size(), 60u);
    ASSERT_EQ(journal.at("ItemDatas").at("Item0").at("SelectedIndex"), generation % 3);
    ASSERT_EQ(profile.at("UserName"), "Player " + std::to_string(generation));
    last = generation;
  });
}

}  // namespace
}  // namespace zorrel::scene
