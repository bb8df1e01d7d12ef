// The game scene's holder of shared templates and pools: the purchase pads of zones, table groups
// and other points, the ad buttons and pad ad triggers, the storage holders carried stacks hang
// in, the count-down bars shown over things being picked up, the player's template and the
// level's navigation surface. One per run at a time: a second holder alive beside the first
// destroys itself; once the first is gone, the next game scene's holder takes over. It is reached
// as Current() and through the static creators, which answer none once the holder is gone.
#pragma once

#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::core {
class Pool;
}
namespace zorrel::stations {
class WaitingIndicatorBehaviour;
}
namespace zorrel::navigation {
class NavMeshSurface;
}

namespace zorrel::scene {

class PurchaseAreaBehaviour;
class PurchaseAreaAdTrigger;
class TableZoneAdButtonBehaviour;

class AssetViewHolder : public engine::Component {
 public:
  // Configured: the level's navigation surface and the templates of the pooled views.
  navigation::NavMeshSurface* navMeshSurface = nullptr;
  engine::GameObject* purchaseZoneObject = nullptr;
  engine::GameObject* tablePurchaseZoneObject = nullptr;
  engine::GameObject* tableAreaPurchaseZoneObject = nullptr;
  engine::GameObject* tableAreaAdButtonObject = nullptr;
  engine::GameObject* purchaseAreaAdTriggerObject = nullptr;
  engine::GameObject* waitingIndicatorObject = nullptr;
  // The template of the storage holders; without one the holder makes its own empty
  // "Storage Holder", tagged "Storage".
  engine::GameObject* storageHolder = nullptr;
  // Configured: the player's template.
  engine::GameObject* playerPrefab = nullptr;

  AssetViewHolder();
  ~AssetViewHolder() override;

  // The holder of the current run, or nullptr.
  static AssetViewHolder* Current();

  // Makes the pools of the table-area pads, the ad buttons, the ad triggers and the waiting
  // indicators whose templates are set (the rest are made, or refused, on first need).
  virtual void Initialise();
  // Takes every shared view back into its pool.
  virtual void Unload();

  // An activated zone pad, or none (no holder, or no template).
  static PurchaseAreaBehaviour* CreatePurchaseZone();
  // An activated pad of another point, or none.
  static PurchaseAreaBehaviour* CreateTablePurchaseZone();
  // An activated pad of a table group, or none.
  static PurchaseAreaBehaviour* CreateTableAreaPurchaseZone();
  // An activated table-zone ad button, or none.
  static TableZoneAdButtonBehaviour* CreateTableZoneAdButton();
  // An activated pad ad trigger, or none.
  static PurchaseAreaAdTrigger* CreatePurchaseAreaAdTrigger();
  // A count-down bar from its pool, placed at the point and activated, or none.
  static stations::WaitingIndicatorBehaviour* CreateWaitingIndicator(glm::vec3 position);

  // The pool of empty holders carried stacks hang in; grows on demand.
  core::Pool& StorageHolderPool();

  void Awake() override;
  void OnDestroy() override;

 private:
  // The pool over `prefab`, made on first need and named after it; none (logged) without one.
  core::Pool* PoolOf(std::unique_ptr<core::Pool>& pool, engine::GameObject* prefab, int startSize,
                     std::string_view what);
  // An activated copy from the current holder's pool of `prefab`, as its `T`; none without a
  // holder, a template or a copy.
  template <class T>
  static T* TakeFromCurrent(std::unique_ptr<core::Pool> AssetViewHolder::*pool,
                            engine::GameObject* AssetViewHolder::*prefab, std::string_view what);

  std::unique_ptr<core::Pool> purchaseZonePool_;
  std::unique_ptr<core::Pool> tablePurchaseZonePool_;
  std::unique_ptr<core::Pool> tableAreaPurchaseZonePool_;
  std::unique_ptr<core::Pool> tableAreaAdButtonPool_;
  std::unique_ptr<core::Pool> purchaseAreaAdTriggerPool_;
  std::unique_ptr<core::Pool> waitingIndicatorPool_;
  std::unique_ptr<core::Pool> storageHolderPool_;
  engine::Ref<engine::GameObject> ownStorageHolder_;
};
ZORREL_REFLECT(AssetViewHolder, navMeshSurface, purchaseZoneObject, tablePurchaseZoneObject,
               tableAreaPurchaseZoneObject, tableAreaAdButtonObject, purchaseAreaAdTriggerObject,
               waitingIndicatorObject, storageHolder, playerPrefab)

}  // namespace zorrel::scene
