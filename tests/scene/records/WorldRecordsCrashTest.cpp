#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Random.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene {
namespace {

// A program saving a big game's world records in a loop is killed 50 times at random moments;
// each time the preference file loads and its three records come from one and the same save,
// no older than the save before the kill.
TEST(WorldRecordsCrash, AKilledSaveLeavesOneCompleteSaveOfTheWorld) {
  const auto tool = testing::ToolPath("world_records_crash");
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  const auto prefs = testing::FreshTestFolder("world-records-crash") / "prefs.json";
  engine::Random random(2028);
  int last = 0;
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(
        testing::RunAndKill(tool, prefs.string(), random.Range(1, 4), random.Range(0, 3'000'000)))
        << "the saving program stopped on its own";
    storage::PreferenceStore store(prefs);
    const serial::Json progression = serial::ParseJson(store.GetString("LD-LevelProgressionData"));
    const serial::Json journal = serial::ParseJson(store.GetString("LD-ItemJournal"));
    const serial::Json profile = serial::ParseJson(store.GetString("LD-UserProfile"));
    const int generation = progression.at("CurrentLevelId").get<int>();
    ASSERT_GT(generation, last) << "round " << round;
    ASSERT_EQ(progression.at("UnlockedLevels").size(), 5u) << "round " << round;
    ASSERT_EQ(progression.at("UnlockedLevels")[4].at("Zones")[7].at("PlacedCurrencyAmount"),
              generation)
        << "round " << round;
    ASSERT_EQ(journal.at("ItemDatas").size(), 60u) << "round " << round;
    ASSERT_EQ(journal.at("ItemDatas").at("Item0").at("SelectedIndex"), generation % 3)
        << "round " << round;
    ASSERT_EQ(profile.at("UserName"), "Player " + std::to_string(generation)) << "round " << round;
    last = generation;
  }
  std::filesystem::remove_all(prefs.parent_path());
}

}  // namespace
}  // namespace zorrel::scene
