#include "scene/points/PurchaseAreaBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "scene/points/BasePoiObject.h"
#include "world/player/PlayerController.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global()
         .Register<PurchaseAreaBehaviour>("PurchaseAreaBehaviour")
         .Field("poiObject", &PurchaseAreaBehaviour::poiObject)
         .Field("isBlocked", &PurchaseAreaBehaviour::isBlocked),
     true);

world::PlayerController* PlayerOf(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player"))
    return nullptr;
  return other.gameObject().GetComponent<world::PlayerController>();
}
}  // namespace

void PurchaseAreaBehaviour::OnTriggerEnter(engine::Collider& other) {
  world::PlayerController* player = PlayerOf(other);
  if (player == nullptr || poiObject == nullptr)
    return;
  poiObject->OnPlayerEntered();
  if (isBlocked)
    return;
  player->SetPurchaseObject(poiObject);
  isPurchasingEnabled_ = true;
}

void PurchaseAreaBehaviour::OnTriggerExit(engine::Collider& other) {
  world::PlayerController* player = PlayerOf(other);
  if (player == nullptr || poiObject == nullptr || isBlocked || !isPurchasingEnabled_)
    return;
  player->ResetPurchaseObject(poiObject);
  poiObject->OnPlayerExited();
  isPurchasingEnabled_ = false;
}

}  // namespace zorrel::scene
