// The tests' own folders in the temp directory go when their fixture does, with everything the
// run wrote into them, so a run of the suite leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/HostFixture.h"
#include "tests/support/TempFolder.h"

namespace zorrel::testing {
namespace {

namespace fs = std::filesystem;

class OneRun final : public HostFixture {
 public:
  OneRun() : HostFixture({.dataPath = {}}) {}
  using HostFixture::host;
  using HostFixture::TempDir;
  void TestBody() override {}
};

TEST(TestFolders, AFolderAndAHostRunsFolderGoWithWhatWasWrittenInThem) {
  fs::path folder;
  {
    const TempFolder temp("test-folder");
    folder = temp.path();
    fs::create_directories(temp / "a" / "b");
    std::ofstream(temp / "a" / "b" / "file.txt") << "kept until the end";
    EXPECT_TRUE(fs::exists(folder / "a" / "b" / "file.txt"));
  }
  EXPECT_FALSE(fs::exists(folder));

  fs::path runFolder;
  fs::path dataFolder;
  {
    OneRun run;
    runFolder = run.TempDir();
    dataFolder = run.host().dataPath();
    EXPECT_TRUE(fs::is_directory(dataFolder)) << "an empty data folder of the run's own";
    std::ofstream(run.TempDir() / "prefs.json") << "{}";
  }
  EXPECT_FALSE(fs::exists(runFolder));
  EXPECT_FALSE(fs::exists(dataFolder));
}

}  // namespace
}  // namespace zorrel::testing
