/*
 * Drives a slider from the actor's shield value. The bar starts hidden; a positive value arriving
 * while it is hidden sets the maximum and shows it, later values are tweened, and zero or less
 * schedules the hide. HideTween keeps the pending hide so that a new hide request or OnDisable can
 * cancel it.
 */
#include "world/visuals/UnitShieldController.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<UnitShieldController>(), true);

bool Shown(const ui::Slider* bar) {
  return bar != nullptr && bar->gameObject().activeSelf();
}
}  // namespace

void UnitShieldController::InitStatView(StatDataElement& /*element*/,
                                        StatContainer& /*container*/) {
  SetActiveShieldBar(false, 0);
}

void UnitShieldController::UpdateStatView(StatDataElement& element) {
  world::ObjectBrain* brain = ObjectBrain();
  if (brain == nullptr || !brain->IsAlive() || shieldBar == nullptr)
    return;
  const float value = element.Value();
  if (!Shown(shieldBar) && value > 0) {
    // The value that reveals the bar becomes its full mark: a shield of 50 shows as full, and a
    // later 20 drains the bar towards 20 of 50.
    shieldBar->SetMaxValue(value);
    shieldBar->SetValue(value);
    SetActiveShieldBar(true, 0);
    return;
  }
  if (value <= 0)
    SetActiveShieldBar(false, hideTime);
  tween::Kill(*shieldBar);
  tween::DOValue(*shieldBar, value, 0.1f).SetEase(tween::Ease::OutQuart);
}

void UnitShieldController::SetActiveShieldBar(bool show, float time) {
  if (shieldBar == nullptr)
    return;
  engine::GameObject& bar = shieldBar->gameObject();
  if (show) {
    if (!bar.activeSelf())
      bar.SetActive(true);
    return;
  }
  if (!bar.activeSelf())
    return;
  core::TweenExtensions::KillActive(HideTween);
  HideTween.reset();
  if (time == 0) {
    bar.SetActive(false);
    return;
  }
  // The delayed call looks the bar up again when it fires, because the object may be gone by then.
  engine::Ref<engine::GameObject> target(&bar);
  HideTween = core::Tween::DelayedCall(hideTime, [target] {
    if (engine::GameObject* alive = target.Get())
      alive->SetActive(false);
  });
}

void UnitShieldController::OnDisable() {
  core::TweenExtensions::KillActive(HideTween);
  HideTween.reset();
}

}  // namespace zorrel::world
