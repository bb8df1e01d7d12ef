// Money earned in a zone piles up as bills on a stack until the player walks onto it: then the
// whole sum, times the player's income stat, goes into the wallet as the level's soft currency
// and the bills fly to the player. Money left on a stack is lost when the level unloads.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::economy {
class IWalletManager;
}
namespace zorrel::di {
class SignalBus;
}
namespace zorrel::services {
class InterstitialService;
}

namespace zorrel::scene {

class MoneyStackBehaviour : public engine::Component {
 public:
  static constexpr glm::vec3 DEFAULT_MONEY_SIZE{1, 1.5f, 1};
  static constexpr int MONEY_FOR_STACK = 5;
  static constexpr float kSpawnDelay = 0.05f;

  // Configured: one bill, and the bill places of the pile in the order they fill.
  engine::GameObject* moneyTemplate = nullptr;
  std::vector<engine::Transform*> stackElementsHolders;

  int CollectedMoney() const { return collectedMoney_; }
  bool IsActive() const { return isActive_; }
  void SetActiveState(bool state) { isActive_ = state; }
  int ActiveMoneyElementsAmount() const { return static_cast<int>(activeMoneyElements_.size()); }
  bool IsPlayerInZone() const { return !playerColliders_.empty(); }

  // Adds earnings (refused for 0 or less; the sum stops at the int maximum).
  void AddMoney(int amount);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  struct BillRoutine {
    int target = 0;
    int spawned = 0;
    float wait = 0;
  };

  void InjectServices();
  void AdvanceRoutines(float deltaTime);
  bool SpawnBill();
  void PickMoney();
  void SendBillsToPlayer(engine::Transform& player);

  int collectedMoney_ = 0;
  bool isActive_ = true;
  bool moneyAnimationIsPlaying_ = false;
  bool injected_ = false;
  bool loggedNoIncome_ = false;
  std::vector<engine::Ref<engine::GameObject>> activeMoneyElements_;
  std::vector<BillRoutine> routines_;
  std::vector<engine::Ref<engine::Collider>> playerColliders_;
  economy::IWalletManager* walletManager_ = nullptr;
  di::SignalBus* signalBus_ = nullptr;
  services::InterstitialService* interstitialService_ = nullptr;
};
ZORREL_REFLECT(MoneyStackBehaviour, moneyTemplate, stackElementsHolders)

// The one way earnings reach a stack, for the zone, its queue tables and the stations' tills:
// puts `amount` on `stack` and, when `tellTutorial` is set, tells the tutorial that money was
// added in the zone. Without a stack the money is lost and the error names `owner` under the
// `prefix` of its kind; answers whether the money was stacked.
bool AddMoneyToStack(MoneyStackBehaviour* stack, int amount, bool tellTutorial,
                     std::string_view prefix, const engine::Component& owner);

}  // namespace zorrel::scene
