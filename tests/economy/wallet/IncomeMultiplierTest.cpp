#include "economy/wallet/IncomeMultiplier.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace zorrel::economy {
namespace {

TEST(IncomeMultiplier, TheStatCountsByItsWholePartAndTheProductIsExactUpToTheIntMaximum) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int money;
    float income;
    int paid;
  };
  const Case cases[] = {
      {10, 1.9f, 10},
      {10, 2.0f, 20},
      {42, 2.5f, 84},
      {250, 1.5f, 250},
      // Past 2^24 a float can no longer hold every whole sum.
      {16777217, 1.0f, 16777217},
      {123456789, 1.0f, 123456789},
      {123456789, 3.99f, 370370367},
      {1073741824, 2.0f, kMax},
      {kMax, 2.0f, kMax},
      {2, 3e9f, kMax},
      {2, std::numeric_limits<float>::infinity(), kMax},
      // Below a factor of 1 nothing is paid, and a payment never takes money.
      {10, 0.99f, 0},
      {10, 0.0f, 0},
      {10, -1.0f, 0},
      {10, -2.5f, 0},
      {10, std::nanf(""), 0},
      {0, 2.0f, 0},
      {-10, 2.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.money << " x " << c.income);
    EXPECT_EQ(ApplyIncomeMultiplier(c.money, c.income), c.paid);
  }
}

}  // namespace
}  // namespace zorrel::economy
