#include <gtest/gtest.h>

#include <filesystem>

#include "core/logging/LogService.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/records/TestRecords.h"

namespace zorrel::data {
namespace {

// Runs a task that completes without a frame (the preference store answers at once).
template <class T>
T Now(async::Task<T> task) {
  EXPECT_TRUE(task.IsDone());
  return task.GetResult();
}
inline void Now(async::Task<> task) {
  EXPECT_TRUE(task.IsDone());
  task.GetResult();
}

class SavedRecordStore : public ::testing::Test {
 protected:
  std::filesystem::path file = TestPrefsFile();
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  core::LogService logService;
  std::unique_ptr<storage::PreferenceStore> prefs;
  std::unique_ptr<PreferenceLocalDataServices> store;

  void SetUp() override {
    std::filesystem::remove(file);
    Open();
  }
  void TearDown() override { std::filesystem::remove(file); }
  void Open() {
    store.reset();
    prefs = std::make_unique<storage::PreferenceStore>(file);
    store = std::make_unique<PreferenceLocalDataServices>(logService, *prefs);
  }
  std::string StoredOnDisk(const std::string& key) {
    return storage::PreferenceStore(file).GetString(key);
  }
};

TEST_F(SavedRecordStore, FirstRunBuildsDefaultsAndWritesNothingUntilTheFirstSave) {
  auto bank = Now(store->Load<PiggyBankData>());
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->Coins, 50);
  EXPECT_EQ(bank->inits, 1);
  EXPECT_TRUE(log.Contains("<color=#00FF00>Loaded LD-PiggyBankData</color>"));
  EXPECT_FALSE(std::filesystem::exists(file));
  Now(store->SaveAll());
  EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), R"({"Coins":50,"Items":{},"Rewards":[]})");
  EXPECT_TRUE(log.Contains("Saved all data"));
}

TEST_F(SavedRecordStore, OneInstancePerTypeEvenWhenTheStoredTextChanges) {
  auto first = Now(store->Load<PiggyBankData>());
  first->Coins = 7;
  prefs->SetString("LD-PiggyBankData", R"({"Coins":999})");
  auto second = Now(store->Load<PiggyBankData>());
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(second->Coins, 7);
}

TEST_F(SavedRecordStore, ForcedSaveWritesAtOnceAndPlainSaveWaitsForSaveAll) {
  Now(store->Load<PiggyBankData>());
  auto replacement = std::make_shared<PiggyBankData>();
  replacement->Coins = 3;
  Now(store->Save(replacement, true));
  EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), R"({"Coins":3,"Items":{},"Rewards":[]})");
  EXPECT_EQ(Now(store->Load<PiggyBankData>()).get(), replacement.get());

  auto shelf = std::make_shared<ShelfData>();
  shelf->Slots = 9;
  Now(store->Save(shelf));
  EXPECT_EQ(StoredOnDisk("LD-ShelfData"), "");
  Now(store->SaveAll());
  EXPECT_EQ(StoredOnDisk("LD-ShelfData"), R"({"Slots":9})");
}

TEST_F(SavedRecordStore, SaveAllWritesEveryRecordInCacheOrderWithOneFlush) {
  Now(store->Load<ShelfData>());
  Now(store->Load<PiggyBankData>());
  int flushes = 0;
  prefs->SetFlushHook(
      [&](storage::FlushStep step) { flushes += step == storage::FlushStep::Renamed; });
  log.Clear();
  Now(store->SaveAll());
  EXPECT_EQ(flushes, 1);
  std::vector<std::string> saved;
  for (const auto& e : log.Entries()) {
    if (e.message.find("Saved ") != std::string::npos)
      saved.push_back(e.message);
  }
  EXPECT_EQ(saved, (std::vector<std::string>{"<color=#00FF00>Saved LD-ShelfData</color>",
                                             "<color=#00FF00>Saved LD-PiggyBankData</color>",
                                             "<color=#00FF00>Saved all data</color>"}));
}

TEST_F(SavedRecordStore, DeleteAllRemovesEveryKeyAndEmptiesTheCache) {
  auto bank = Now(store->Load<PiggyBankData>());
  Now(store->SaveAll());
  prefs->SetString("rate_us_rated_already", "1");
  Now(store->DeleteAll());
  EXPECT_FALSE(prefs->HasKey("rate_us_rated_already"));
  EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), "");
  EXPECT_NE(Now(store->Load<PiggyBankData>()).get(), bank.get());
}

TEST_F(SavedRecordStore, APolymorphicMemberRoundTripsThroughItsTypeName) {
  auto bank = Now(store->Load<PiggyBankData>());
  auto reward = std::make_shared<RecordCoinReward>();
  reward->Amount = 4;
  bank->Rewards.push_back(reward);
  bank->Items["Cat"] = 2;
  Now(store->SaveAll());
  EXPECT_EQ(
      StoredOnDisk("LD-PiggyBankData"),
      R"({"Coins":50,"Items":{"Cat":2},"Rewards":[{"$type":"zorrel.data.RecordCoinReward, zorrel.data","Amount":4}]})");
  Open();
  auto loaded = Now(store->Load<PiggyBankData>());
  ASSERT_EQ(loaded->Rewards.size(), 1u);
  auto* coin = dynamic_cast<RecordCoinReward*>(loaded->Rewards[0].get());
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Amount, 4);
  EXPECT_EQ(loaded->inits, 0);  // a stored record gets no first-run defaults
}

TEST_F(SavedRecordStore, UnreadableTextFailsTheLoadAndSurvivesLaterSaveAlls) {
  const std::string broken = R"({"Coins":12,"Items":)";
  prefs->SetString("LD-PiggyBankData", broken);
  prefs->Flush();
  auto task = store->Load<PiggyBankData>();
  ASSERT_TRUE(task.IsDone());
  EXPECT_ANY_THROW(task.GetResult());
  // A fallback record saved without force does not replace the unread text at the next save-all.
  Now(store->Save(std::make_shared<PiggyBankData>()));
  Now(store->SaveAll());
  EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), broken);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Warning, "Kept unreadable saved data LD-PiggyBankData"));
}

TEST_F(SavedRecordStore, TextThatIsNotARecordLogsAndCachesNothingUsable) {
  prefs->SetString("LD-PiggyBankData", "null");
  EXPECT_EQ(Now(store->Load<PiggyBankData>()), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to load data LD-PiggyBankData"));
  Now(store->SaveAll());
  EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), "null");
}

}  // namespace
}  // namespace zorrel::data
