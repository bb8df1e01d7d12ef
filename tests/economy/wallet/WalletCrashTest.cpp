#include <gtest/gtest.h>

#include <string>

#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace zorrel::economy {
namespace {

// A program buying gems for coins and saving in a loop is killed 50 times at random moments;
// every reload holds the balances of one moment between two purchases.
TEST(WalletCrash, AKilledRunNeverSavesHalfAPurchase) {
  const testing::TempFolder folder("wallet-crash");
  const auto prefs = folder / "prefs.json";
  testing::KillRepeatedly("wallet_crash", prefs, 2027, [&](int) {
    storage::PreferenceStore store(prefs);
    const std::string text = store.GetString("LD-WalletData");
    ASSERT_FALSE(text.empty());
    const serial::Json balances = serial::ParseJson(text)["Balances"];
    const int coin = balances["Coin"]["Value"].get<int>();
    const int gem = balances["Gem"]["Value"].get<int>();
    ASSERT_GE(coin, 0);
    ASSERT_GE(gem, 0);
    // The first run starts from Coin 50 and Gem 5.
    ASSERT_EQ(coin + 10 * gem, 100) << text;
  });
}

}  // namespace
}  // namespace zorrel::economy
