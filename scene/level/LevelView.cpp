#include "scene/level/LevelView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scene/level/LevelChangeZoneBehaviour.h"
#include "scene/level/LevelController.h"
#include "scene/zones/Zone.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global()
         .Register<LevelView>("LevelView")
         .Field("spawnPoint", &LevelView::spawnPoint)
         .Field("levelChangeZoneBehaviour", &LevelView::levelChangeZoneBehaviour)
         .Field("zones", &LevelView::zones),
     true);
}  // namespace

glm::vec3 LevelView::GetSpawnPoint() const {
  return spawnPoint != nullptr ? spawnPoint->position() : glm::vec3(0);
}

void LevelView::Unload() {
  for (world::ObjectBrain* brain : engine::FindObjectsOfType<world::ObjectBrain>())
    brain->UnInitialise();
}

void LevelView::Start() {
  if (LevelController* levelController = LevelController::GetInstance())
    levelController->OnLevelViewCreated(*this);
}

}  // namespace zorrel::scene
