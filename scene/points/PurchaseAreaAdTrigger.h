// The ring around a pad whose point may be bought for a rewarded video: while the player stands
// in it, the HUD's zone ad button offers the point. A blocked pad switches its ring off.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::economy {
class UIGame;
}

namespace zorrel::scene {

class BasePoiObject;

class PurchaseAreaAdTrigger : public engine::Component {
 public:
  bool IsActive() const { return isActive_; }
  BasePoiObject* PoiObject() const;

  // Keeps the point, finds the HUD page and becomes active.
  void Initialise(BasePoiObject& point);
  void SetState(bool state) { isActive_ = state; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // The HUD page when the player stands in an active ring, else none.
  economy::UIGame* PageFor(engine::Collider& other) const;

  engine::Ref<BasePoiObject> poiObject_;
  engine::Ref<economy::UIGame> gameUI_;
  bool isActive_ = false;
};

}  // namespace zorrel::scene
