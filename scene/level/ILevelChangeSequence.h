// What a level gate needs of the game scene to change the level: the scene's services cleared
// and the level unloaded before the next one is activated, then the game shown again. The game
// controller gives it; the gate resolves it from the scene's container.
#pragma once

#include "core/tween/TweenCase.h"

namespace zorrel::scene {

class ILevelChangeSequence {
 public:
  virtual ~ILevelChangeSequence() = default;
  // `onSceneUnloaded` runs once the level scene is gone.
  virtual void Unload(core::TweenCallback onSceneUnloaded) = 0;
  // The game may be shown again.
  virtual void OnGameLoaded() = 0;
};

}  // namespace zorrel::scene
