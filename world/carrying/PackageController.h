// A customer animal as a package: the pick-up count-down when a carrier stands at it, the
// holder it sits in (courier, waiting point, table), and its return to the zone's waiting list
// some time after a drop.
#pragma once

#include <vector>

#include "core/tween/TweenCase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/carrying/IObjectCarrying.h"
#include "world/hub/CustomerObjectBrain.h"

namespace zorrel::stations {
class WaitingIndicatorBehaviour;
}

namespace zorrel::world {

class PackageController : public BaseInitObjectController<CustomerObjectBrain>,
                          public IAbleToPick,
                          public IComponentListener {
 public:
  // Configured in the template.
  float PICK_UP_DELAY_AFTER_DROP = 2.0f;

  bool IsPicked() const { return isPicked_; }
  bool IsAbleToPick() const { return !isPicked_; }
  IObjectHolder* ObjectHolder() const { return objectHolder_; }
  void SetObjectHolder(IObjectHolder* holder) { objectHolder_ = holder; }

  void OnPicked(IObjectCarrying* carrying) override;
  void OnDropped() override;
  void RegisterEvent(IObjectObserver& observer) override;

  void OnStartPicking(IObjectCarrying* carrying);
  void OnCancelPicking();
  void OnLeaveObjectHolder();
  void OnPlacedOnGround();

 protected:
  void Initialize() override;
  void Uninitialize() override;

 private:
  void DisableIndicator();

  engine::Ref<stations::WaitingIndicatorBehaviour> activeWaitingIndicator_;
  IObjectHolder* objectHolder_ = nullptr;
  bool isPicked_ = false;
  core::TweenCasePtr delayCallTweenCase_;
  std::vector<Subscription> subscriptions_;
};
ZORREL_REFLECT(PackageController, PICK_UP_DELAY_AFTER_DROP)

}  // namespace zorrel::world
