// The animation side of an actor as its tools see it: the animator, the hand poses, a layer
// weight and a trigger.
#pragma once

#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::animation {
class Animator;
}

namespace zorrel::world {

enum class AnimationState {
  None = 0,
  Attack = 1,
  HoldItem = 2,
  Checkout = 3,
  Idle = 4,
  AttackAxe = 5,
  AttackRifle = 6,
};
ZORREL_REFLECT_ENUM(AnimationState, None, Attack, HoldItem, Checkout, Idle, AttackAxe, AttackRifle)

class IObjectAnimationController : public IObjectController {
 public:
  virtual animation::Animator* Animator() const = 0;
  virtual void PlayAnimation(AnimationState state) = 0;
  // Both go to Animator() unless a kind routes them elsewhere; nothing without an animator.
  virtual void SetLayerWeight(int layerIndex, float weight);
  virtual void SetTrigger(int triggerHashId);
};

}  // namespace zorrel::world
