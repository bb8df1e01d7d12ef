/*
 * Shows an ad button for a point while the player is inside its trigger and hides it on leaving.
 * Initialise supplies the point and the game page, and PageFor filters both trigger events.
 */
#include "scene/points/PurchaseAreaAdTrigger.h"

#include "core/template/ui/UIController.h"
#include "economy/hud/UIGame.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Canvas.h"
#include "scene/points/BasePoiObject.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<PurchaseAreaAdTrigger>("PurchaseAreaAdTrigger"),
     true);
}  // namespace

BasePoiObject* PurchaseAreaAdTrigger::PoiObject() const {
  return poiObject_.Get();
}

void PurchaseAreaAdTrigger::Initialise(BasePoiObject& point) {
  poiObject_ = &point;
  // The page is looked up once, so Initialise should run after the page exists.
  gameUI_ = core::UIController::GetPage<economy::UIGame>();
  isActive_ = true;
}

// Null covers an inactive trigger, a collider not tagged Player and a missing page, leaving the
// handlers one check.
economy::UIGame* PurchaseAreaAdTrigger::PageFor(engine::Collider& other) const {
  if (!isActive_ || !other.gameObject().CompareTag("Player"))
    return nullptr;
  return gameUI_.Get();
}

void PurchaseAreaAdTrigger::OnTriggerEnter(engine::Collider& other) {
  economy::UIGame* page = PageFor(other);
  BasePoiObject* point = poiObject_.Get();
  if (page != nullptr && point != nullptr)
    page->ActivateZoneAdButton(*point);
}

void PurchaseAreaAdTrigger::OnTriggerExit(engine::Collider& other) {
  // Does not ask for the point, so the button goes away even if the point is already gone.
  if (economy::UIGame* page = PageFor(other))
    page->DisableZoneAdButton();
}

}  // namespace zorrel::scene
