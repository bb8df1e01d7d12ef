// The scene's holder of shared view pools: the storage holders carried stacks hang in and the
// count-down bars shown over things being picked up. One per game scene, reached as Current().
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

class AssetViewHolder : public engine::Component {
 public:
  // Configured: the templates of the pooled views.
  engine::GameObject* storageHolder = nullptr;
  engine::GameObject* waitingIndicator = nullptr;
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

  core::Pool& StorageHolderPool();
  // A count-down bar from its pool, placed at the point and activated.
  stations::WaitingIndicatorBehaviour* CreateWaitingIndicator(glm::vec3 position);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<core::Pool> storageHolderPool_;
  std::unique_ptr<core::Pool> waitingIndicatorPool_;
};

}  // namespace zorrel::scene
