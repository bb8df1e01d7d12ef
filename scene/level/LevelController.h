// The game scene's keeper of the level being played. It publishes itself while it lives, so that
// table rows and spawned objects can ask for the current level's soft currency.
#pragma once

#include <string>

#include "core/tween/TweenCase.h"

namespace zorrel::scene {

class LevelController {
 public:
  LevelController();
  virtual ~LevelController();
  LevelController(const LevelController&) = delete;
  LevelController& operator=(const LevelController&) = delete;

  // The controller of the running game scene, or null when none lives.
  static LevelController* GetInstance();

  // The soft currency id of the level that is loaded; empty while no level is loaded.
  virtual std::string GetLevelDefaultCurrencyId() const;

  // The game scene has started (again, after a level change); nothing to do here.
  virtual void OnGameLoaded();
  // Tears the level down and calls back once its scene is unloaded; with no level scene
  // loaded that is at once.
  virtual void UnloadLevel(core::TweenCallback onSceneUnloaded);
};

}  // namespace zorrel::scene
