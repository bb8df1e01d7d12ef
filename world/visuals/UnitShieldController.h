// The shield bar over an actor: it appears full when the actor gains a shield, drains as the
// shield is used up and hides a moment after it is gone.
#pragma once

#include "core/tween/TweenCase.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::ui {
class Slider;
}

namespace zorrel::world {

class UnitShieldController : public BaseInitObjectController<ObjectBrain>,
                             public IStatChangeExecutor {
 public:
  // Configured in the template.
  ui::Slider* shieldBar = nullptr;
  float hideTime = 1;

  core::TweenCasePtr HideTween;

  StatType StatName() const override { return StatType::Shield; }
  void InitStatView(StatDataElement& element, StatContainer& container) override;
  void UpdateStatView(StatDataElement& element) override;
  // Shows at once; hides at once when `time` is 0, else `hideTime` later.
  void SetActiveShieldBar(bool show, float time);

  void OnDisable() override;
};
ZORREL_REFLECT(UnitShieldController, shieldBar, hideTime)

}  // namespace zorrel::world
