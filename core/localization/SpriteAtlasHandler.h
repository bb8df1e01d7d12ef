// Answers the renderer's requests for sprite atlases that are loaded on demand: each atlas is
// loaded by its name through the asset library and handed over once it has arrived.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Subscription.h"

namespace zorrel::core {

class IGameAssets;

class SpriteAtlasHandler : public engine::Component {
 public:
  IGameAssets* gameAssets = nullptr;  // from the scene's container when not set

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Subscription atlasRequested_;
};

}  // namespace zorrel::core
