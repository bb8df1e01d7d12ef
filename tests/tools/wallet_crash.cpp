// Buys gems with coins (10 Coin for 1 Gem, and back when the coins run out) and saves every
// record between purchases, into the preference file named on the command line, printing a line
// after each save-all, until it is killed. The wallet crash test kills it at random moments and
// checks the balances left on disk.
#include <cstdio>
#include <memory>
#include <vector>

#include "tests/economy/EconomyFixture.h"
#include "tests/support/CrashTool.h"

int main(int argc, char** argv) {
  using namespace zorrel;
  const char* preferenceFile = testing::CrashTool::PreferenceFile(argc, argv, "wallet_crash");
  if (preferenceFile == nullptr)
    return 2;
  testing::CrashTool tool(preferenceFile);
  auto& store = tool.store();
  auto saved = std::dynamic_pointer_cast<economy::WalletData>(
      store.Load(reflect::TypeOf<economy::WalletData>()).GetResult());
  economy::testing::Economy economy(economy::testing::kResourceCsv, saved);
  auto transactions = economy.Transactions();

  economy::PayoutRecord gem;
  gem.PayoutAssetId = "Gem";
  gem.PayoutAmount = 1;
  gem.Chance = 1;
  gem.AssetType = economy::AssetDefaultType::Currency;
  economy::PayoutRecord coins = gem;
  coins.PayoutAssetId = "Coin";
  coins.PayoutAmount = 10;
  const std::vector<economy::CostRecord> buyGem{{"Coin", 10, economy::PaymentType::Currency}};
  const std::vector<economy::CostRecord> sellGem{{"Gem", 1, economy::PaymentType::Currency}};
  const std::vector<const economy::PayoutRecordAbstract*> gemPayout{&gem};
  const std::vector<const economy::PayoutRecordAbstract*> coinPayout{&coins};
  bool buying = true;
  for (int round = 0;; ++round) {
    for (int i = 0; i <= round % 3; ++i) {
      if (economy.Balance("Coin") < 10)
        buying = false;
      if (economy.Balance("Gem") < 1)
        buying = true;
      auto purchase = buying ? transactions->BeginTransaction(buyGem, gemPayout)
                             : transactions->BeginTransaction(sellGem, coinPayout);
      transactions->ReceivePayouts(purchase.GetResult()).GetResult();
    }
    tool.SaveAll(round);
  }
}
