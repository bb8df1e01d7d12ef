// The root of a level scene: the player's spawn point, the zones in the order of the level's
// saved zones, the doors to other levels and the level's tutorial. It hands itself to the level
// controller when it starts, and tells the welcome-back reward when the application quits.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::engine {
class Transform;
}
namespace zorrel::progression {
class BaseLevelTutorialBehaviour;
}
namespace zorrel::economy {
class WelcomeBackController;
}

namespace zorrel::scene {

class Zone;
class LevelChangeZoneBehaviour;

class LevelView : public engine::Component {
 public:
  // Configured in the level scene.
  engine::Transform* spawnPoint = nullptr;
  progression::BaseLevelTutorialBehaviour* levelTutorialBehaviour = nullptr;
  std::vector<LevelChangeZoneBehaviour*> levelChangeZoneBehaviour;
  std::vector<Zone*> zones;

  const std::vector<Zone*>& Zones() const { return zones; }
  const std::vector<LevelChangeZoneBehaviour*>& LevelChangeZoneBehaviours() const {
    return levelChangeZoneBehaviour;
  }
  progression::BaseLevelTutorialBehaviour* LevelTutorialBehaviour() const {
    return levelTutorialBehaviour;
  }

  // The spawn point's world position (the origin without one).
  glm::vec3 GetSpawnPoint() const;
  // Called by the level controller as the level unloads: every active actor ends its life.
  virtual void Unload();
  // The game has loaded: the level's tutorial hears of it.
  void OnGameLoaded();

  void Start() override;
  void OnApplicationQuit() override;

 private:
  economy::WelcomeBackController* welcomeBackController_ = nullptr;
};
ZORREL_REFLECT(LevelView, spawnPoint, levelTutorialBehaviour, levelChangeZoneBehaviour, zones)

}  // namespace zorrel::scene
