// The hub of a human actor (player, worker, courier, shopper, thief): adds the animator with its
// "Hands" layer, the storage anchor carried stacks hang under, the emoji over the head, and the
// walking component, whose speeds follow the worker stats.
#pragma once

#include <glm/vec3.hpp>

#include "core/tween/TweenCase.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::animation {
class Animator;
}
namespace zorrel::scene {
class EmojiController;
}
namespace zorrel::world {

class MovementController;
class PlayerUpgradeController;

class HumanObjectBrain : public ObjectBrain {
 public:
  // The local offset step of a stack under its anchor.
  static constexpr glm::vec3 STORAGE_OFFSET{0.029f, 1.098f, -0.23f};

  HumanObjectBrain();

  // Configured in the template.
  animation::Animator* serverAnimator = nullptr;
  engine::Transform* storageTransform = nullptr;
  scene::EmojiController* emojiController = nullptr;

  animation::Animator* ServerAnimator() const { return serverAnimator; }
  engine::Transform* StorageTransform() const { return storageTransform; }
  scene::EmojiController* EmojiController() const { return emojiController; }
  world::MovementController* MovementController() const { return movementController_; }

  void Awake() override;
  using ObjectBrain::Initialise;
  void Initialise() override;
  void UnInitialise() override;
  virtual void InitialiseUpgrade(PlayerUpgradeController& controller);

  void SetHandLayerWeight(float duration, float start, float target);
  void DisableHands(float duration) { SetHandLayerWeight(duration, 1, 0); }
  void EnableHands(float duration) { SetHandLayerWeight(duration, 0, 1); }
  bool IsEnableHands() const;
  void SetupNewGraphics(animation::Animator* animator, engine::Transform* storage);

 protected:
  virtual void StatContainer_OnStatChanged(StatDataElement& element);

  world::MovementController* movementController_ = nullptr;
  int handsLayerIndex_ = -1;
  // The hand poses of the "Hands" layer.
  const int holdingHashId;
  const int attackHashId;

 private:
  core::TweenCasePtr handsTween_;
  Subscription statChanged_;
};
ZORREL_REFLECT_CLASS(HumanObjectBrain, (reflect::Base<ObjectBrain>), serverAnimator,
                     storageTransform, emojiController)

}  // namespace zorrel::world
