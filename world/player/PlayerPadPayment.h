// The player's payments into the pad it stands on: after a first wait it places money from the
// wallet in steps that double each cycle, until the point is paid in full or opens another way,
// then completes the purchase. A frame that overshoots a wait carries the rest into the next.
#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"

namespace zorrel::scene {
class BasePoiObject;
}

namespace zorrel::world {

class PlayerController;

class PlayerPadPayment {
 public:
  explicit PlayerPadPayment(PlayerController& player) : player_(player) {}
  PlayerPadPayment(const PlayerPadPayment&) = delete;
  PlayerPadPayment& operator=(const PlayerPadPayment&) = delete;

  scene::BasePoiObject* ActivePoiObject() const;

  void SetPurchaseObject(scene::BasePoiObject* poiObject);
  void ResetPurchaseObject(scene::BasePoiObject* poiObject);
  // Forgets the point without completing anything (the player retires).
  void Clear();
  // Runs the cycles whose waits ran out this frame.
  void Update();

 private:
  enum class PurchasePhase : std::uint8_t { Idle, FirstWait, BeforePlacing, AfterPlacing };

  void PurchaseCycle();
  void CompletePurchase();
  void StopPurchaseRoutine();

  PlayerController& player_;
  engine::Ref<scene::BasePoiObject> activePoi_;
  PurchasePhase purchasePhase_ = PurchasePhase::Idle;
  float purchaseWait_ = 0;
  std::int32_t purchaseStep_ = 1;
  float moneyPlaceSoundTime_ = 0;
};

}  // namespace zorrel::world
