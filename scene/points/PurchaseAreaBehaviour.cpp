/*
 * Runs a purchase pad through its pooled life. Initialise binds it to a point, takes an ad trigger
 * when allowed, sets the block state and starts loading the currency icon; the amount and fill are
 * then drawn from the point's price and placed money. The show and hide methods share showTween_
 * and kill the running tween first, except that Enable lets a growing pad finish. The collider
 * handlers hand the point to the player and take it back, with isPurchasingEnabled_ remembering
 * the hand-over between them.
 */
#include "scene/points/PurchaseAreaBehaviour.h"

#include "core/reflection/ContainerUtils.h"
#include "economy/assets/AssetService.h"
#include "economy/hud/CurrenciesHelper.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scene/points/BasePoiObject.h"
#include "scene/points/PurchaseAreaAdTrigger.h"
#include "scene/views/AssetViewHolder.h"
#include "world/player/PlayerController.h"

namespace zorrel::scene {

namespace {
// The comma expression registers the component during static initialisation; the constant exists
// only to make that happen.
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<PurchaseAreaBehaviour>(), true);

world::PlayerController* PlayerOf(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player"))
    return nullptr;
  return other.gameObject().GetComponent<world::PlayerController>();
}

void Show(engine::Component* part, bool shown) {
  if (part != nullptr)
    part->gameObject().SetActive(shown);
}
}  // namespace

BasePoiObject* PurchaseAreaBehaviour::Target() const {
  return poiObject.Get();
}

void PurchaseAreaBehaviour::Initialise(BasePoiObject& target, bool blockState, bool adAllowed) {
  poiObject = &target;
  isAdAllowed = adAllowed;
  // A pad taken again from its pool lets go of the trigger of its earlier point.
  ReleaseAdTrigger();
  if (adAllowed) {
    if (PurchaseAreaAdTrigger* trigger = AssetViewHolder::CreatePurchaseAreaAdTrigger()) {
      purchaseAreaAdTrigger = trigger;
      // The position is read once, here, so the pad must already stand in its place when it is
      // initialised.
      trigger->transform().SetPosition(transform().position());
      trigger->gameObject().SetActive(true);
      trigger->Initialise(target);
    }
  }
  requiredCurrencyType = target.PriceCurrencyType();
  // Has to follow the trigger's Initialise, which makes the ring active: in the other order a
  // blocked pad would keep a live ring.
  SetBlockState(blockState);
  // Without its row the point has no price: no currency to show and nothing to pay.
  if (!target.HasPriceRow()) {
    ++setUps_;  // an icon still loading for the pad's earlier point stays away
    if (currencyImage != nullptr)
      currencyImage->sprite = nullptr;
    ShowAmountLeft();
    return;
  }
  if (assetService == nullptr) {
    if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer())
      assetService = container->TryResolve<economy::AssetService>();
  }
  if (assetService == nullptr) {
    ShowAmountLeft();
    return;
  }
  // The lambda captures nothing and takes its values as parameters, because parameters are kept in
  // the coroutine's frame while captures would die with the temporary lambda at the first
  // suspension.
  [](engine::Ref<PurchaseAreaBehaviour> self, economy::AssetService* service, std::string currency,
     std::uint64_t setUp) -> async::Task<> {
    render::SpritePtr icon = co_await service->GetCurrencyIcon(currency);
    PurchaseAreaBehaviour* pad = self.Get();
    // The pad may have died or been set up again during the load. If set-up 4 is still waiting
    // when set-up 5 begins, its icon arrives to find 5 and is dropped.
    if (pad == nullptr || pad->setUps_ != setUp)
      co_return;
    if (pad->currencyImage != nullptr)
      pad->currencyImage->sprite = std::move(icon);
    pad->ShowAmountLeft();
  }(this, assetService, requiredCurrencyType, ++setUps_)
                                 .Forget();
}

void PurchaseAreaBehaviour::ShowAmountLeft() {
  if (BasePoiObject* target = Target())
    SetAmount(target->PriceAmount() - target->PlacedCurrencyAmount());
}

void PurchaseAreaBehaviour::Enable() {
  gameObject().SetActive(true);
  // A pad popping in (made for an Unlocked point) keeps growing: its tween ends at scale 1.
  if (growing_ && showTween_.IsActive())
    return;
  // A shrink still running would carry on to scale 0 and then switch the pad off again.
  showTween_.Kill();
  transform().SetLocalScale(glm::vec3(1));
}

void PurchaseAreaBehaviour::EnableWithAnimation() {
  showTween_.Kill();
  gameObject().SetActive(true);
  transform().SetLocalScale(glm::vec3(0));
  showTween_ = tween::DOScale(transform(), 1.0f, 0.38f).SetEase(tween::Ease::OutSine);
  // Stays true after the tween has ended, which is why Enable also asks whether the tween is
  // active.
  growing_ = true;
  if (borderImage != nullptr) {
    borderImage->type = ui::ImageType::Filled;
    borderImage->SetFillAmount(0);
    tween::DOFillAmount(*borderImage, 1, 0.5f);
  }
}

// Deactivating leads to OnDisable, which gives the ad trigger up. Only Initialise takes a new one,
// so a later Enable alone shows the pad without its ring.
void PurchaseAreaBehaviour::Disable() {
  showTween_.Kill();
  gameObject().SetActive(false);
}

void PurchaseAreaBehaviour::DisableWithAnimation() {
  showTween_.Kill();
  growing_ = false;
  // The callback holds a Ref to the object instead of this, since the pad may be destroyed during
  // the half second of shrinking.
  engine::Ref<engine::GameObject> pad = &gameObject();
  // Circular easing out, as near as the general library's curves come: fast start, soft end.
  showTween_ =
      tween::DOScale(transform(), 0.0f, 0.5f).SetEase(tween::Ease::OutQuart).OnComplete([pad] {
        if (engine::GameObject* shown = pad.Get())
          shown->SetActive(false);
      });
}

void PurchaseAreaBehaviour::TransformInitialise(glm::vec3 position, glm::quat rotation,
                                                glm::vec2 size, float canvasSize,
                                                float borderMultiplier) {
  transform().SetPositionAndRotation(position, rotation);
  if (canvasRectTransform != nullptr) {
    // A size with no positive side keeps the template's own: (0, 0) changes nothing, while (2, 0)
    // is applied as it is.
    if (size.x > 0 || size.y > 0)
      canvasRectTransform->SetSizeDelta(size);
    canvasRectTransform->transform().SetLocalScale(glm::vec3(canvasSize));
  }
  if (borderImage != nullptr)
    borderImage->pixelsPerUnitMultiplier = borderMultiplier;
}

// The text comes from the argument but the fill from the point's own numbers: with a price of 100
// and 30 placed, ShowAmountLeft passes 70 and the image fills to 0.3. Without a point only the
// text changes.
void PurchaseAreaBehaviour::SetAmount(int remaining) {
  BasePoiObject* target = Target();
  if (target != nullptr && !target->HasPriceRow()) {
    if (amountText != nullptr)
      amountText->SetText("");
    SetFillImage(0);
    return;
  }
  if (amountText != nullptr)
    amountText->SetText(economy::CurrenciesHelper::Format(remaining));
  if (target == nullptr)
    return;
  const int price = target->PriceAmount();
  // A free point shows full: its price can be 0 in a table, and 0 / 0 fills nothing sensible.
  SetFillImage(price <= 0 ? 1.0f
                          : static_cast<float>(target->PlacedCurrencyAmount()) /
                                static_cast<float>(price));
}

void PurchaseAreaBehaviour::SetFillImage(float fraction) {
  if (fillImage == nullptr)
    return;
  // Two tweens on one image would pull it towards different fractions. fillSpeed is passed as the
  // tween's duration, so a larger value fills more slowly.
  purchaseTween_.Kill();
  purchaseTween_ = tween::DOFillAmount(*fillImage, fraction, fillSpeed);
}

void PurchaseAreaBehaviour::SetBlockState(bool blocked) {
  isBlocked = blocked;
  Show(amountText, !blocked);
  Show(titleText, !blocked);
  Show(currencyImage, !blocked);
  Show(blockImage, blocked);
  if (PurchaseAreaAdTrigger* trigger = purchaseAreaAdTrigger.Get())
    trigger->SetState(!blocked);
}

// Can be called repeatedly: once the reference is cleared, a further call finds no trigger and
// does nothing.
void PurchaseAreaBehaviour::ReleaseAdTrigger() {
  if (PurchaseAreaAdTrigger* trigger = purchaseAreaAdTrigger.Get())
    trigger->gameObject().SetActive(false);
  purchaseAreaAdTrigger = nullptr;
}

void PurchaseAreaBehaviour::OnDisable() {
  purchaseTween_.Kill();
  // The trigger goes with its pad, back to its pool: another pad may take it from there.
  ReleaseAdTrigger();
}

void PurchaseAreaBehaviour::OnTriggerEnter(engine::Collider& other) {
  world::PlayerController* player = PlayerOf(other);
  BasePoiObject* target = Target();
  if (player == nullptr || target == nullptr)
    return;
  target->OnPlayerEntered();
  // The point has been told of the player by now even if the pad is blocked; only the paying is
  // withheld.
  if (isBlocked || !target->HasPriceRow())
    return;
  player->SetPurchaseObject(target);
  isPurchasingEnabled_ = true;
}

void PurchaseAreaBehaviour::OnTriggerExit(engine::Collider& other) {
  if (isBlocked || !isPurchasingEnabled_)
    return;
  world::PlayerController* player = PlayerOf(other);
  BasePoiObject* target = Target();
  // Another collider leaving ends here with the flag still set, so the player standing on the pad
  // goes on paying.
  if (player == nullptr || target == nullptr)
    return;
  player->ResetPurchaseObject(target);
  target->OnPlayerExited();
  isPurchasingEnabled_ = false;
}

}  // namespace zorrel::scene
