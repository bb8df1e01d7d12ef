// The game scene's holder of shared templates and pools: the purchase pads of zones and other
// points, the storage holders carried stacks hang in, the count-down bars shown over things being
// picked up, the player's template and the level's navigation surface. One per game scene, reached
// as Current() and through the static creators, which answer none once the holder is gone.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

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

class AssetViewHolder : public engine::Component {
 public:
  // Configured: the templates of the pooled views.
  engine::GameObject* storageHolder = nullptr;
  engine::GameObject* waitingIndicator = nullptr;
  engine::GameObject* purchaseZoneObject = nullptr;
  engine::GameObject* tablePurchaseZoneObject = nullptr;
  // Configured: the level's navigation surface and the player's template.
  navigation::NavMeshSurface* navMeshSurface = nullptr;
  engine::GameObject* playerPrefab = nullptr;

  AssetViewHolder();
  ~AssetViewHolder() override;

  // The holder of the current run, or nullptr.
  static AssetViewHolder* Current();

  // Makes the pools of the shared views.
  virtual void Initialise();
  // Takes every shared view back into its pool.
  virtual void Unload();

  // An activated zone pad, or none (no holder, or no template).
  static PurchaseAreaBehaviour* CreatePurchaseZone();
  // An activated pad of another point, or none.
  static PurchaseAreaBehaviour* CreateTablePurchaseZone();

  core::Pool& StorageHolderPool();
  // A count-down bar from its pool, placed at the point and activated.
  stations::WaitingIndicatorBehaviour* CreateWaitingIndicator(glm::vec3 position);

  void Awake() override;
  void OnDestroy() override;

 private:
  PurchaseAreaBehaviour* TakePad(std::unique_ptr<core::Pool>& pool, engine::GameObject* pad,
                                 const char* name);

  std::unique_ptr<core::Pool> purchaseZonePool_;
  std::unique_ptr<core::Pool> tablePurchaseZonePool_;
  std::unique_ptr<core::Pool> storageHolderPool_;
  std::unique_ptr<core::Pool> waitingIndicatorPool_;
};

}  // namespace zorrel::scene
