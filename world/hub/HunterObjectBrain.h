// The hub of a hired hunter: the one item it may collect, the animal or the loot it goes for,
// its hands' poses, and worker stats scaled by its speed and strength multipliers.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/IObjectAnimationController.h"

namespace zorrel::world {

class DropItemBehaviour;
class InteractionController;

class HunterObjectBrain : public HumanObjectBrain, public IObjectAnimationController {
 public:
  // Filled from the scene's container when the hunter is hired (one already set is kept).
  PlayerUpgradeController* playerUpgradeController = nullptr;
  // Set at the hiring: the one item the hunter collects; empty collects nothing.
  std::string allowedItem;
  bool isInit = false;
  AnimationState currentState = AnimationState::None;
  // Read from the multiplier stats; 1 without them.
  float speedMultiplier = 1;
  float strengthMultiplier = 1;

  // Told when the hunter has lost its target: the animal went back to its pool, someone picked
  // the loot up, or the target was replaced.
  EventSink<> OnRemoveTarget() { return onRemoveTarget_.Sink(); }

  world::InteractionController* InteractionController() const { return interactionController_; }
  DropItemBehaviour* DropItemTarget() const { return dropItemTarget_.Get(); }
  // The animal aimed at, or nullptr.
  ObjectBrain* CurrentTarget() const;

  using HumanObjectBrain::Initialise;
  void Initialise() override;
  // The hiring's own step, after the life began: the item it may collect.
  void Initialise(const std::string& item);
  void UnInitialise() override;
  using HumanObjectBrain::InitController;
  void InitController(engine::GameObject& object) override;
  void InitialiseUpgrade(PlayerUpgradeController& controller) override;

  void SetAnimalTarget(ObjectBrain* target);
  // Lets the aimed animal go (whichever brain is named) and says so.
  void RemoveTarget(ObjectBrain* brain);
  void SetDropItemTarget(DropItemBehaviour* loot);
  // The loot's position, else the animal's, else the origin.
  glm::vec3 GetTargetPosition() const;
  // The loot, else the animal, else nullptr.
  engine::Component* GetCurrentTarget() const;

  animation::Animator* Animator() const override { return serverAnimator; }
  void PlayAnimation(AnimationState state) override;

 protected:
  void StatContainer_OnStatChanged(StatDataElement& element) override;

 private:
  Event<> onRemoveTarget_;
  // The scaled values are worked out from the unscaled stats each time, so a multiplier
  // applies once however often either side changes.
  void ApplySpeed();
  void ApplyCarryCapacities();
  void MirrorScaled(StatType source, StatType target);

  world::InteractionController* interactionController_ = nullptr;
  engine::Ref<DropItemBehaviour> dropItemTarget_;
  // This life's watch on the aimed animal's recycling and on the loot's pick-up.
  Subscription targetRecycled_;
  Subscription lootPickedUp_;
};
ZORREL_REFLECT_CLASS(HunterObjectBrain, (reflect::Base<HumanObjectBrain>))

}  // namespace zorrel::world
