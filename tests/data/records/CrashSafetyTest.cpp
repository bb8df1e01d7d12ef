#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Random.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/records/TestRecords.h"
#include "tests/support/ChildProcess.h"

namespace zorrel::data {
namespace {

std::filesystem::path ToolPath() {
  return testing::ToolPath("records_crash");
}

// Kills the saving program after it has finished `saves` save-alls and then run on for a
// random while.
void RunAndKill(const std::filesystem::path& prefs, int saves, int spin) {
  ASSERT_TRUE(testing::RunAndKill(ToolPath(), prefs.string(), saves, spin))
      << "the saving program stopped on its own";
}

TEST(CrashSafety, AKilledSaveAlwaysLeavesOneCompleteSave) {
  ASSERT_TRUE(std::filesystem::exists(ToolPath())) << ToolPath();
  const auto prefs = TestPrefsFile();
  std::filesystem::remove(prefs);
  engine::Random random(2026);
  int lastGeneration = 0;
  for (int round = 0; round < 50; ++round) {
    RunAndKill(prefs, random.Range(1, 4), random.Range(0, 3'000'000));
    storage::PreferenceStore store(prefs);  // throws if the file were half written
    int generation = -1;
    for (int i = 0; i < 6; ++i) {
      const std::string text = store.GetString("LD-CrashRecord" + std::to_string(i));
      ASSERT_FALSE(text.empty()) << "round " << round << " record " << i;
      const int g = serial::ParseJson(text)["Generation"].get<int>();
      if (generation < 0)
        generation = g;
      ASSERT_EQ(g, generation) << "round " << round << ": records from two different saves";
    }
    ASSERT_GT(generation, lastGeneration) << "round " << round;
    lastGeneration = generation;
  }
  std::filesystem::remove(prefs);
}

}  // namespace
}  // namespace zorrel::data
