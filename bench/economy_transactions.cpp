// A purchase through the transaction manager (BeginTransaction with one currency cost and one
// currency payout, then ReceivePayouts), against the floor of the same two balance updates on a
// plain std::map<std::string, int>. The ratio of the two is the cost of the machinery.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "tests/economy/EconomyFixture.h"

namespace zorrel::economy {
namespace {

void BM_TransactionAndPayout(benchmark::State& state) {
  engine::Debug::SetSink([](engine::LogType, std::string_view) {});
  testing::Economy economy;
  auto transactions = economy.Transactions();
  const std::vector<CostRecord> costs{{"Coin", 10, PaymentType::Currency}};
  PayoutRecord gem;
  gem.PayoutAssetId = "Gem";
  gem.PayoutAmount = 1;
  gem.Chance = 1;
  gem.AssetType = AssetDefaultType::Currency;
  const std::vector<const PayoutRecordAbstract*> payouts{&gem};
  for (auto _ : state) {
    if (economy.Balance("Coin") < 10) {
      state.PauseTiming();
      economy.wallet.Add("Coin", 1'000'000);
      state.ResumeTiming();
    }
    auto purchase = transactions->BeginTransaction(costs, payouts);
    const TransactionResult result = purchase.GetResult();
    transactions->ReceivePayouts(result).GetResult();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransactionAndPayout);

void BM_PlainMapFloor(benchmark::State& state) {
  std::map<std::string, int> balances{{"Coin", 1'000'000}, {"Gem", 5}};
  const std::string coin = "Coin";
  const std::string gem = "Gem";
  for (auto _ : state) {
    int& coins = balances[coin];
    if (coins < 10)
      coins += 1'000'000;
    coins -= 10;
    balances[gem] += 1;
    benchmark::DoNotOptimize(balances);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainMapFloor);

}  // namespace
}  // namespace zorrel::economy
