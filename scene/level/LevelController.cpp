#include "scene/level/LevelController.h"

#include <utility>

namespace zorrel::scene {

namespace {
LevelController* instance = nullptr;
}

LevelController::LevelController() {
  instance = this;
}

LevelController::~LevelController() {
  if (instance == this)
    instance = nullptr;
}

LevelController* LevelController::GetInstance() {
  return instance;
}

std::string LevelController::GetLevelDefaultCurrencyId() const {
  return {};
}

void LevelController::OnGameLoaded() {}

void LevelController::UnloadLevel(core::TweenCallback onSceneUnloaded) {
  if (onSceneUnloaded)
    std::move(onSceneUnloaded)();
}

}  // namespace zorrel::scene
