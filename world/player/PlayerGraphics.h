// The player's visible body: the model of the selected skin under the player object. It poses
// the hands for holding, checkout and attack, holds the left-hand anchor carried stacks are
// built on, and relays the model's animation events (steps, the attack hit) to the player.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/player/IObjectAnimationController.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::world {

class PlayerController;
class HumanObjectBrain;
class PlayerAnimationHandler;

class PlayerGraphics : public engine::Component {
 public:
  // Configured in the template.
  engine::Transform* storageTransform = nullptr;
  std::vector<AnimationState> stateList{AnimationState::None, AnimationState::Attack,
                                        AnimationState::HoldItem, AnimationState::Checkout};
  float lerpHandCheckoutAnimDuration = 0.3f;

  void Inititalise(PlayerController* playerController, HumanObjectBrain* humanObjectBrain);
  void ChangeState(AnimationState newState);
  void PlayHoldingAnimation() { ChangeState(AnimationState::HoldItem); }
  void PlayAttackAnimation() { ChangeState(AnimationState::Attack); }
  // Keeps the holding pose while the hands are raised.
  void PlayCheckoutAnimation();
  // Fades the hands down, only when `state` is the current one; the state stays.
  void DisableHands(AnimationState state);
  void SetLayerWeight(int layerIndex, float weight);
  void SetTrigger(int triggerHashId);
  // Readies a model: the "Storage" anchor under its left hand and the event relay.
  void CreateAndInitRequiredObjects();

  AnimationState CurrentState() const { return currentState_; }
  engine::Transform* StorageTransform() const { return storageTransform; }
  animation::Animator* Animator() const { return animator_; }

 private:
  AnimationState currentState_ = AnimationState::None;
  PlayerController* playerController_ = nullptr;
  HumanObjectBrain* humanObjectBrain_ = nullptr;
  PlayerAnimationHandler* playerAnimationHandler_ = nullptr;
  animation::Animator* animator_ = nullptr;
};
ZORREL_REFLECT(PlayerGraphics, storageTransform, stateList, lerpHandCheckoutAnimDuration)

// Passes the model's animation events to the player.
class PlayerAnimationHandler : public engine::Component {
 public:
  void Inititalise(PlayerController* playerController) { playerController_ = playerController; }
  void LeftStepCallback();
  void RightStepCallback();
  void AttackCallback();

 private:
  PlayerController* playerController_ = nullptr;
};

}  // namespace zorrel::world
