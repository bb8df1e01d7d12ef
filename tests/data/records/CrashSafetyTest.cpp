#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace zorrel::data {
namespace {

// The generation of the one complete save held by the preference file at `path`, read as it
// is on disk; fails the test when the file holds records of two saves or misses one.
void GenerationOnDisk(const std::filesystem::path& path, int& generation) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const serial::Json keys = serial::ParseJson(text.str());
  generation = -1;
  for (int i = 0; i < 6; ++i) {
    const auto record = keys.find("LD-CrashRecord" + std::to_string(i));
    ASSERT_NE(record, keys.end()) << path << " record " << i;
    const int g = serial::ParseJson(record->get<std::string>())["Generation"].get<int>();
    if (generation < 0)
      generation = g;
    ASSERT_EQ(g, generation) << path << ": records from two different saves";
  }
}

TEST(CrashSafety, AKilledSaveAlwaysLeavesOneCompleteSave) {
  const testing::TempFolder folder("records-crash");
  const auto prefs = folder / "prefs.json";
  const std::filesystem::path backup = prefs.string() + ".bak";
  int lastGeneration = 0;
  int damagedRounds = 0;
  testing::KillRepeatedly("records_crash", prefs, 2026, [&](int round) {
    // After every kill both the file and its backup (once there is one) hold a whole save.
    int generation = -1;
    int backupGeneration = -1;
    if (std::filesystem::exists(prefs)) {
      ASSERT_NO_FATAL_FAILURE(GenerationOnDisk(prefs, generation));
    }
    if (std::filesystem::exists(backup)) {
      ASSERT_NO_FATAL_FAILURE(GenerationOnDisk(backup, backupGeneration));
      if (generation >= 0) {
        ASSERT_LE(backupGeneration, generation);
      }
    }
    ASSERT_TRUE(generation >= 0 || backupGeneration >= 0);
    // Now and then the file is damaged as well (one byte): the next start reads the backup.
    const bool damaged = round % 5 == 4 && generation >= 0 && backupGeneration >= 0;
    if (damaged) {
      ++damagedRounds;
      // Written as a new file: a kill between keeping the backup and the rename leaves the two
      // names on one file for a moment, and a byte changed in place would change both.
      std::ifstream in(prefs, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string bytes = text.str();
      bytes[0] = 'z';
      const std::filesystem::path damage = prefs.string() + ".damage";
      std::ofstream(damage, std::ios::binary) << bytes;
      std::filesystem::rename(damage, prefs);
    }
    const int expected = damaged || generation < 0 ? backupGeneration : generation;
    engine::LogCapture log;
    storage::PreferenceStore store(prefs);  // throws if neither were whole
    for (int i = 0; i < 6; ++i) {
      const std::string text = store.GetString("LD-CrashRecord" + std::to_string(i));
      ASSERT_FALSE(text.empty()) << "record " << i;
      ASSERT_EQ(serial::ParseJson(text)["Generation"].get<int>(), expected) << "record " << i;
    }
    if (!damaged && generation >= 0) {
      ASSERT_GT(generation, lastGeneration);
      lastGeneration = generation;
    }
  });
  EXPECT_GT(damagedRounds, 0);  // the backup path was taken
}

}  // namespace
}  // namespace zorrel::data
