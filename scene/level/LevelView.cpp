#include "scene/level/LevelView.h"

#include "platform/engine/Transform.h"
#include "scene/level/LevelController.h"

namespace zorrel::scene {

glm::vec3 LevelView::GetSpawnPoint() const {
  return spawnPoint != nullptr ? spawnPoint->position() : glm::vec3(0);
}

void LevelView::Start() {
  if (LevelController* levelController = LevelController::GetInstance())
    levelController->OnLevelViewCreated(*this);
}

}  // namespace zorrel::scene
