// One shopper's road at Meadow's hay stall, played by joystick: the player buys the hay
// supplier, brings bales and stands still at the stall; the bales go into the stall's stock, the
// head shopper is served them a serve time apart, pays onto the stall's stack and walks out;
// the player collects the stack. Then the stall's cashier and upgrade are bought on their pads
// and the stall serves faster and holds more. And ten minutes of trade at the stall: what its
// stack takes is the cost of each bale handed, once, and the wallet takes what is collected
// times the income, truncated, while no shopper is lost to or doubled in its pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "core/pools/ObjectPoolManager.h"
#include "economy/wallet/IncomeMultiplier.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Ref.h"
#include "scene/signals/ProjectSignals.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "stations/business/BusinessCustomerQueue.h"
#include "stations/business/BusinessHireObject.h"
#include "stations/business/BusinessItemStorage.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessUpgradeObject.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "stations/dispensers/SupplierDispenser.h"
#include "tests/game/MeadowFixture.h"

namespace zorrel::game_test {
namespace {

class HayStallPlay : public MeadowPlay {
 protected:
  // From the spawn point: pays 20 "Coin" on the supplier's pad and, having paid standing in
  // the pick zone before the supplier opened, steps out and in again.
  void BuyTheHaySupplier(stations::SupplierDispenser& hay) {
    Wallet().Add("Coin", 20);
    ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -1.25f; }));
    ASSERT_TRUE(Walk({400, 0}, [] { return At().z <= -8; }));
    ASSERT_TRUE(StepUntil([&] { return hay.IsOpen(); }, 8)) << "paid on its pad";
    StepSeconds(1);
    ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 0.5f; }));
    ASSERT_TRUE(Walk({0, -400}, [&] { return hay.IsPlayerEnteredZone(); }));
  }
  static std::size_t CarriedBy(world::ObjectBrain& actor) {
    auto* carrier = actor.GetComponent<world::ItemCarryController>();
    return carrier != nullptr ? carrier->CarryingItemsList().size() : 0;
  }
  static float Income() {
    world::ObjectBrain* player = world::PlayerController::GetObjectBrain();
    return player != nullptr &&
                   player->GetStatContainer().HasStat(world::StatType::IncomeMultiplier)
               ? player->GetStatContainer().GetStatValue(world::StatType::IncomeMultiplier)
               : 1.0f;
  }
};

TEST_F(HayStallPlay, AShopperIsServedTheBalesThePlayerBroughtPaysAndLeavesThenTheStallIsUpgraded) {
  BootInto();
  if (HasFatalFailure())
    return;
  auto* station = Find<stations::BusinessModelBrain>("Zone 0/Hay Stall");
  auto* storage = Find<stations::BusinessItemStorage>("Zone 0/Hay Stall");
  auto* queue = Find<stations::BusinessCustomerQueue>("Zone 0/Hay Stall");
  auto* hay = Find<stations::SupplierDispenser>("Zone 0/HayBale Supplier");
  auto* stack = Find<scene::MoneyStackBehaviour>("Zone 0/Hay Stall/Money Stack");
  auto* hire = Find<stations::BusinessHireObject>("Zone 0/Hay Stall/Hire Point");
  auto* upgrade = Find<stations::BusinessUpgradeObject>("Zone 0/Hay Stall/Upgrade Point");
  ASSERT_TRUE(station && storage && queue && hay && stack && hire && upgrade);
  EXPECT_EQ(storage->MaxCapacity(), 6);
  EXPECT_FALSE(hire->IsOpen());
  EXPECT_FALSE(upgrade->IsOpen());

  // The stall's first shopper comes in and waits at the head of its line.
  ASSERT_TRUE(StepUntil(
      [&] {
        world::ObjectBrain* head = queue->CustomerAt(0);
        return head != nullptr && head->GetObjectStateMachineController().CurrentState() ==
                                      world::ObjectState::WaitingForTreatment;
      },
      30));
  world::ObjectBrain& shopper = *queue->CustomerAt(0);
  EXPECT_TRUE(queue->IsCustomerReady().Value());
  auto* demand = shopper.GetComponent<stations::MultipleItemsDemandController>();
  ASSERT_NE(demand, nullptr);
  const int wanted = demand->GetRequiredItems().at("HayBale");
  ASSERT_TRUE(wanted == 1 || wanted == 2) << wanted;

  // The player buys the hay supplier on its pad, then fills its stack there.
  BuyTheHaySupplier(*hay);
  if (HasFatalFailure())
    return;
  ASSERT_TRUE(StepUntil([&] { return Carried() >= static_cast<std::size_t>(wanted); }, 4));
  // Out of the pick-up zone, then into the stall's trigger, and still.
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -6; }));
  const int brought = static_cast<int>(Carried());
  ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 0.9f; }));
  ASSERT_TRUE(StepUntil([] { return Carried() == 0; }, 3)) << "the bales go into the stall";
  ASSERT_TRUE(StepUntil([&] { return storage->CurrentItemCount() == brought; }, 2));
  EXPECT_FALSE(storage->IsBusinessInputReady().Value()) << "not ready during the hand-over";

  // 0.7 s after the hand-over the stall serves: one bale per serve, ServeSpeed (1 s) apart.
  std::vector<float> handed;
  float t = 0;
  for (; t < 6 && static_cast<int>(handed.size()) < wanted; t += kFrame) {
    const std::size_t before = CarriedBy(shopper);
    Step();
    if (CarriedBy(shopper) > before)
      handed.push_back(t);
  }
  ASSERT_EQ(static_cast<int>(handed.size()), wanted);
  EXPECT_LT(handed[0], 1.1f) << "ready 0.7 s after the hand-over's last step";
  if (wanted == 2) {
    EXPECT_NEAR(handed[1] - handed[0], 1.0f, 3 * kFrame);
    EXPECT_TRUE(demand->GetRequiredItems().find("HayBale") == demand->GetRequiredItems().end())
        << "its indicator counted up";
  }
  const int charge = 6 * wanted;
  ASSERT_TRUE(StepUntil([&] { return stack->CollectedMoney() == charge; }, 2));
  EXPECT_EQ(storage->CurrentItemCount(), brought - wanted);
  ASSERT_TRUE(StepUntil([&] { return !shopper.gameObject().activeSelf(); }, 25))
      << "the served shopper walks out to its pool";

  // Onto the stall's stack: the wallet grows by the charge times the income, truncated.
  auto& bus = di::ProjectContext::Current().container().Resolve<di::SignalBus>();
  int collections = 0;
  int collected = 0;
  Subscription counting =
      bus.Subscribe<scene::MoneyCollectedSignal>([&](const scene::MoneyCollectedSignal& signal) {
        ++collections;
        collected += signal.Money;
      });
  const int before = Coins();
  ASSERT_TRUE(Walk({400, 0}, [] { return At().z <= -6.3f; }));
  ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 3.7f; }));
  StepSeconds(1.5f);
  EXPECT_EQ(Coins(), before + economy::ApplyIncomeMultiplier(charge, Income()));
  EXPECT_EQ(collections, 1);
  EXPECT_EQ(collected, charge);
  EXPECT_EQ(stack->CollectedMoney(), 0);

  // As a tutorial action would, the cashier and the upgrade are offered; the player pays both.
  Wallet().Add("Coin", 80);
  const int beforePads = Coins();
  hire->SetUnlockState(true);
  upgrade->SetUnlockState(true);
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -2.6f; }));
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -5; }));
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -1; }));
  ASSERT_TRUE(StepUntil([&] { return hire->IsOpen(); }, 10)) << "30 paid on the hire pad";
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= 1.5f; }));
  ASSERT_TRUE(StepUntil([&] { return upgrade->IsOpen(); }, 10)) << "50 paid on the upgrade pad";
  EXPECT_EQ(Coins(), beforePads - 80);
  EXPECT_EQ(storage->MaxCapacity(), 12);
  EXPECT_FLOAT_EQ(station->GetStatContainer().GetStatValue(world::StatType::ServeSpeed), 0.5f);
}

// Books, once a frame, what the run's bales, stacks, wallet and shopper pool do.
class Ledger final : public engine::Component {
 public:
  stations::BusinessCustomerQueue* queue = nullptr;
  economy::Currency* coin = nullptr;
  core::ObjectPool* pool = nullptr;
  // Bales that went into a shopper's hands, and what the wallet gained and gave.
  int handed = 0;
  long grown = 0;
  long spent = 0;
  // Every copy of the shopper template seen, out or pooled.
  std::set<const engine::GameObject*> copies;

  void Update() override {
    if (coin != nullptr) {
      const long value = coin->Value();
      if (started_)
        (value > last_ ? grown : spent) += std::labs(value - last_);
      last_ = value;
      started_ = true;
    }
    for (int i = 0; queue != nullptr && i < queue->GetCurrentNumberCustomer(); ++i)
      seen_.try_emplace(queue->CustomerAt(i), 0);
    // A shopper keeps what it was handed until its pool takes it back.
    for (auto it = seen_.begin(); it != seen_.end();) {
      world::ObjectBrain* shopper = it->first;
      if (!shopper->gameObject().activeSelf()) {
        it = seen_.erase(it);
        continue;
      }
      auto* carrier = shopper->GetComponent<world::ItemCarryController>();
      const int carried =
          carrier != nullptr ? static_cast<int>(carrier->CarryingItemsList().size()) : 0;
      handed += std::max(0, carried - it->second);
      it->second = carried;
      ++it;
    }
    if (pool != nullptr) {
      for (engine::GameObject* copy :
           core::ObjectPoolManager::Instance()->GetSpawned(pool->prefab.Get()))
        copies.insert(copy);
      for (const auto& copy : pool->pooledObjects)
        copies.insert(copy.Get());
    }
  }

 private:
  std::map<world::ObjectBrain*, int> seen_;
  long last_ = 0;
  bool started_ = false;
};

TEST_F(HayStallPlay, TenMinutesOfTradeStackEachBaleHandedOncePayTheWalletAndBalanceThePool) {
  constexpr int kBaleCost = 6;
  host().random().Seed(53);
  BootInto();
  if (HasFatalFailure())
    return;
  auto* storage = Find<stations::BusinessItemStorage>("Zone 0/Hay Stall");
  auto* queue = Find<stations::BusinessCustomerQueue>("Zone 0/Hay Stall");
  auto* hay = Find<stations::SupplierDispenser>("Zone 0/HayBale Supplier");
  auto* stack = Find<scene::MoneyStackBehaviour>("Zone 0/Hay Stall/Money Stack");
  auto* spawner = Find<scene::HumanCustomerSpawner>("Zone 0/Hay Shopper Spawner");
  ASSERT_TRUE(storage && queue && hay && stack && spawner);
  // As a bought income upgrade would: a collection is truncated to whole coins.
  world::PlayerController::GetObjectBrain()->GetStatContainer().SetOrAddBaseStatValue(
      world::StatType::IncomeMultiplier, 1.25f);
  const float income = Income();
  ASSERT_FLOAT_EQ(income, 1.25f);

  BuyTheHaySupplier(*hay);
  if (HasFatalFailure())
    return;

  core::ObjectPool* shopperPool = nullptr;
  for (core::ObjectPool* pool : engine::FindObjectsOfType<core::ObjectPool>(true)) {
    if (pool->prefab.Get() != nullptr && pool->prefab.Get()->name() == "Shopper")
      shopperPool = pool;
  }
  ASSERT_NE(shopperPool, nullptr);
  auto& ledger = engine::GameObject::Create("Ledger").AddComponent<Ledger>();
  ledger.queue = queue;
  ledger.coin = Wallet().Get("Coin");
  ledger.pool = shopperPool;
  auto& bus = di::ProjectContext::Current().container().Resolve<di::SignalBus>();
  long stalls = 0;
  long others = 0;
  long owed = 0;
  int collections = 0;
  Subscription counting =
      bus.Subscribe<scene::MoneyCollectedSignal>([&](const scene::MoneyCollectedSignal& signal) {
        ++collections;
        (stack->IsPlayerInZone() ? stalls : others) += signal.Money;
        owed += economy::ApplyIncomeMultiplier(signal.Money, income);
      });
  int added = 0;
  int removed = 0;
  Subscription adding = spawner->OnAddedCustomer().Subscribe([&] { ++added; });
  Subscription removing = spawner->OnRemovedCustomer().Subscribe([&] { ++removed; });
  const int waitingAtStart = spawner->currentWaitingCustomer;

  // Rounds of supplier, stall and stack, by joystick, for ten minutes of game time.
  const float start = engine::Time::time();
  int rounds = 0;
  while (engine::Time::time() - start < 600) {
    StepUntil([] { return Carried() >= 6; }, 6);
    ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -6; })) << rounds;
    ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 0.9f; })) << rounds;
    StepUntil([] { return Carried() == 0; }, 4);
    ASSERT_TRUE(Walk({400, 0}, [] { return At().z <= -6.3f; })) << rounds;
    ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 3.7f; })) << rounds;
    StepSeconds(1.5f);
    ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -1.25f; })) << rounds;
    ASSERT_TRUE(Walk({400, 0}, [&] { return hay->IsPlayerEnteredZone(); })) << rounds;
    ++rounds;
  }
  // Out of the pick zone and off the stall's trigger, still: the serve under way ends.
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -6; }));
  StepSeconds(5);

  int unpaid = 0;
  for (int i = 0; i < queue->GetCurrentNumberCustomer(); ++i)
    unpaid += static_cast<int>(CarriedBy(*queue->CustomerAt(i)));
  EXPECT_GT(ledger.handed, 60) << rounds << " rounds";
  EXPECT_EQ(stalls + stack->CollectedMoney(), kBaleCost * (ledger.handed - unpaid))
      << "each bale handed is charged once, when its shopper's list is done";
  EXPECT_EQ(others, 0);
  EXPECT_GT(collections, 20);
  EXPECT_EQ(ledger.grown, owed) << "collections times income, truncated";
  EXPECT_EQ(ledger.spent, 0);

  EXPECT_GT(added, 20);
  EXPECT_EQ(waitingAtStart + added - removed, spawner->currentWaitingCustomer);
  core::ObjectPoolManager& pools = *core::ObjectPoolManager::Instance();
  const int out = pools.CountSpawned(shopperPool->prefab.Get());
  const int pooled = pools.CountPooled(shopperPool->prefab.Get());
  EXPECT_EQ(out + pooled, static_cast<int>(ledger.copies.size()))
      << "every copy is out or pooled, once";
  for (const auto& copy : shopperPool->pooledObjects)
    EXPECT_FALSE(copy.Get()->activeSelf());
}

}  // namespace
}  // namespace zorrel::game_test
