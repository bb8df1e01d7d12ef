// The page that stays on screen while the player walks the level: the joystick that steers the
// player and the drop button that empties the player's hands. The rest of the HUD arrives with
// its own page.
#pragma once

#include "core/template/ui/UIController.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace zorrel::core {
class Joystick;
}

namespace zorrel::economy {

class UIGame : public core::UIPage {
 public:
  // Set in the scene.
  engine::Ref<core::Joystick> joystick;
  engine::Ref<engine::GameObject> dropButton;

  core::Joystick* Joystick() const { return joystick.Get(); }

  void Initialise() override {}
  void PlayShowAnimation() override {}
  void PlayHideAnimation() override {}

  // Shows or hides the drop button.
  virtual void SetDropButtonState(bool active);
  // The player drops everything it carries; the button hides.
  void DropButton();
};

}  // namespace zorrel::economy
