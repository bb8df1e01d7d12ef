#include "scene/level/LevelController.h"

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

}  // namespace zorrel::scene
