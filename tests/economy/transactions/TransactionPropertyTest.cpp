// Random runs of wallet, inventory and transaction calls, with a video service that waits and
// succeeds, declines or fails at random. After every step the books must balance.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/transactions/TransactionManager.h"
#include "platform/engine/Debug.h"
#include "tests/economy/EconomyFixture.h"

namespace zorrel::economy {
namespace {

using testing::Economy;
using testing::FakeAdsService;

class RandomRun {
 public:
  explicit RandomRun(std::uint64_t seed)
      : economy(testing::kResourceCsv, std::make_shared<WalletData>(), seed),
        draw(seed * 7919 + 1) {
    economy.inventory.UpdateInventory("Bone", 20);
    total = Total();
  }

  void Step() {
    switch (draw.Range(0, 6)) {
      case 0: {
        const int amount = Amount();
        economy.wallet.Add(Currency(), amount);
        if (amount > 0)
          total += amount;
        break;
      }
      case 1: {
        const int amount = Amount();
        if (economy.wallet.Pay(Currency(), amount))
          total -= amount;
        break;
      }
      case 2: {
        const int amount = Amount();
        const std::string id = draw.Range(0, 2) == 0 ? "Bone" : Currency();
        const int rest =
            id == "Bone" ? economy.inventory.TryPay(id, amount) : economy.wallet.TryPay(id, amount);
        if (amount >= 0)
          total -= amount - rest;
        else
          EXPECT_EQ(rest, amount);
        break;
      }
      case 3:
      case 4:
        Purchase();
        break;
      default:
        Installment();
        break;
    }
    Check();
  }

 public:
  int paidPurchases = 0;
  int failedPurchases = 0;
  int completedInstallments = 0;

 private:
  int Amount() {
    const int kind = draw.Range(0, 10);
    if (kind == 0)
      return -draw.Range(1, 20);
    return draw.Range(0, 40);
  }
  std::string Currency() { return draw.Range(0, 2) == 0 ? "Coin" : "Gem"; }
  float Cost() {
    switch (draw.Range(0, 12)) {
      case 0:
        return -3.0f;
      case 1:
        return std::numeric_limits<float>::quiet_NaN();
      case 2:
        return 1e12f;
      default:
        return static_cast<float>(draw.Range(0, 30)) + (draw.Range(0, 2) == 0 ? 0.5f : 0.0f);
    }
  }
  CostRecord RandomCost() {
    switch (draw.Range(0, 4)) {
      case 0:
        return {"Bone", Cost(), PaymentType::Item};
      case 1:
        return {"Video", 1, PaymentType::Ads};
      default:
        return {Currency(), Cost(), PaymentType::Currency};
    }
  }
  std::vector<PayoutRecord> RandomPayouts() {
    std::vector<PayoutRecord> payouts(static_cast<std::size_t>(draw.Range(0, 3)));
    for (PayoutRecord& payout : payouts) {
      const bool item = draw.Range(0, 3) == 0;
      payout.PayoutAssetId = item ? "Bone" : Currency();
      payout.AssetType = item ? AssetDefaultType::Item : AssetDefaultType::Currency;
      payout.PayoutAmount = draw.Range(0, 10);
      payout.Chance = static_cast<float>(draw.Range(-1, 3)) / 2.0f;
    }
    return payouts;
  }
  // Answers every video the task waits for, at random, until it has finished.
  template <class T>
  void Answer(async::Task<T>& task) {
    while (!task.IsDone() && ads.Waiting() > 0) {
      const int answer = draw.Range(0, 3);
      if (answer == 0)
        ads.Fail();
      else
        ads.Answer(answer == 1);
    }
    ASSERT_TRUE(task.IsDone());
  }

  void Purchase() {
    std::vector<CostRecord> costs(static_cast<std::size_t>(draw.Range(0, 4)));
    for (CostRecord& cost : costs)
      cost = RandomCost();
    const std::vector<PayoutRecord> records = RandomPayouts();
    std::vector<const PayoutRecordAbstract*> payouts;
    for (const PayoutRecord& record : records)
      payouts.push_back(&record);
    const auto before = Snapshot();
    auto task = manager->BeginTransaction(costs, payouts);
    Answer(task);
    if (task.IsFaulted()) {
      ++failedPurchases;
      EXPECT_EQ(Snapshot(), before) << "a failed purchase changed a balance";
      return;
    }
    ++paidPurchases;
    const TransactionResult result = task.GetResult();
    std::int64_t paid = 0;
    for (const CostRecord& cost : costs) {
      if (cost.PaymentType != PaymentType::Ads)
        paid += static_cast<std::int64_t>(std::trunc(cost.CostAmount));
    }
    EXPECT_EQ(Total(), total - paid);
    total -= paid;
    for (const Asset& asset : result.Assets) {
      bool listed = false;
      for (const PayoutRecord& record : records)
        listed |= record.PayoutAssetId == asset.AssetId && record.Chance > 0;
      EXPECT_TRUE(listed) << "a payout that no record could give";
      total += asset.Amount;
    }
    auto grant = manager->ReceivePayouts(result);
    EXPECT_TRUE(grant.IsCompletedSuccessfully());
  }

  void Installment() {
    if (progresses.empty() || draw.Range(0, 4) == 0) {
      progresses.clear();
      const int count = draw.Range(1, 3);
      for (int i = 0; i < count; ++i) {
        CostRecord cost = RandomCost();
        if (cost.PaymentType != PaymentType::Ads)
          cost.CostAmount = static_cast<float>(draw.Range(1, 60));
        progresses.emplace_back(cost);
      }
    }
    std::vector<PaymentProgress*> list;
    float owedBefore = 0;
    for (PaymentProgress& progress : progresses) {
      list.push_back(&progress);
      if (progress.CostRecord().PaymentType != PaymentType::Ads)
        owedBefore += progress.RemainingAmount();
    }
    const PayoutRecord prize = [] {
      PayoutRecord p;
      p.PayoutAssetId = "Gem";
      p.AssetType = AssetDefaultType::Currency;
      p.PayoutAmount = 3;
      p.Chance = 1;
      return p;
    }();
    const std::vector<const PayoutRecordAbstract*> payouts{&prize};
    auto task = manager->BeginTransaction(list, payouts);
    Answer(task);
    float owedAfter = 0;
    bool allDone = true;
    for (const PaymentProgress& progress : progresses) {
      EXPECT_GE(progress.RemainingAmount(), 0.0f);
      EXPECT_LE(progress.RemainingAmount(), progress.CostRecord().CostAmount);
      allDone &= progress.IsCompleted();
      if (progress.CostRecord().PaymentType != PaymentType::Ads)
        owedAfter += progress.RemainingAmount();
    }
    // What the progresses stopped owing is what left the wallet and the inventory.
    const auto paid = static_cast<std::int64_t>(owedBefore - owedAfter);
    EXPECT_EQ(Total(), total - paid);
    total -= paid;
    EXPECT_EQ(task.IsCompletedSuccessfully(), allDone);
    if (task.IsCompletedSuccessfully()) {
      ++completedInstallments;
      const TransactionResult result = task.GetResult();
      ASSERT_EQ(result.Assets.size(), 1u);
      total += result.Assets[0].Amount;
      auto grant = manager->ReceivePayouts(result);
      EXPECT_TRUE(grant.IsCompletedSuccessfully());
      progresses.clear();
    }
  }

  std::map<std::string, int> Snapshot() {
    std::map<std::string, int> values;
    for (const auto& [id, currency] : economy.wallet.GetAllBalances())
      values[id] = currency.Value();
    values["Bone"] = economy.inventory.Data()->GetItem("Bone").ItemValue;
    return values;
  }
  std::int64_t Total() {
    std::int64_t sum = 0;
    for (const auto& [id, value] : Snapshot())
      sum += value;
    return sum;
  }
  void Check() {
    for (const auto& [id, value] : Snapshot())
      ASSERT_GE(value, 0) << id;
    ASSERT_EQ(Total(), total);
  }

  Economy economy;
  FakeAdsService ads;
  std::unique_ptr<TransactionManager> manager = economy.Transactions({&ads});
  engine::Random draw;
  std::int64_t total = 0;
  std::vector<PaymentProgress> progresses;
};

TEST(TransactionProperties, RandomRunsKeepEveryBalanceAndEveryPaymentAccountedFor) {
  engine::LogCapture quiet;  // refused amounts are logged on every other step
  for (std::uint64_t seed : {1u, 2u, 3u, 17u, 4242u}) {
    SCOPED_TRACE(seed);
    RandomRun run(seed);
    for (int step = 0; step < 3000; ++step) {
      run.Step();
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
        ADD_FAILURE() << "at step " << step;
        return;
      }
    }
    // The run went through both ends of a purchase.
    EXPECT_GT(run.paidPurchases, 100);
    EXPECT_GT(run.failedPurchases, 100);
    EXPECT_GT(run.completedInstallments, 20);
  }
}

}  // namespace
}  // namespace zorrel::economy
