/*
 * Shows an icon on a pooled canvas by fading its group in, and hands the object back to the pool
 * on Disable. fadeTweenCase_ holds the one running fade, and both methods kill it before they set
 * alpha.
 */
#include "stations/indicators/ItemIndicatorBehaviour.h"

#include "core/tween/TweenExtensions.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "world/carrying/ItemStorageCase.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool registered =
    (engine::ComponentRegistry::Global().Register<ItemIndicatorBehaviour>("ItemIndicatorBehaviour"),
     true);
constexpr float kFadeTime = 0.2f;
}  // namespace

void ItemIndicatorBehaviour::Initialise(render::SpritePtr icon) {
  icon_ = std::move(icon);
  if (ui::Image* image = iconImage.Get())
    image->sprite = icon_;
  core::TweenExtensions::KillActive(fadeTweenCase_);
  fadeTweenCase_ = nullptr;
  if (ui::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 0;
    // An object inactive in the hierarchy gets no fade and goes straight to full alpha, so it is
    // already visible once it becomes active.
    if (gameObject().activeInHierarchy())
      fadeTweenCase_ = core::TweenExtensions::DOFade(*group, 1, kFadeTime)->SetLifetime(Lifetime());
    else
      group->alpha = 1;
  }
}

void ItemIndicatorBehaviour::Disable() {
  core::TweenExtensions::KillActive(fadeTweenCase_);
  fadeTweenCase_ = nullptr;
  if (ui::CanvasGroup* group = canvasGroup.Get())
    group->alpha = 0;
  // Switched off is not enough: a copy the pool was never given back is never handed out again.
  world::ReturnToPool(gameObject());
}

}  // namespace zorrel::stations
