/*
 * Drives a money stack by calling its trigger callbacks directly and stepping the clock, then
 * reads what reached the wallet, the signal bus and the log. Money added to a stack shows as bills
 * on its places, and a player inside the zone collects the whole sum, multiplied by their income
 * stat. The fixture binds the wallet, the bus and the ad service before the scene starts and
 * records each collection signal. The tests cover rounding and limits of the sums, the flight of
 * the bills, several colliders on one player, and switching a stack off.
 */
#include "scene/zones/MoneyStackBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/di/Context.h"
#include "platform/physics/Colliders.h"
#include "scene/signals/ProjectSignals.h"
#include "services/ads/InterstitialService.h"
#include "tests/scene/level/LevelFixture.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene::level_test {
namespace {

class MoneyStackTest : public LevelFixture {
 protected:
  void SetUp() override {
    BindInScene([this](di::Container& c) {
      c.Bind<economy::IWalletManager>().FromInstance(wallet);
      c.Bind<di::SignalBus>().FromInstance(bus);
      c.Bind<services::InterstitialService>().FromInstance(ads);
    });
    Start();
    wallet.added.clear();  // the level's start books its currency: only the stacks count here
    // The bus may already have this signal declared by the time the scene has started, so it is
    // declared only when missing.
    if (!bus.IsDeclared<MoneyCollectedSignal>())
      bus.DeclareSignal<MoneyCollectedSignal>();
    collections = bus.Subscribe<MoneyCollectedSignal>(
        [this](const MoneyCollectedSignal& signal) { collected.push_back(signal.Money); });
    bill.SetActive(false);
  }

  // The places are appended to the fixture's list, so a test that makes several stacks has to
  // clear holders first, or a new stack would also get the places of the earlier ones.
  MoneyStackBehaviour& MakeStack(int places) {
    engine::GameObject& object = Make("Stack");
    for (int i = 0; i < places; ++i)
      holders.push_back(&Make("Place " + std::to_string(i), object).transform());
    auto& stack = object.AddComponent<MoneyStackBehaviour>();
    stack.moneyTemplate = &bill;
    stack.stackElementsHolders = holders;
    Step();  // it starts
    return stack;
  }
  // A player collider whose hub holds the income stat (none when not given).
  physics::Collider& MakePlayer(std::optional<float> income) {
    engine::GameObject& player = Make("Player");
    player.SetTag("Player");
    auto& brain = player.AddComponent<world::ObjectBrain>();
    // Without an income the stat list is left as it is, which the stack has to treat as a
    // multiplier of 1.
    if (income)
      brain.statContainer.stats = {{world::StatType::IncomeMultiplier, *income, 0}};
    brain.Initialise();
    return player.AddComponent<physics::SphereCollider>();
  }
  int Interstitials() const { return Logged("Interstitial requested"); }

  engine::GameObject& bill = Make("Money Bill");
  std::vector<engine::Transform*> holders;
  services::InterstitialService ads;
  std::vector<int> collected;
  Subscription collections;
};

// One bill stands for each full 5 money, up to the number of places: 4 gives none, 12 gives 2, and
// 100 would give 20 but stops at 10. An income of 1.9 counts as 1, while 0.5 and -1 pay 0.
// 16777217 is 2^24 + 1, which a float cannot hold, so a payment worked out in float would be one
// off.
TEST_F(MoneyStackTest, BillsShowPerFiveMoneyAndTheWholeSumIsPaidTimesTheIncome) {
  struct Case {
    int money;
    std::optional<float> income;
    int bills;
    int paid;
  };
  // The income stat counts by its whole part; sums past 2^24 are paid to the unit.
  const Case cases[] = {
      {4, 1.0f, 0, 4},   {12, 1.0f, 2, 12},         {100, 1.0f, 10, 100},
      {10, 1.9f, 2, 10}, {10, 2.0f, 2, 20},         {10, 0.5f, 2, 0},
      {10, -1.0f, 2, 0}, {10, std::nullopt, 2, 10}, {16777217, 1.0f, 10, 16777217}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.money << " money");
    holders.clear();
    wallet.added.clear();
    collected.clear();
    MoneyStackBehaviour& stack = MakeStack(10);
    stack.AddMoney(c.money);
    StepSeconds(1.0f);
    EXPECT_EQ(stack.ActiveMoneyElementsAmount(), c.bills);
    stack.OnTriggerEnter(MakePlayer(c.income));
    Step();
    ASSERT_EQ(wallet.added.size(), 1u);
    EXPECT_EQ(wallet.added[0], std::make_pair(std::string("Coin"), c.paid));
    // The signal carries the sum that lay on the stack, before the income is applied.
    EXPECT_EQ(collected, std::vector<int>{c.money});
    EXPECT_EQ(stack.CollectedMoney(), 0);
    EXPECT_EQ(stack.ActiveMoneyElementsAmount(), 0);
  }
  // Of all the cases, just the one without a stat logs this.
  EXPECT_EQ(Logged("has no IncomeMultiplier stat"), 1);
}

TEST_F(MoneyStackTest, CollectedBillsLandOnThePlayerWhereverTheyWalkDuringTheFlight) {
  MoneyStackBehaviour& stack = MakeStack(3);
  stack.AddMoney(15);
  StepSeconds(1.0f);
  std::vector<engine::GameObject*> bills;
  // The bills are children of the stack just as its places are, so the places have to be left out.
  for (engine::Transform* child : stack.transform().children()) {
    if (child->gameObject().activeSelf() &&
        std::find(holders.begin(), holders.end(), child) == holders.end())
      bills.push_back(&child->gameObject());
  }
  ASSERT_EQ(bills.size(), 3u);
  physics::Collider& player = MakePlayer(1.0f);
  player.transform().SetPosition({3, 0, 0});
  stack.OnTriggerEnter(player);
  Step();
  // The wallet is paid at once, while the bills are still in flight.
  ASSERT_EQ(wallet.added.size(), 1u);
  StepSeconds(0.2f);
  // Moves the player in mid-flight: bills aimed at the spot where they were collected would end at
  // (3, 0, 0).
  player.transform().SetPosition({-4, 0, 6});
  StepSeconds(1.0f);  // the longest flight is 1 s
  for (engine::GameObject* bill : bills) {
    EXPECT_FALSE(bill->activeSelf());
    EXPECT_NEAR(glm::distance(bill->transform().position(), glm::vec3(-4, 0, 6)), 0, 1e-4);
  }
}

TEST_F(MoneyStackTest, MoneyArrivingWhileThePlayerStandsThereIsTakenOnceTheBillsAreDown) {
  MoneyStackBehaviour& stack = MakeStack(10);
  stack.OnTriggerEnter(MakePlayer(1.0f));
  Step();
  stack.AddMoney(20);  // four bills, 0.05 s apart
  Step();
  EXPECT_TRUE(wallet.added.empty());
  EXPECT_EQ(stack.CollectedMoney(), 20);
  // The four bills need about 4 * 0.05 = 0.2 s to come down, so the sum still lying there after
  // one step is collected within this time.
  StepSeconds(0.3f);
  ASSERT_EQ(wallet.added.size(), 1u);
  EXPECT_EQ(wallet.added[0].second, 20);
  EXPECT_EQ(stack.ActiveMoneyElementsAmount(), 0);
}

TEST_F(MoneyStackTest, EveryCollectionAsksForAnInterstitialASecondLater) {
  MoneyStackBehaviour& stack = MakeStack(4);
  physics::Collider& player = MakePlayer(1.0f);
  for (int round = 1; round <= 2; ++round) {
    // 3 money is too little for a bill, yet it is collected and leads to a request like any other
    // sum.
    stack.AddMoney(3);
    stack.OnTriggerEnter(player);
    Step();
    EXPECT_EQ(Interstitials(), round - 1);
    StepSeconds(1.1f);
    EXPECT_EQ(Interstitials(), round);
    stack.OnTriggerExit(player);
  }
}

TEST_F(MoneyStackTest, TwoPlayerCollidersCountAsOneUntilTheLastLeaves) {
  MoneyStackBehaviour& stack = MakeStack(4);
  physics::Collider& body = MakePlayer(1.0f);
  auto& feet = body.gameObject().AddComponent<physics::BoxCollider>();
  stack.OnTriggerEnter(body);
  stack.OnTriggerEnter(feet);
  // One collider leaves and the other is still inside, so the player still counts as present and
  // the next 5 money is collected without a new entry.
  stack.OnTriggerExit(body);
  EXPECT_TRUE(stack.IsPlayerInZone());
  stack.AddMoney(5);
  StepSeconds(0.2f);
  EXPECT_EQ(wallet.added.size(), 1u);
  stack.OnTriggerExit(feet);
  EXPECT_FALSE(stack.IsPlayerInZone());
  stack.AddMoney(5);
  StepSeconds(0.2f);
  EXPECT_EQ(wallet.added.size(), 1u);
  EXPECT_EQ(stack.CollectedMoney(), 5);
}

TEST_F(MoneyStackTest, SumsStopAtTheIntMaximumAndNothingBelowOneIsAdded) {
  MoneyStackBehaviour& stack = MakeStack(2);
  stack.AddMoney(0);
  stack.AddMoney(-3);
  EXPECT_EQ(stack.CollectedMoney(), 0);
  EXPECT_EQ(Logged("refused"), 2);
  stack.AddMoney(std::numeric_limits<int>::max() - 1);
  // The exact sum would be the maximum + 9, so it stops at the maximum and does not wrap to a
  // negative number.
  stack.AddMoney(10);
  EXPECT_EQ(stack.CollectedMoney(), std::numeric_limits<int>::max());
  StepSeconds(0.5f);
  EXPECT_EQ(stack.ActiveMoneyElementsAmount(), 2);
  // Doubling the full stack would overflow as well, so the payment is held at the same maximum.
  stack.OnTriggerEnter(MakePlayer(2.0f));
  Step();
  ASSERT_EQ(wallet.added.size(), 1u);
  EXPECT_EQ(wallet.added[0].second, std::numeric_limits<int>::max());
}

TEST_F(MoneyStackTest, AnInactiveStackIgnoresThePlayerUntilTheyEnterAgain) {
  MoneyStackBehaviour& stack = MakeStack(2);
  physics::Collider& player = MakePlayer(1.0f);
  stack.SetActiveState(false);
  stack.AddMoney(5);
  // An entry while the stack is inactive is not remembered: switching it on again with the player
  // still inside collects nothing, and it takes a fresh exit and entry.
  stack.OnTriggerEnter(player);
  stack.SetActiveState(true);
  StepSeconds(0.3f);
  EXPECT_TRUE(wallet.added.empty());
  stack.OnTriggerExit(player);
  stack.OnTriggerEnter(player);
  Step();
  EXPECT_EQ(wallet.added.size(), 1u);
}

}  // namespace
}  // namespace zorrel::scene::level_test
