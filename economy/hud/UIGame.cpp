/*
 * Runs the in-game page: readies the joystick, drops what the player carries, and hands points to
 * the zone ad button. Both fades go through one routine that keeps its tween in a shared field, so
 * a new fade stops the one before it. A missing scene reference skips its step, but a missing fade
 * image still runs the callback, so a caller waiting on it can go on.
 */
#include "economy/hud/UIGame.h"

#include <utility>

#include "core/template/audio/AudioController.h"
#include "core/template/input/Joystick.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scene/tables/TableZoneAdButtonBehaviour.h"
#include "world/player/PlayerController.h"

namespace zorrel::economy {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<UIGame>(), true);
}  // namespace

void UIGame::Initialise() {
  core::Joystick* stick = Joystick();
  ui::Canvas* pageCanvas = Canvas();
  if (stick != nullptr && pageCanvas != nullptr)
    stick->Initialise(*pageCanvas);
}

void UIGame::PlayShowAnimation() {
  // Nothing is animated here, so the end of the animation and the opened page are reported in the
  // same call, in that order.
  core::UIController::OnPageOpenedAnimation(*this);
  core::UIController::OnPageOpened(*this);
}

void UIGame::PlayHideAnimation() {
  core::UIController::OnPageClosed(*this);
}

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

void UIGame::ShowFadePanel(core::SimpleCallback callback) {
  // A finished hide leaves the panel inactive, so it is made transparent and switched on before
  // fading in.
  if (ui::Image* image = globalFadeImage.Get()) {
    image->color = render::colors::clear;
    image->gameObject().SetActive(true);
  }
  FadePanel(1.0f, false, std::move(callback));
}

void UIGame::HideFadePanel(core::SimpleCallback callback) {
  FadePanel(0.0f, true, std::move(callback));
}

void UIGame::FadePanel(float alpha, bool switchOff, core::SimpleCallback callback) {
  ui::Image* image = globalFadeImage.Get();
  if (image == nullptr) {
    if (callback)
      callback();
    return;
  }
  // Two tweens on one image would both write its alpha.
  if (fade_)
    fade_->Kill();
  fade_ = core::TweenExtensions::DOFade(*image, alpha, kFadeTime);
  engine::Ref<engine::GameObject> panel = &image->gameObject();
  fade_->OnComplete([panel, switchOff, callback = std::move(callback)] {
    engine::GameObject* object = panel.Get();
    // Only the fade to 0 switches the panel off; after a fade to 1 it stays on to keep the screen
    // covered.
    if (switchOff && object != nullptr)
      object->SetActive(false);
    if (callback)
      callback();
  });
}

void UIGame::ActivateZoneAdButton(scene::BasePoiObject& point) {
  if (scene::TableZoneAdButtonBehaviour* button = tableZoneAdButtonBehaviour.Get())
    button->Initialise(point);
}

void UIGame::DisableZoneAdButton() {
  if (scene::TableZoneAdButtonBehaviour* button = tableZoneAdButtonBehaviour.Get())
    button->Hide();
}

}  // namespace zorrel::economy
