#include "world/player/PlayerPadPayment.h"

#include <algorithm>
#include <string>

#include "core/template/audio/AudioController.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/engine/Time.h"
#include "scene/points/BasePoiObject.h"
#include "world/player/PlayerController.h"

namespace zorrel::world {

namespace {
constexpr float kFirstWait = 0.5f;
constexpr float kBeforePlacingWait = 0.025f;
constexpr float kAfterPlacingWait = 0.1f;
constexpr float kMoneySoundInterval = 0.3f;

// Doubles as a 32-bit signed value does: past 2^30 it wraps to the lowest value, then to 0.
std::int32_t Double(std::int32_t step) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(step) * 2u);
}
}  // namespace

scene::BasePoiObject* PlayerPadPayment::ActivePoiObject() const {
  return activePoi_.Get();
}

void PlayerPadPayment::SetPurchaseObject(scene::BasePoiObject* poiObject) {
  StopPurchaseRoutine();
  activePoi_ = poiObject;
  if (poiObject == nullptr)
    return;
  purchasePhase_ = PurchasePhase::FirstWait;
  purchaseWait_ = kFirstWait;
  purchaseStep_ = 1;
}

void PlayerPadPayment::ResetPurchaseObject(scene::BasePoiObject* poiObject) {
  if (poiObject == nullptr || poiObject != activePoi_.Get())
    return;
  player_.loads_.EndPurchaseParticle();
  StopPurchaseRoutine();
  activePoi_ = nullptr;
}

void PlayerPadPayment::StopPurchaseRoutine() {
  purchasePhase_ = PurchasePhase::Idle;
  purchaseWait_ = 0;
}

void PlayerPadPayment::Update() {
  if (purchasePhase_ == PurchasePhase::Idle)
    return;
  if (activePoi_.Get() == nullptr) {  // the point went away under the player
    Clear();
    return;
  }
  purchaseWait_ -= engine::Time::deltaTime();
  // The waits carry what a frame overshoots, so cycles keep their length whatever the frame.
  while (purchasePhase_ != PurchasePhase::Idle && purchaseWait_ <= 0)
    PurchaseCycle();
}

void PlayerPadPayment::PurchaseCycle() {
  scene::BasePoiObject* point = activePoi_.Get();
  if (point == nullptr) {
    Clear();
    return;
  }
  switch (purchasePhase_) {
    case PurchasePhase::Idle:
      return;
    case PurchasePhase::FirstWait:
    case PurchasePhase::AfterPlacing:
      if (purchasePhase_ == PurchasePhase::AfterPlacing)
        purchaseStep_ = Double(purchaseStep_);
      // Paid in full (also before the first step, when its price was lowered) or already open.
      if (point->PlacedCurrencyAmount() >= point->PriceAmount() || point->IsOpen()) {
        CompletePurchase();
        return;
      }
      purchasePhase_ = PurchasePhase::BeforePlacing;
      purchaseWait_ += kBeforePlacingWait;
      return;
    case PurchasePhase::BeforePlacing: {
      // Opened during the wait (the ad button, a tutorial step): nothing more is taken.
      if (point->IsOpen()) {
        CompletePurchase();
        return;
      }
      const std::string currency = point->PriceCurrencyType();
      economy::Currency* balance =
          player_.walletManager != nullptr ? player_.walletManager->Get(currency) : nullptr;
      const int held = balance != nullptr ? balance->Value() : 0;
      const int amount =
          std::min(held, std::min(point->PriceAmount() - point->PlacedCurrencyAmount(),
                                  static_cast<int>(purchaseStep_)));
      if (amount < 0) {
        player_.loads_.EndPurchaseParticle();
        // Straight back to the check of the cycle: no placing, no wait, the step kept.
        if (point->IsOpen()) {
          CompletePurchase();
          return;
        }
        purchaseWait_ += kBeforePlacingWait;
        return;
      }
      bool paid = true;
      if (amount == 0) {
        player_.loads_.StopMoneyParticle();
      } else {
        player_.loads_.PlayPurchaseParticle(currency);
        const float now = engine::Time::time();
        if (now > moneyPlaceSoundTime_) {
          core::AudioController::PlaySound(core::AudioController::Sounds().moneyPlaceSound);
          moneyPlaceSoundTime_ = now + kMoneySoundInterval;
        }
        // Only what the wallet gave is placed: the balance may have fallen since it was read.
        if (player_.walletManager == nullptr || !player_.walletManager->Pay(currency, amount)) {
          paid = false;
          player_.loads_.EndPurchaseParticle();
        }
      }
      if (paid)
        point->PlaceCurrency(amount);
      if (activePoi_.Get() != point)  // the point's own handlers moved the player on
        return;
      purchasePhase_ = PurchasePhase::AfterPlacing;
      purchaseWait_ += kAfterPlacingWait;
      return;
    }
  }
}

void PlayerPadPayment::CompletePurchase() {
  scene::BasePoiObject* point = activePoi_.Get();
  StopPurchaseRoutine();
  point->OnPurchaseCompleted();
  ResetPurchaseObject(point);
}

void PlayerPadPayment::Clear() {
  StopPurchaseRoutine();
  activePoi_ = nullptr;
}

}  // namespace zorrel::world
