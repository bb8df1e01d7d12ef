/*
 * Forwards layer weights and triggers to the animator, asking for it at each call so that a
 * swapped model's animator is picked up.
 */
#include "world/player/IObjectAnimationController.h"

#include "platform/animation/Animator.h"

namespace zorrel::world {

void IObjectAnimationController::SetLayerWeight(int layerIndex, float weight) {
  if (animation::Animator* animator = Animator())
    animator->SetLayerWeight(layerIndex, weight);
}

void IObjectAnimationController::SetTrigger(int triggerHashId) {
  if (animation::Animator* animator = Animator())
    animator->SetTrigger(triggerHashId);
}

}  // namespace zorrel::world
