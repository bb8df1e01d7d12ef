// Saves a big game's world records (level progression, item journal, user profile) over and
// over into the preference file named on the command line, each save a new generation, printing
// each finished generation on its own line until it is killed. The world-records crash test
// kills it at random moments and checks that the file holds one complete save.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "tests/support/BigGameRecords.h"
#include "tests/support/CrashTool.h"

int main(int argc, char** argv) {
  using namespace zorrel;
  const char* preferenceFile =
      testing::CrashTool::PreferenceFile(argc, argv, "world_records_crash");
  if (preferenceFile == nullptr)
    return 2;
  testing::CrashTool tool(preferenceFile);
  auto& store = tool.store();
  const auto loaded =
      store
          .Load({&reflect::TypeOf<scene::LevelProgressionData>(),
                 &reflect::TypeOf<scene::ItemJournal>(), &reflect::TypeOf<scene::UserProfile>()})
          .GetResult();
  auto progression = std::dynamic_pointer_cast<scene::LevelProgressionData>(loaded[0]);
  auto journal = std::dynamic_pointer_cast<scene::ItemJournal>(loaded[1]);
  auto profile = std::dynamic_pointer_cast<scene::UserProfile>(loaded[2]);
  if (!progression || !journal || !profile) {
    std::fprintf(stderr, "world_records_crash: the saved records did not load\n");
    return 1;
  }
  for (int generation = progression->CurrentLevelId + 1;; ++generation) {
    testing::FillBigGame(*progression, *journal, *profile, generation);
    tool.SaveAll(generation);
  }
}
