#include "economy/hud/UIGame.h"
#include "core/template/input/Joystick.h"

#include "core/template/audio/AudioController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "world/player/PlayerController.h"

namespace zorrel::economy {

namespace {
[[maybe_unused]] const bool kRegistered = (engine::ComponentRegistry::Global()
                                               .Register<UIGame>("UIGame")
                                               .Field("joystick", &UIGame::joystick)
                                               .Field("dropButton", &UIGame::dropButton),
                                           true);
}  // namespace

void UIGame::SetDropButtonState(bool active) {
  if (engine::GameObject* button = dropButton.Get())
    button->SetActive(active);
}

void UIGame::DropButton() {
  if (core::AudioController::IsVibrationEnabled())
    core::Vibration::Vibrate(core::AudioController::Vibrations().shortVibration);
  core::AudioController::PlaySound(core::AudioController::Sounds().buttonSound);
  world::PlayerController::DropItemsAndAnimals();
  SetDropButtonState(false);
}

}  // namespace zorrel::economy
