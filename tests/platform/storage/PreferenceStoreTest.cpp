#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"
#include "tests/support/HostFixture.h"

namespace zorrel::storage {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = zorrel::testing::FreshTestFolder("prefs"); }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path File() const { return folder_ / "prefs.json"; }
  std::string FileText() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

  fs::path folder_;
};

TEST_F(PreferenceStoreTest, KeysSurviveAFlushAndAReopen) {
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetString("LD-WalletData"), "");
    EXPECT_FALSE(store.HasKey("LD-WalletData"));
    store.SetString("LD-WalletData", R"({"Coins":5})");
    store.SetInt("GDPR_STATE", 1);
    store.SetFloat("settings_Volume", 0.5f);
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    store.Flush();
  }
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-WalletData"), R"({"Coins":5})");
  EXPECT_EQ(store.GetInt("GDPR_STATE"), 1);
  EXPECT_EQ(store.GetFloat("settings_Volume"), 0.5f);
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.Keys(),
            (std::vector<std::string>{"GDPR_STATE", "LD-WalletData", "settings_Volume"}));
  // A key of another kind reads as the default, as a missing one does.
  EXPECT_EQ(store.GetString("GDPR_STATE", "none"), "none");
  store.DeleteAll();
  store.Flush();
  EXPECT_FALSE(PreferenceStore(File()).HasKey("LD-WalletData"));
}

TEST_F(PreferenceStoreTest, AFloatThatIsNotANumberDoesNotLockTheOtherKeysAway) {
  {
    PreferenceStore store(File());
    store.SetString("LD-WalletData", R"({"Coins":5})");
    store.SetFloat("settings_Volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("settings_Music", std::numeric_limits<float>::infinity());
    store.Flush();
  }
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-WalletData"), R"({"Coins":5})");
  EXPECT_TRUE(std::isnan(store.GetFloat("settings_Volume", 1)));
  EXPECT_TRUE(std::isnan(store.GetFloat("settings_Music", 1)));
}

TEST_F(PreferenceStoreTest, AFailureBetweenTemporaryWriteAndRenameLeavesTheOldFile) {
  {
    PreferenceStore store(File());
    store.SetString("LD-UserProfile", "old");
    store.Flush();
  }
  const std::string before = FileText();
  PreferenceStore store(File());
  store.SetString("LD-UserProfile", "new");
  store.SetFlushHook([](FlushStep step) {
    if (step == FlushStep::TemporaryWritten)
      throw StorageError("disk full");
  });
  EXPECT_THROW(store.Flush(), StorageError);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(PreferenceStore(File()).GetString("LD-UserProfile"), "old");
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
  // The change is still pending and lands on the next flush.
  store.SetFlushHook(nullptr);
  store.Flush();
  EXPECT_EQ(PreferenceStore(File()).GetString("LD-UserProfile"), "new");
}

TEST_F(PreferenceStoreTest, AProcessKilledBetweenTemporaryWriteAndRenameLeavesTheOldFile) {
  {
    PreferenceStore store(File());
    store.SetString("LD-MapData", "old");
    store.Flush();
  }
  const std::string before = FileText();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child dies the way a crash does: no unwinding, no clean-up.
    PreferenceStore store(File());
    store.SetString("LD-MapData", "new");
    store.SetFlushHook([](FlushStep step) {
      if (step == FlushStep::TemporaryWritten)
        ::_exit(3);
    });
    store.Flush();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(FileText(), before);
  EXPECT_TRUE(fs::exists(File().string() + ".tmp"));  // the crash left its half-done work
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-MapData"), "old");
  store.SetString("LD-MapData", "again");
  store.Flush();
  EXPECT_EQ(PreferenceStore(File()).GetString("LD-MapData"), "again");
}

TEST_F(PreferenceStoreTest, ACorruptFileIsAnErrorAndIsNotOverwritten) {
  for (const std::string text : {R"({"LD-MapData":"{\"Lev)", "[1,2]", R"({"k":[1]})", ""}) {
    SCOPED_TRACE(text);
    WriteFile(text);
    try {
      PreferenceStore store(File());
      ADD_FAILURE() << "a corrupt file opened";
    } catch (const StorageError& error) {
      EXPECT_NE(std::string(error.what()).find("corrupt"), std::string::npos) << error.what();
    }
    EXPECT_EQ(FileText(), text);
  }
}

}  // namespace
}  // namespace zorrel::storage
