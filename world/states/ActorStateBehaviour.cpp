/*
 * Moves a walking actor, changes its state and times its actions. The brain and the machine are
 * looked up on each call, so walks, stops and state changes are skipped while they are unset.
 * MakeWalk prepares a record once, and Walk sends it with a new target as often as needed.
 * Arrivals and delayed calls check IsActiveState() first, so those of a state already left do
 * nothing.
 */
#include "world/states/ActorStateBehaviour.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace zorrel::world {

bool ActorStateBehaviour::IsActiveState() const {
  const ObjectStateMachineController* machine = StateMachineController();
  // During SetState this is already true in OnStateActivated and still true in OnStateDisabled, as
  // the active behaviour is swapped between the two calls.
  return machine != nullptr && machine->ActiveStateBehaviour() == this;
}

scene::Zone* ActorStateBehaviour::Zone() const {
  world::ObjectBrain* brain = Brain();
  return brain != nullptr ? brain->Zone() : nullptr;
}

void ActorStateBehaviour::SetState(ObjectState state) {
  if (ObjectStateMachineController* machine = StateMachineController())
    machine->SetState(state);
}

float ActorStateBehaviour::Now() {
  return engine::Time::time();
}

void ActorStateBehaviour::MakeWalk(MoveToTargetPositionSignal& signal, bool force, bool running,
                                   std::function<void()> onArrive) {
  signal.Force = force;
  signal.IsRunning = running;
  // One arrival is kept per behaviour, so a later MakeWalk replaces it for earlier records too.
  onArrive_ = std::move(onArrive);
  signal.OnComplete = [this] {
    if (IsActiveState() && onArrive_)
      onArrive_();
  };
}

void ActorStateBehaviour::Walk(MoveToTargetPositionSignal& signal, glm::vec3 target) {
  world::ObjectBrain* brain = Brain();
  if (brain == nullptr)
    return;
  signal.TargetPosition = target;
  brain->Dispatch(signal);
}

void ActorStateBehaviour::StopMovement() {
  if (world::ObjectBrain* brain = Brain())
    brain->Dispatch<StopMovementSignal>();
}

void ActorStateBehaviour::StartDelay(core::TweenCasePtr& slot, float seconds,
                                     core::TweenCallback guarded) {
  // Killed before the brain is checked, so the old call is cancelled even when no new one can
  // start.
  Kill(slot);
  world::ObjectBrain* brain = Brain();
  if (brain == nullptr)
    return;
  slot = core::Tween::DelayedCall(seconds, std::move(guarded));
  if (slot)
    slot->SetLifetime(brain->gameObject().Lifetime());
}

void ActorStateBehaviour::Kill(core::TweenCasePtr& slot) {
  core::TweenExtensions::KillActive(slot);
  slot.reset();
}

bool ActorStateBehaviour::IsPlayer(const engine::Collider& other) {
  return other.gameObject().CompareTag("Player");
}

}  // namespace zorrel::world
