#include <gtest/gtest.h>

#include <string>

#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace zorrel::progression {
namespace {

// A program claiming quest tasks and saving in a loop is killed 20 times at random moments;
// every reload holds a task ClaimedReward exactly when the wallet holds its Gem.
TEST(QuestCrash, AKilledRunNeverSavesAClaimWithoutItsReward) {
  const zorrel::testing::TempFolder folder("quest-crash");
  const auto prefs = folder / "prefs.json";
  zorrel::testing::KillRepeatedly(
      "quest_crash", prefs, 2066,
      [&](int) {
        storage::PreferenceStore store(prefs);
        const std::string wallet = store.GetString("LD-WalletData");
        const std::string journal = store.GetString("LD-QuestJournal");
        ASSERT_FALSE(wallet.empty());
        ASSERT_FALSE(journal.empty());
        const int gems = serial::ParseJson(wallet)["Balances"]["Gem"]["Value"].get<int>();
        // The parsed record is held: a range over a member of a temporary would outlive it.
        const auto logs = serial::ParseJson(journal);
        int claimed = 0;
        for (const auto& task : logs["InProgressQuestLogs"]["Long"]["TaskLogs"])
          claimed += task["TaskState"].get<int>() == 3 ? 1 : 0;
        // The first run starts from Gem 5.
        ASSERT_EQ(gems - 5, claimed) << wallet;
      },
      20);
}

}  // namespace
}  // namespace zorrel::progression
