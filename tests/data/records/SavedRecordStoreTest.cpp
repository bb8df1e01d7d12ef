/*
 * Tests PreferenceLocalDataServices, which keeps one cached instance per record type and stores
 * each as JSON text under its own key. Load fills the cache from the text or from defaults, a
 * plain Save only replaces the cached instance, and a forced Save or SaveAll brings it to disk.
 * The fixture's Open plays a restart by rebuilding the store and the service, and StoredOnDisk
 * reads the file through a separate store. The later tests follow text that cannot be read: it is
 * set aside under a dated key, and only a few such keys are kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/logging/LogService.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/records/SavedDataFixture.h"
#include "tests/data/records/TestRecords.h"

namespace zorrel::data {
namespace {

// Runs a task that completes without a frame (the preference store answers at once).
template <class T>
T Now(async::Task<T> task) {
  // Does not stop the test; if the task is still pending, GetResult is called all the same.
  EXPECT_TRUE(task.IsDone());
  return task.GetResult();
}
inline void Now(async::Task<> task) {
  EXPECT_TRUE(task.IsDone());
  task.GetResult();
}

class SavedRecordStore : public SavedDataFixture {
 protected:
  // The service refers to the preference store, so it is declared after it and destroyed before
  // it.
  std::unique_ptr<storage::PreferenceStore> prefs;
  std::unique_ptr<PreferenceLocalDataServices> store;

  void SetUp() override { Open(); }
  void TearDown() override {
    store.reset();
    prefs.reset();
  }
  // Acts as a restart: the service goes first because it refers to the old preference store, and
  // the new one begins with an empty cache, so the next Load reads the stored text.
  void Open() {
    store.reset();
    prefs = std::make_unique<storage::PreferenceStore>(file);
    store = std::make_unique<PreferenceLocalDataServices>(logService, *prefs);
  }
  // Reads the file afresh and so sees flushed data only. A key that is not there gives an empty
  // string.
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
  // Loading alone leaves no file behind, even though a record with defaults now sits in the cache.
  EXPECT_FALSE(std::filesystem::exists(file));
  Now(store->SaveAll());
  EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), R"({"Coins":50,"Items":{},"Rewards":[]})");
  EXPECT_TRUE(log.Contains("Saved all data"));
}

TEST_F(SavedRecordStore, OneInstancePerTypeEvenWhenTheStoredTextChanges) {
  auto first = Now(store->Load<PiggyBankData>());
  first->Coins = 7;
  // Changes the text behind the service's back; the cached instance with 7 coins has to win over
  // the 999.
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
  // Save also puts the new object in the cache, so a later Load returns this very instance and not
  // the one loaded first.
  EXPECT_EQ(Now(store->Load<PiggyBankData>()).get(), replacement.get());

  auto shelf = std::make_shared<ShelfData>();
  shelf->Slots = 9;
  Now(store->Save(shelf));
  // The plain Save has only reached the cache so far; the SaveAll below brings it to disk.
  EXPECT_EQ(StoredOnDisk("LD-ShelfData"), "");
  Now(store->SaveAll());
  EXPECT_EQ(StoredOnDisk("LD-ShelfData"), R"({"Slots":9})");
}

TEST_F(SavedRecordStore, SaveAllWritesEveryRecordInCacheOrderWithOneFlush) {
  // ShelfData is loaded first although its key sorts after LD-PiggyBankData, so the expected order
  // can only come from the cache and not from sorted keys.
  Now(store->Load<ShelfData>());
  Now(store->Load<PiggyBankData>());
  int flushes = 0;
  // Counts only the rename step, which stands for one completed flush however many steps a flush
  // reports.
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
  // The closing line also contains the searched word, so two records give three entries.
  EXPECT_EQ(saved, (std::vector<std::string>{"<color=#00FF00>Saved LD-ShelfData</color>",
                                             "<color=#00FF00>Saved LD-PiggyBankData</color>",
                                             "<color=#00FF00>Saved all data</color>"}));
}

// Save after save, each writes the records as they are then, whether their texts grew or shrank
// since the last (whose storage the next writes over).
TEST_F(SavedRecordStore, EverySaveAllWritesTheRecordsAsTheyAreThen) {
  auto shelf = Now(store->Load<ShelfData>());
  auto bank = Now(store->Load<PiggyBankData>());
  // The lengths go from one digit to nine and back to one, so leftovers of a longer text would
  // show after a shorter one. The shelf gets the last digit: 5, 9, 7 and 0.
  for (int coins : {5, 123456789, 7, 0}) {
    SCOPED_TRACE(coins);
    bank->Coins = coins;
    shelf->Slots = coins % 10;
    Now(store->SaveAll());
    EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"),
              R"({"Coins":)" + std::to_string(coins) + R"(,"Items":{},"Rewards":[]})");
    EXPECT_EQ(StoredOnDisk("LD-ShelfData"), R"({"Slots":)" + std::to_string(coins % 10) + "}");
    EXPECT_EQ(prefs->GetString("LD-PiggyBankData"), StoredOnDisk("LD-PiggyBankData"));
  }
}

TEST_F(SavedRecordStore, DeleteAllRemovesEveryKeyAndEmptiesTheCache) {
  auto bank = Now(store->Load<PiggyBankData>());
  Now(store->SaveAll());
  // A key that belongs to no record; DeleteAll has to clear the whole store, not just the cached
  // types.
  prefs->SetString("rate_us_rated_already", "1");
  Now(store->DeleteAll());
  EXPECT_FALSE(prefs->HasKey("rate_us_rated_already"));
  EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), "");
  // The old record is still held by bank, so its address cannot be reused and a different address
  // proves a new instance.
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
  // Without the restart, Load would return the cached object and the text would never be parsed.
  Open();
  auto loaded = Now(store->Load<PiggyBankData>());
  ASSERT_EQ(loaded->Rewards.size(), 1u);
  auto* coin = dynamic_cast<RecordCoinReward*>(loaded->Rewards[0].get());
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Amount, 4);
  EXPECT_EQ(loaded->inits, 0);  // a stored record gets no first-run defaults
}

// A stored record that cannot be read as one never costs the player its text nor the changes
// made after it: the text is kept under a key of its own, and the record starts afresh and
// saves as any other, so the next start reads it without complaint.
TEST_F(SavedRecordStore, UnreadableTextIsKeptAsideAndTheRecordSavesAgain) {
  struct Case {
    const char* text;
    bool forced;  // saved on its own at once, not with the save-all
  };
  // Covers the ways a text can fail: cut off, valid JSON of the wrong shape, a bare number, null,
  // a member of the wrong type and an unknown type name. The duplicate member is the odd one out,
  // since it can be read.
  const Case cases[] = {
      {R"({"Coins":12,"Items":)", false},
      {"[1,2,3]", false},
      {"7", true},
      {"null", false},
      {R"({"Coins":1,"Coins":2})", false},
      {R"({"Coins":"many"})", true},
      {R"({"Rewards":[{"$type":"zorrel.data.NoSuchReward, zorrel.data"}]})", false},
  };
  // The folder is emptied for each case and the fake clock is not moved, so the same date and the
  // number 1 come up each time.
  const std::string aside = "LD-PiggyBankData.unreadable-20260101T000000Z-1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both are closed before their folder is deleted, the service first because it refers to the
    // preference store.
    store.reset();
    prefs.reset();
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    Open();
    prefs->SetString("LD-PiggyBankData", c.text);
    prefs->Flush();
    // The broken text is on disk by now; this start is the one that has to cope with it.
    Open();
    log.Clear();
    auto bank = Now(store->Load<PiggyBankData>());
    ASSERT_NE(bank, nullptr);
    // The comma in the prefix matters: the first case begins with 12 coins, so its text has a 2
    // where this one has the comma and does not match.
    if (std::string_view(c.text).starts_with(R"({"Coins":1,)")) {
      // Duplicate members read as JSON does (the last one); nothing is set aside.
      EXPECT_EQ(bank->Coins, 2);
      continue;
    }
    EXPECT_EQ(bank->inits, 1);  // first-run defaults
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to load data LD-PiggyBankData: "));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "its text is kept under " + aside));
    bank->Coins = 9;
    // The text set aside must reach the disk by either route, with a forced save of this one
    // record or with the save of everything.
    if (c.forced) {
      Now(store->Save(bank, true));
    } else {
      Now(store->SaveAll());
    }
    EXPECT_EQ(StoredOnDisk(aside), c.text);
    EXPECT_EQ(StoredOnDisk("LD-PiggyBankData"), R"({"Coins":9,"Items":{},"Rewards":[]})");
    Open();
    log.Clear();
    EXPECT_EQ(Now(store->Load<PiggyBankData>())->Coins, 9);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    Now(store->SaveAll());
    // The record now reads well, so another load and save neither adds to the text kept aside nor
    // replaces it.
    EXPECT_EQ(StoredOnDisk(aside), c.text);  // set aside once, and kept
  }
}

// Starts within one second that each find the record unreadable keep each text under a key of
// its own; only the newest few stay, and keys that are not set-aside texts are left.
TEST_F(SavedRecordStore, UnreadableTextsOfOneSecondAreKeptApartUpToTheBound) {
  const std::string base = "LD-PiggyBankData.unreadable-";
  // A dated key without a number still counts as a set-aside text, and as the oldest. The notes
  // key on the next line shares the prefix but has no date, so it must be left alone.
  prefs->SetString(base + "20251231T235959Z", "from an older build");
  prefs->SetString(base + "notes", "not set aside by the store");
  for (int start = 1; start <= 5; ++start) {
    SCOPED_TRACE(start);
    // Overwrites the record that the previous round saved properly, so every start meets an
    // unreadable text again.
    prefs->SetString("LD-PiggyBankData", "broken " + std::to_string(start));
    prefs->Flush();
    Open();
    Now(store->Load<PiggyBankData>());
    // Odd rounds save everything and even rounds force a save of one new record, so both routes
    // have to respect the bound.
    Now(start % 2 == 0
            ? store->Save(reflect::TypeOf<PiggyBankData>(), std::make_shared<PiggyBankData>(), true)
            : store->SaveAll());
    Open();
  }
  std::vector<std::string> kept;
  for (const std::string& key : prefs->Keys()) {
    if (key.starts_with(base))
      kept.push_back(key);
  }
  // Six dated texts came up, the older one and five from this loop, and the newest three remain:
  // 3, 4 and 5. The notes key comes last because the expected list follows the order in which Keys
  // returns them.
  EXPECT_EQ(kept,
            (std::vector<std::string>{base + "20260101T000000Z-3", base + "20260101T000000Z-4",
                                      base + "20260101T000000Z-5", base + "notes"}));
  for (int start = 3; start <= 5; ++start) {
    EXPECT_EQ(StoredOnDisk(base + "20260101T000000Z-" + std::to_string(start)),
              "broken " + std::to_string(start));
  }
  EXPECT_EQ(StoredOnDisk(base + "notes"), "not set aside by the store");
  for (const std::string& removed :
       {base + "20251231T235959Z", base + "20260101T000000Z-1", base + "20260101T000000Z-2"}) {
    // The log is not cleared between rounds, so the message for each removed key can be looked up
    // here at the end.
    EXPECT_TRUE(log.Contains("kept under " + removed + ", is removed")) << removed;
  }
}

}  // namespace
}  // namespace zorrel::data
