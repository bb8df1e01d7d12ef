#include "world/hub/HumanObjectBrain.h"

#include <cmath>
#include <limits>

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "scene/views/EmojiController.h"
#include "world/movement/MovementController.h"
#include "world/upgrades/PlayerUpgradeController.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<HumanObjectBrain>(), true);
}  // namespace

HumanObjectBrain::HumanObjectBrain()
    : holdingHashId(animation::Animator::StringToHash("Holding")),
      attackHashId(animation::Animator::StringToHash("Attack")) {}

void HumanObjectBrain::Awake() {
  ObjectBrain::Awake();
  if (serverAnimator != nullptr)
    handsLayerIndex_ = serverAnimator->GetLayerIndex("Hands");
}

void HumanObjectBrain::Initialise() {
  ObjectBrain::Initialise();
  SetHandLayerWeight(0, 0, 0);
  movementController_ = GetController<world::MovementController>();
  // One handler per life: the previous life's is dropped at UnInitialise.
  statChanged_ = statContainer.OnStatChanged().Subscribe(
      [this](StatDataElement& element) { StatContainer_OnStatChanged(element); });
}

void HumanObjectBrain::UnInitialise() {
  if (!IsAlive())
    return;
  statChanged_.Reset();
  core::TweenExtensions::KillActive(handsTween_);
  handsTween_.reset();
  ObjectBrain::UnInitialise();
}

void HumanObjectBrain::InitialiseUpgrade(PlayerUpgradeController& controller) {
  controller.InitializeTargetUpgrade(*this, scene::TargetType::Worker);
}

void HumanObjectBrain::StatContainer_OnStatChanged(StatDataElement& element) {
  const float value = element.Value();
  switch (element.Type) {
    case StatType::NurseItemCarryCapacity:
      statContainer.SetBaseStatValue(StatType::ItemCarryCapacity, value, true);
      break;
    case StatType::NurseMovementSpeed:
      if (movementController_ != nullptr)
        movementController_->SetSpeed(value);
      break;
    case StatType::NurseAcceleration:
      if (movementController_ != nullptr)
        movementController_->SetAcceleration(value);
      break;
    case StatType::NurseAngularSpeed:
      if (movementController_ != nullptr)
        movementController_->SetAngularSpeed(value);
      break;
    case StatType::NurseBlendTreeMultiplier:
      if (movementController_ != nullptr)
        movementController_->SetBlendTreeMultiplier(value);
      break;
    default:
      break;
  }
}

void HumanObjectBrain::SetHandLayerWeight(float duration, float start, float target) {
  core::TweenExtensions::KillActive(handsTween_);
  handsTween_.reset();
  if (serverAnimator == nullptr || handsLayerIndex_ < 0)
    return;
  // An actor out of play (retired, or its object put away) takes the weight at once: the pool
  // ends its tweens with its life when it takes the copy back, and a cut tween leaves the hands
  // where they were.
  if (!(duration > 0) || !IsAlive() || !gameObject().activeInHierarchy()) {
    serverAnimator->SetLayerWeight(handsLayerIndex_, target);
    return;
  }
  // The brain's handle alone fits the callback's own storage, so a hands tween allocates
  // nothing; it drives whatever animator the brain shows (a new look takes over the weight).
  handsTween_ = core::Tween::DoFloat(
      start, target, duration, [brain = engine::Ref<HumanObjectBrain>(this)](float value) {
        const HumanObjectBrain* alive = brain.Get();
        if (alive != nullptr && alive->serverAnimator != nullptr && alive->handsLayerIndex_ >= 0)
          alive->serverAnimator->SetLayerWeight(alive->handsLayerIndex_, value);
      });
  handsTween_->SetLifetime(gameObject().Lifetime());
}

bool HumanObjectBrain::IsEnableHands() const {
  if (serverAnimator == nullptr || handsLayerIndex_ < 0)
    return false;
  const float weight = serverAnimator->GetLayerWeight(handsLayerIndex_);
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(weight), 1.0f), 8 * std::numeric_limits<float>::min());
  return std::fabs(weight - 1.0f) <= tolerance;
}

void HumanObjectBrain::SetupNewGraphics(animation::Animator* animator, engine::Transform* storage) {
  serverAnimator = animator;
  storageTransform = storage;
  handsLayerIndex_ = animator != nullptr ? animator->GetLayerIndex("Hands") : -1;
  ChangeStorageTransformSignal signal;
  signal.StorageTransform = storage;
  Dispatch(signal);
}

}  // namespace zorrel::world
