// A point's purchase pad: the player standing on it pays into the point.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {

class BasePoiObject;

class PurchaseAreaBehaviour : public engine::Component {
 public:
  // Configured in the template.
  BasePoiObject* poiObject = nullptr;
  bool isBlocked = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool isPurchasingEnabled_ = false;
};

}  // namespace zorrel::scene
