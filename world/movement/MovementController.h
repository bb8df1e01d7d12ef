// Walks an actor on the navigation surface when its own signals say so: move (walking or
// running) with a call back on arrival, stop, turn towards a point, freeze and thaw. Every
// walking actor but the player has one.
#pragma once

#include <functional>
#include <vector>

#include "core/tween/TweenCase.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::animation {
class Animator;
}
namespace zorrel::navigation {
class NavMeshAgent;
}

namespace zorrel::world {

class MovementController : public BaseInitObjectController<ObjectBrain>, public IComponentListener {
 public:
  // Configured in the template.
  float BUFF_MOVEMENT_SPEED_RUN = 1.5f;
  animation::Animator* objectAnimator = nullptr;
  bool updateRunAnimSpeedContinuously = false;
  bool useMovementSpeedMultiplier = false;

  static int RUN_HASH();
  static int MOVEMENT_SPEED_HASH();
  static int MOVEMENT_MULTIPLIER_HASH();

  bool IsMoving() const { return isMoving_; }
  bool IsMovementAllowed() const { return isMovementAllowed_; }
  navigation::NavMeshAgent* NavMeshAgent() const { return navMeshAgent_; }

  void RegisterEvent(IObjectObserver& observer) override;

  void SetNavMeshAgentActive(bool active);
  void OnNavMeshUpdated() { SetNavMeshAgentActive(true); }
  void StopMovement();
  void AllowMovement();
  void BlockMovement();
  void SetSpeed(float value);
  void SetAcceleration(float value);
  void SetAngularSpeed(float value);
  void SetBlendTreeMultiplier(float value);

  void OnMoveToTarget(const MoveToTargetPositionSignal& signal);
  void OnRotateToTarget(const RotateToTargetSignal& signal);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 protected:
  // A new life: standing, allowed to move, no arrival call back and no turn left over.
  void Initialize() override;

 private:
  void StartMovement();

  bool isMoving_ = false;
  bool isMovementAllowed_ = true;
  navigation::NavMeshAgent* navMeshAgent_ = nullptr;
  std::function<void()> moveToTargetPositionCallback_;
  unsigned callbackGeneration_ = 0;  // counts every change of the call back
  float blendTreeMultiplier_ = 1;
  float nurseMovementSpeed_ = 0;
  core::TweenCasePtr rotationTweenCase_;
  std::vector<Subscription> subscriptions_;
};
ZORREL_REFLECT(MovementController, BUFF_MOVEMENT_SPEED_RUN, objectAnimator,
               updateRunAnimSpeedContinuously, useMovementSpeedMultiplier)

// The hunters' variant: the scene's container fills its injected fields at each life.
class HunterMovementController final : public MovementController {};
ZORREL_REFLECT_CLASS(HunterMovementController, (reflect::Base<MovementController>))

}  // namespace zorrel::world
