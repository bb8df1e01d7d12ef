/*
 * Poses the hands of the player's model and passes its animation events back to the player. A
 * model is readied by CreateAndInitRequiredObjects, then bound by Inititalise, which looks up the
 * animator and the relay on the same object. After that, ChangeState drives the poses through two
 * channels: the brain sets the weight of the hands and the animator plays the clip. In the other
 * direction, the animation system calls the relay by message name, and the relay calls the
 * controller.
 */
#include "world/player/PlayerGraphics.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/Messages.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::world {

namespace {
bool Register() {
  engine::ComponentRegistry::Global().Register<PlayerGraphics>();
  engine::ComponentRegistry::Global().Register<PlayerAnimationHandler>("PlayerAnimationHandler");
  animation::MessageRegistry::Register("LeftStepCallback",
                                       &PlayerAnimationHandler::LeftStepCallback);
  animation::MessageRegistry::Register("RightStepCallback",
                                       &PlayerAnimationHandler::RightStepCallback);
  animation::MessageRegistry::Register("AttackCallback", &PlayerAnimationHandler::AttackCallback);
  return true;
}
// Initialising this constant runs the registration during static initialisation, with no explicit
// call.
[[maybe_unused]] const bool kRegistered = Register();

const int kHandsLayer = 1;
}  // namespace

void PlayerGraphics::Inititalise(PlayerController* playerController,
                                 HumanObjectBrain* humanObjectBrain) {
  playerController_ = playerController;
  humanObjectBrain_ = humanObjectBrain;
  animator_ = GetComponent<animation::Animator>();
  playerAnimationHandler_ = GetComponent<PlayerAnimationHandler>();
  // The relay must already be on the object here; one added later has no player and drops its
  // events.
  if (playerAnimationHandler_ != nullptr)
    playerAnimationHandler_->Inititalise(playerController);
}

void PlayerGraphics::ChangeState(AnimationState newState) {
  // States outside the configured list change neither pose nor current state. With the default
  // list, Idle is refused, so lowering the hands through here takes None.
  if (std::find(stateList.begin(), stateList.end(), newState) == stateList.end())
    return;
  currentState_ = newState;
  auto play = [this](const char* state) {
    if (animator_ != nullptr)
      animator_->Play(state, kHandsLayer);
  };
  switch (newState) {
    case AnimationState::None:
    case AnimationState::Idle:
      if (humanObjectBrain_ != nullptr)
        humanObjectBrain_->SetHandLayerWeight(0, 0, 0);
      break;
    case AnimationState::Attack:
      if (humanObjectBrain_ != nullptr)
        humanObjectBrain_->SetHandLayerWeight(0, 1, 1);
      play("Attack");
      break;
    case AnimationState::HoldItem:
      if (humanObjectBrain_ != nullptr)
        humanObjectBrain_->SetHandLayerWeight(0, 1, 1);
      play("Holding");
      break;
    case AnimationState::Checkout:
      if (humanObjectBrain_ != nullptr)
        humanObjectBrain_->SetHandLayerWeight(lerpHandCheckoutAnimDuration, 0, 1);
      play("Checkout");
      break;
    // If the list admits these, they are recorded as current but leave weights and clip as they
    // were.
    case AnimationState::AttackAxe:
    case AnimationState::AttackRifle:
      break;
  }
}

void PlayerGraphics::PlayCheckoutAnimation() {
  // The state alone is not enough: DisableHands lowers the hands but leaves HoldItem current, and
  // checkout must then be able to raise them again.
  if (currentState_ == AnimationState::HoldItem && humanObjectBrain_ != nullptr &&
      humanObjectBrain_->IsEnableHands())
    return;
  ChangeState(AnimationState::Checkout);
}

void PlayerGraphics::DisableHands(AnimationState state) {
  // A late request for a pose already replaced is ignored: DisableHands(Checkout) does nothing
  // once HoldItem is current.
  if (state != currentState_ || humanObjectBrain_ == nullptr)
    return;
  humanObjectBrain_->SetHandLayerWeight(lerpHandCheckoutAnimDuration, 1, 0);
}

void PlayerGraphics::SetLayerWeight(int layerIndex, float weight) {
  if (animator_ != nullptr)
    animator_->SetLayerWeight(layerIndex, weight);
}

void PlayerGraphics::SetTrigger(int triggerHashId) {
  if (animator_ != nullptr)
    animator_->SetTrigger(triggerHashId);
}

void PlayerGraphics::CreateAndInitRequiredObjects() {
  auto* animator = GetComponent<animation::Animator>();
  if (animator == nullptr) {
    engine::Debug::LogWarning("Animator component can't be found!");
    return;
  }
  engine::Transform* leftHand =
      animator->isHuman() ? animator->GetBoneTransform(animation::HumanBodyBones::LeftHand)
                          : nullptr;
  // Returning here leaves storageTransform unchanged and adds no relay.
  if (leftHand == nullptr) {
    engine::Debug::LogError("Avatar is missing or type isn't humanoid!");
    return;
  }
  engine::GameObject& storage = engine::GameObject::Create("Storage");
  storage.transform().SetParent(leftHand, false);
  // The anchor sits exactly on the hand bone; glm::quat takes w first, so this is the identity
  // rotation.
  storage.transform().SetLocalPosition(glm::vec3(0));
  storage.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  storageTransform = &storage.transform();
  // A relay the model already carries is kept, so a step or hit is not passed on twice.
  if (GetComponent<PlayerAnimationHandler>() == nullptr)
    gameObject().AddComponent<PlayerAnimationHandler>();
}

void PlayerAnimationHandler::LeftStepCallback() {
  if (playerController_ != nullptr)
    playerController_->LeftFootParticle();
}

void PlayerAnimationHandler::RightStepCallback() {
  if (playerController_ != nullptr)
    playerController_->RightFootParticle();
}

void PlayerAnimationHandler::AttackCallback() {
  if (playerController_ != nullptr)
    playerController_->Attack();
}

}  // namespace zorrel::world
