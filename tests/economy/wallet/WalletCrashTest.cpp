#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Random.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HostFixture.h"

namespace zorrel::economy {
namespace {

// A program buying gems for coins and saving in a loop is killed 50 times at random moments;
// every reload holds the balances of one moment between two purchases.
TEST(WalletCrash, AKilledRunNeverSavesHalfAPurchase) {
  const auto tool = testing::ToolPath("wallet_crash");
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  const auto prefs = testing::FreshTestFolder("wallet-crash") / "prefs.json";
  engine::Random random(2027);
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(
        testing::RunAndKill(tool, prefs.string(), random.Range(1, 4), random.Range(0, 3'000'000)))
        << "the purchasing program stopped on its own";
    storage::PreferenceStore store(prefs);
    const std::string text = store.GetString("LD-WalletData");
    ASSERT_FALSE(text.empty()) << "round " << round;
    const serial::Json balances = serial::ParseJson(text)["Balances"];
    const int coin = balances["Coin"]["Value"].get<int>();
    const int gem = balances["Gem"]["Value"].get<int>();
    ASSERT_GE(coin, 0) << "round " << round;
    ASSERT_GE(gem, 0) << "round " << round;
    // The first run starts from Coin 50 and Gem 5.
    ASSERT_EQ(coin + 10 * gem, 100) << "round " << round << ": " << text;
  }
  std::filesystem::remove_all(prefs.parent_path());
}

}  // namespace
}  // namespace zorrel::economy
