// The page that stays on screen while the player walks the level: the joystick that steers the
// player, the drop button that empties the player's hands, and the full-screen black panel that
// covers scene changes. The page controller builds it after start-up and the game controller
// shows it first; others reach it by type through the page controller.
#pragma once

#include "core/template/CoreExtensions.h"
#include "core/template/input/Joystick.h"
#include "core/template/ui/UIController.h"
#include "core/tween/TweenCase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace zorrel::scene {
class BasePoiObject;
class TableZoneAdButtonBehaviour;
}  // namespace zorrel::scene

namespace zorrel::economy {

class UIGame : public core::UIPage {
 public:
  static constexpr float kFadeTime = 0.4f;

  // Set in the scene.
  engine::Ref<core::Joystick> joystick;
  engine::Ref<engine::GameObject> dropButton;
  engine::Ref<ui::Image> globalFadeImage;
  engine::Ref<scene::TableZoneAdButtonBehaviour> tableZoneAdButtonBehaviour;

  core::Joystick* Joystick() const { return joystick.Get(); }

  // Readies the joystick on the page's canvas.
  void Initialise() override;
  void PlayShowAnimation() override;
  void PlayHideAnimation() override;

  // Shows or hides the drop button.
  virtual void SetDropButtonState(bool active);
  // The player drops everything it carries; the button hides.
  void DropButton();

  // Fades the black panel in from transparent, then calls back.
  void ShowFadePanel(core::SimpleCallback callback);
  // Fades the black panel out, switches it off and calls back (when there is a callback).
  void HideFadePanel(core::SimpleCallback callback = {});

  // Binds the zone ad button to a point and shows it; hides it again.
  void ActivateZoneAdButton(scene::BasePoiObject& point);
  void DisableZoneAdButton();

 private:
  void FadePanel(float alpha, bool switchOff, core::SimpleCallback callback);

  core::TweenCasePtr fade_;
};
ZORREL_REFLECT(UIGame, joystick, dropButton, globalFadeImage, tableZoneAdButtonBehaviour)

}  // namespace zorrel::economy
