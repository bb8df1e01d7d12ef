#include "economy/transactions/TransactionManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/transactions/TransactionErrors.h"
#include "tests/economy/EconomyFixture.h"

namespace zorrel::economy {
namespace {

using testing::Economy;
using testing::FakeAdsService;

CostRecord Coins(float amount) {
  return {"Coin", amount, PaymentType::Currency};
}
CostRecord Gems(float amount) {
  return {"Gem", amount, PaymentType::Currency};
}
CostRecord Bones(float amount) {
  return {"Bone", amount, PaymentType::Item};
}
CostRecord Video() {
  return {"StoreVideo", 1, PaymentType::Ads};
}

PayoutRecord Payout(std::string id, int amount, float chance = 1,
                    std::string type = AssetDefaultType::Currency) {
  PayoutRecord payout;
  payout.PayoutAssetId = std::move(id);
  payout.PayoutAmount = amount;
  payout.Chance = chance;
  payout.AssetType = std::move(type);
  return payout;
}

// The failure message of a finished task, or "" when it succeeded; `result` takes its value.
template <class T>
std::string Failure(async::Task<T>& task, T* result = nullptr) {
  EXPECT_TRUE(task.IsDone());
  try {
    if constexpr (std::is_void_v<T>) {
      task.GetResult();
    } else if (result != nullptr) {
      *result = task.GetResult();
    } else {
      task.GetResult();
    }
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

class Transactions : public ::testing::Test {
 protected:
  Economy economy;
  FakeAdsService ads;
  std::unique_ptr<TransactionManager> manager = economy.Transactions({&ads});
};

TEST_F(Transactions, CostsAreCheckedTogetherBeforeAnythingIsPaid) {
  // The wallet starts with Coin 50 and Gem 5; the inventory holds 2 bones.
  struct Case {
    const char* name;
    std::vector<CostRecord> costs;
    const char* failure;  // "" when it pays
    int coin, gem, bones;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"nothing to pay", {}, "", 50, 5, 2},
      {"one of each", {Coins(10), Gems(5), Bones(2)}, "", 40, 0, 0},
      {"items truncated: 2.9 pays 2", {Bones(2.9f)}, "", 50, 5, 0},
      {"a currency whose balance is 0",
       {Coins(10), {"Ruby", 1, PaymentType::Currency}},
       "Payment service Currency: not enough Ruby",
       50,
       5,
       2},
      {"two costs of one currency above the balance together",
       {Gems(3), Coins(1), Gems(3)},
       "Payment service Currency: not enough Gem",
       50,
       5,
       2},
      {"two costs of one currency within it", {Coins(20), Coins(30)}, "", 0, 5, 2},
      {"a negative cost",
       {Coins(10), Gems(-5)},
       "Payment service Currency: not enough Gem",
       50,
       5,
       2},
      {"a negative item cost", {Bones(-1)}, "Payment service Item: not enough Bone", 50, 5, 2},
      {"not a number", {Coins(nan)}, "Payment service Currency: not enough Coin", 50, 5, 2},
      {"infinite", {Coins(inf)}, "Payment service Currency: not enough Coin", 50, 5, 2},
      {"past the 32-bit range",
       {Coins(1e10f)},
       "Payment service Currency: not enough Coin",
       50,
       5,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy fresh;
    fresh.inventory.UpdateInventory("Bone", 2);
    auto transactions = fresh.Transactions();
    EXPECT_EQ(transactions->VerifyCosts(c.costs), std::string(c.failure).empty());
    auto task = transactions->MakePayments(c.costs);
    EXPECT_EQ(Failure(task), c.failure);
    EXPECT_EQ(fresh.Balance("Coin"), c.coin);
    EXPECT_EQ(fresh.Balance("Gem"), c.gem);
    EXPECT_EQ(fresh.inventory.Data()->GetItem("Bone").ItemValue, c.bones);
  }
}

TEST_F(Transactions, ACostWithoutAServiceFailsNamingItsPaymentType) {
  auto transactions = economy.Transactions();
  const std::vector<CostRecord> costs{Coins(1), Video()};
  EXPECT_FALSE(transactions->VerifyCosts(costs));
  auto task = transactions->MakePayments(costs);
  EXPECT_EQ(Failure(task), "Payment service Ads is not available");
  EXPECT_THROW(task.GetResult(), PaymentServiceException);
  EXPECT_EQ(economy.Balance("Coin"), 50);
}

TEST_F(Transactions, AVideoIsPaidFirstAndTheCurrencyOnlyOnceItWasWatched) {
  const std::vector<CostRecord> costs{Coins(10), Video()};
  const PayoutRecord gem = Payout("Gem", 1);
  const std::vector<const PayoutRecordAbstract*> payouts{&gem};
  struct Case {
    const char* name;
    int answer;  // 1 watched, 0 declined, -1 failed
    const char* failure;
    int coin;
  };
  const Case cases[] = {
      {"watched", 1, "", 40},
      {"declined", 0, "Not enough resource to complete transaction", 50},
      {"failed", -1, "no ad", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy fresh;
    FakeAdsService video;
    auto transactions = fresh.Transactions({&video});
    auto task = transactions->BeginTransaction(costs, payouts);
    ASSERT_FALSE(task.IsDone());
    EXPECT_EQ(fresh.Balance("Coin"), 50);
    // The coins go while the video plays: the check is made again before they are paid.
    if (c.answer == 1)
      video.Answer(true);
    else if (c.answer == 0)
      video.Answer(false);
    else
      video.Fail();
    TransactionResult result;
    EXPECT_EQ(Failure(task, &result), c.failure);
    EXPECT_EQ(fresh.Balance("Coin"), c.coin);
    EXPECT_EQ(result.Assets.size(), c.answer == 1 ? 1u : 0u);
  }
}

TEST_F(Transactions, CoinsSpentWhileTheVideoPlaysFailThePurchaseAfterIt) {
  const std::vector<CostRecord> costs{Coins(40), Video()};
  auto task = manager->MakePayments(costs);
  ASSERT_TRUE(economy.wallet.Pay("Coin", 20));
  ads.Answer(true);
  EXPECT_EQ(Failure(task), "Payment service Currency: not enough Coin");
  EXPECT_EQ(economy.Balance("Coin"), 30);
}

TEST_F(Transactions, AnInstallmentPaysWhatItCanAndKeepsTheRest) {
  economy.wallet.TryPay("Coin", 20);  // Coin 30
  PaymentProgress owed(Coins(100));
  PaymentProgress video(Video());
  std::vector<PaymentProgress*> progresses{&owed, &video};
  auto paid = manager->MakePayments(progresses);
  ads.Answer(false);
  EXPECT_FALSE(paid.GetResult());
  EXPECT_EQ(economy.Balance("Coin"), 0);
  EXPECT_EQ(owed.RemainingAmount(), 70);
  EXPECT_EQ(owed.ToValueString(), "30/100");
  EXPECT_EQ(video.RemainingAmount(), 1);

  // Nothing to take now: the coin progress is skipped, and the purchase fails keeping both.
  const PayoutRecord gem = Payout("Gem", 1);
  const std::vector<const PayoutRecordAbstract*> payouts{&gem};
  auto purchase = manager->BeginTransaction(progresses, payouts);
  ads.Answer(true);
  EXPECT_EQ(Failure(purchase), "Not enough resource to complete transaction");
  EXPECT_EQ(owed.RemainingAmount(), 70);
  EXPECT_TRUE(video.IsCompleted());

  economy.wallet.Add("Coin", 100);
  auto completed = manager->BeginTransaction(progresses, payouts);
  TransactionResult result;
  ASSERT_EQ(Failure(completed, &result), "");
  EXPECT_EQ(economy.Balance("Coin"), 30);
  EXPECT_EQ(result.Assets.size(), 1u);
}

TEST_F(Transactions, PayoutsAreRolledInRecordOrderAndGrantedByType) {
  PayoutMinMaxRecord range;
  range.PayoutAssetId = "Bone";
  range.AssetType = AssetDefaultType::Item;
  range.Chance = 1;
  range.MinAmount = 4;
  range.MaxAmount = 4;  // an empty range gives the minimum
  const PayoutRecord always = Payout("Gem", 2);
  const PayoutRecord never = Payout("Coin", 9, 0);
  const PayoutRecord negative = Payout("Coin", 9, -1);
  const PayoutRecord booster = Payout("Speed", 1, 1, "Booster");
  const std::vector<const PayoutRecordAbstract*> payouts{&never, &always, &negative, &range,
                                                         &booster};
  for (int i = 0; i < 50; ++i) {
    auto task = manager->BeginTransaction(std::vector<CostRecord>{}, payouts);
    const TransactionResult result = task.GetResult();
    ASSERT_EQ(result.Assets.size(), 3u);
    EXPECT_EQ(result.Assets[0].AssetId, "Gem");
    EXPECT_EQ(result.Assets[1].Amount, 4);
    EXPECT_EQ(result.Assets[2].AssetType, "Booster");
  }
  // The booster has no service here: it is skipped, the others are granted.
  auto result = manager->BeginTransaction(std::vector<CostRecord>{}, payouts).GetResult();
  auto grant = manager->ReceivePayouts(result);
  EXPECT_EQ(Failure(grant), "");
  EXPECT_EQ(economy.Balance("Gem"), 7);
  EXPECT_EQ(economy.inventory.Data()->GetItem("Bone").ItemValue, 4);
}

TEST_F(Transactions, AFailingPayoutDoesNotStopTheOthers) {
  struct Failing final : IPayoutService {
    std::string type = "Booster";
    const std::string& AssetType() const override { return type; }
    async::Task<> ReceivePayout(const Asset&) override {
      throw std::runtime_error("no booster table");
    }
  } failing;
  auto transactions = std::make_unique<TransactionManager>(
      std::vector<IPaymentService*>{},
      std::vector<IPayoutService*>{&failing, &economy.walletPayout}, &economy.random);
  const std::vector<Asset> assets{{"Speed", 1, "Booster"}, {"Gem", 3, "Currency"}};
  auto grant = transactions->ReceivePayouts(assets);
  EXPECT_EQ(Failure(grant), "no booster table");
  EXPECT_EQ(economy.Balance("Gem"), 8);
}

TEST_F(Transactions, TwoServicesOfOneKindAreAWiringErrorNamingBoth) {
  try {
    TransactionManager twice({&economy.walletPayment, &economy.walletPayment}, {});
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "Two payment services pay Currency: zorrel::economy::WalletPaymentService and "
                 "zorrel::economy::WalletPaymentService");
  }
  EXPECT_THROW(TransactionManager({}, {&economy.walletPayout, &economy.walletPayout}),
               std::invalid_argument);
}

}  // namespace
}  // namespace zorrel::economy
