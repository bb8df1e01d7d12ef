/*
 * Passes level-wide events to whatever acts on them: loading to the tutorial, unloading to the
 * object brains, quitting to the welcome-back controller. Start does the wiring, so the quit hook
 * has a controller to call once Start has run with a container able to resolve one. An absent link
 * just skips its step.
 */
#include "scene/level/LevelView.h"

#include "core/reflection/ContainerUtils.h"
#include "economy/welcomeback/WelcomeBackController.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "progression/tutorial/BaseLevelTutorialBehaviour.h"
#include "scene/level/LevelChangeZoneBehaviour.h"
#include "scene/level/LevelController.h"
#include "scene/zones/Zone.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<LevelView>(), true);
}  // namespace

glm::vec3 LevelView::GetSpawnPoint() const {
  return spawnPoint != nullptr ? spawnPoint->position() : glm::vec3(0);
}

void LevelView::Unload() {
  for (world::ObjectBrain* brain : engine::FindObjectsOfType<world::ObjectBrain>())
    brain->UnInitialise();
}

void LevelView::OnGameLoaded() {
  if (levelTutorialBehaviour != nullptr)
    levelTutorialBehaviour->OnGameLoaded();
}

// The controller pointer is looked up before the view is handed over, so OnLevelViewCreated
// receives a view that is already wired.
void LevelView::Start() {
  if (di::Container* container = core::ContainerUtils::TryGetCurrentContainer())
    welcomeBackController_ = container->TryResolve<economy::WelcomeBackController>();
  if (LevelController* levelController = LevelController::GetInstance())
    levelController->OnLevelViewCreated(*this);
}

void LevelView::OnApplicationQuit() {
  if (welcomeBackController_ != nullptr)
    welcomeBackController_->OnApplicationExit();
}

}  // namespace zorrel::scene
