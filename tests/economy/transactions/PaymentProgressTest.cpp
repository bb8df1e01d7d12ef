#include "economy/transactions/PaymentProgress.h"

#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace zorrel::economy {
namespace progresstest {

// A record that keeps progresses, the way the store and the pass do.
struct ProgressHolder {
  std::vector<PaymentProgress> Progresses;
  std::unique_ptr<PaymentProgress> Single;
};
ZORREL_REFLECT(ProgressHolder, Progresses, Single)

}  // namespace progresstest

namespace {

using progresstest::ProgressHolder;

CostRecord Cost(float amount) {
  return CostRecord{"Coin", amount, PaymentType::Currency};
}

TEST(PaymentProgressTest, StartsOwingTheWholeCostAndShowsThePaidPart) {
  PaymentProgress progress(Cost(100));
  EXPECT_EQ(progress.RemainingAmount(), 100);
  EXPECT_FALSE(progress.IsCompleted());
  EXPECT_EQ(progress.ToValueString(), "0/100");
  progress.SetRemainingAmount(70);
  EXPECT_EQ(progress.ToValueString(), "30/100");
  progress.SetRemainingAmount(0);
  EXPECT_TRUE(progress.IsCompleted());
  progress.Renew();
  EXPECT_EQ(progress.RemainingAmount(), 100);
  EXPECT_EQ(PaymentProgress(Cost(2.5f)).ToValueString(), "0/2.5");
}

TEST(PaymentProgressTest, KeepsItsStoredFormAndReadsItBack) {
  ProgressHolder holder;
  holder.Progresses.emplace_back(CostRecord{"Gem", 5, PaymentType::Currency});
  holder.Progresses.back().SetRemainingAmount(2);
  holder.Single = std::make_unique<PaymentProgress>(CostRecord{"ad", 3, PaymentType::Ads});
  const std::string text = serial::ToJsonText(holder);
  EXPECT_EQ(
      text,
      R"({"Progresses":[{"CostRecord":{"CostAssetId":"Gem","CostAmount":5.0,"PaymentType":0},)"
      R"("RemainingAmount":2.0,"IsCompleted":false}],"Single":{"CostRecord":{"CostAssetId":)"
      R"("ad","CostAmount":3.0,"PaymentType":3},"RemainingAmount":3.0,"IsCompleted":false}})");
  auto back = serial::FromJsonText<ProgressHolder>(text);
  ASSERT_EQ(back.Progresses.size(), 1u);
  EXPECT_EQ(back.Progresses[0].CostRecord().CostAssetId, "Gem");
  EXPECT_EQ(back.Progresses[0].RemainingAmount(), 2);
  ASSERT_NE(back.Single, nullptr);
  EXPECT_EQ(back.Single->CostRecord().PaymentType, PaymentType::Ads);
}

TEST(PaymentProgressTest, StoredRemaindersOutsideTheCostReadAsTheWholeCost) {
  struct Case {
    const char* remaining;
    float expected;
  };
  const Case cases[] = {
      {"40", 40},    {"-1", -1},     {"\"NaN\"", 100}, {"\"Infinity\"", 100},
      {"null", 100}, {"1e300", 100}, {"101", 100},     {"0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining);
    const std::string text = std::string(R"({"Progresses":[{"CostRecord":{"CostAssetId":"Coin",)") +
                             R"("CostAmount":100,"PaymentType":0},"IsCompleted":true,)" +
                             R"("RemainingAmount":)" + c.remaining + "}]}";
    auto holder = serial::FromJsonText<ProgressHolder>(text);
    ASSERT_EQ(holder.Progresses.size(), 1u);
    EXPECT_EQ(holder.Progresses[0].RemainingAmount(), c.expected);
  }
}

TEST(PaymentProgressTest, ACorruptProgressIsAnErrorNamingIt) {
  EXPECT_THROW(serial::FromJsonText<ProgressHolder>(R"({"Progresses":[{"RemainingAmount":1}]})"),
               serial::JsonError);
  EXPECT_THROW(serial::FromJsonText<ProgressHolder>(R"({"Progresses":[7]})"), serial::JsonError);
  EXPECT_THROW(serial::FromJsonText<ProgressHolder>(
                   R"({"Progresses":[{"CostRecord":{"CostAmount":1},"RemainingAmount":"x"}]})"),
               serial::JsonError);
}

}  // namespace
}  // namespace zorrel::economy
