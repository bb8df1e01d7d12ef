// The game scene's keeper of the level being played. It publishes itself while it lives, so that
// table rows and spawned objects can ask for the current level's soft currency.
#pragma once

#include <string>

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
};

}  // namespace zorrel::scene
