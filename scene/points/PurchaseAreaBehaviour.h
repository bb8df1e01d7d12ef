// A point's purchase pad on the floor: it shows what is left to pay and how much is filled, is
// blocked while its point is Locked, and hands the point to the player who steps on it. A pad
// whose point may be bought for a rewarded video brings an ad trigger along.
#pragma once

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tween.h"

namespace zorrel::economy {
class AssetService;
}

namespace zorrel::ui {
class RectTransform;
class Text;
class Image;
}  // namespace zorrel::ui

namespace zorrel::scene {

class BasePoiObject;
class PurchaseAreaAdTrigger;

class PurchaseAreaBehaviour : public engine::Component {
 public:
  // Configured in the template.
  ui::RectTransform* canvasRectTransform = nullptr;
  ui::Text* amountText = nullptr;
  ui::Text* titleText = nullptr;
  ui::Image* fillImage = nullptr;
  ui::Image* currencyImage = nullptr;
  ui::Image* blockImage = nullptr;
  ui::Image* borderImage = nullptr;
  float fillSpeed = 0.2f;
  // The point paid into; set by Initialise (a template may name one for a pad placed by hand).
  engine::Ref<BasePoiObject> poiObject;
  bool isBlocked = false;
  bool isAdAllowed = false;
  std::string requiredCurrencyType;
  // Taken from the view holder when ads are allowed; none otherwise.
  engine::Ref<PurchaseAreaAdTrigger> purchaseAreaAdTrigger;
  // Injected from the scene's container when not set.
  economy::AssetService* assetService = nullptr;

  // Binds the pad to its point: its ad trigger (when ads are allowed), currency and block state
  // at once; the currency's icon, then the amount left, once the icon has loaded (at once
  // without an asset service).
  void Initialise(BasePoiObject& target, bool blockState, bool adAllowed);
  void Enable();
  void EnableWithAnimation();
  void Disable();
  void DisableWithAnimation();
  void TransformInitialise(glm::vec3 position, glm::quat rotation, glm::vec2 size, float canvasSize,
                           float borderMultiplier);
  // Shows what is left and fills to placed / price (full for a price of 0 or less).
  void SetAmount(int remaining);
  void SetFillImage(float fraction);
  void SetBlockState(bool blocked);
  bool IsPurchasingEnabled() const { return isPurchasingEnabled_; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 private:
  BasePoiObject* Target() const;
  void ReleaseAdTrigger();
  void ShowAmountLeft();

  tween::Tween purchaseTween_;
  tween::Tween showTween_;
  bool growing_ = false;      // showTween_ pops the pad in (else it shrinks it away)
  std::uint64_t setUps_ = 0;  // the icon of an earlier set-up of a pooled pad is dropped
  bool isPurchasingEnabled_ = false;
};
ZORREL_REFLECT(PurchaseAreaBehaviour, canvasRectTransform, amountText, titleText, fillImage,
               currencyImage, blockImage, borderImage, fillSpeed, poiObject, isBlocked)

}  // namespace zorrel::scene
