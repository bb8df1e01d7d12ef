// Runs an actor's interactions (the player's, a hired hunter's): the triggers around it and the
// actions they start on a target. Here only what the hunter's brain asks of it, the target it
// aims at; the interaction tree arrives with the interaction system.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::world {

class InteractionController : public BaseInitObjectController<ObjectBrain> {
 public:
  world::ObjectBrain* AimingTarget() const { return aimingTarget_.Get(); }
  // The target is let go when it goes back to its pool while it is still aimed at.
  void SetAimingTarget(world::ObjectBrain* target);

 private:
  engine::Ref<world::ObjectBrain> aimingTarget_;
  Subscription aimingTargetRecycled_;
};

}  // namespace zorrel::world
