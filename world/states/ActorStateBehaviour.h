// What the state behaviours of walking actors share: the actor, its zone and its controllers,
// walks with a reusable movement record, state changes, game time, and delayed calls that die
// with their state (killed when it is left) and with the actor.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "core/tween/TweenCase.h"
#include "world/hub/ObjectBrain.h"
#include "world/signals/ObjectSignals.h"
#include "world/states/ObjectStateMachineController.h"

namespace zorrel::world {

class ActorStateBehaviour : public BaseObjectStateBehaviour {
 protected:
  // This behaviour is the one its machine runs now.
  bool IsActiveState() const;
  scene::Zone* Zone() const;
  template <class C>
  C* Controller() const {
    world::ObjectBrain* brain = Brain();
    return brain != nullptr ? brain->GetController<C>() : nullptr;
  }
  void SetState(ObjectState state);
  // Scaled game time in seconds.
  static float Now();
  // Sends `signal` to walk to `target`; its completion runs only while this state is active.
  void Walk(MoveToTargetPositionSignal& signal, glm::vec3 target);
  // Makes a reusable walk whose arrival calls `onArrive` while this state is active.
  void MakeWalk(MoveToTargetPositionSignal& signal, bool force, bool running,
                std::function<void()> onArrive);
  void StopMovement();
  // A delayed call that runs only while this state is active and the actor lives; replaces
  // (kills) the one held in `slot`.
  // A call that captures the behaviour alone (the usual) costs no allocation.
  template <class Call>
  void Delay(core::TweenCasePtr& slot, float seconds, Call call) {
    StartDelay(slot, seconds, [this, call] {
      if (IsActiveState())
        call();
    });
  }
  static void Kill(core::TweenCasePtr& slot);
  // True when `other` is the player's collider.
  static bool IsPlayer(const engine::Collider& other);

 private:
  void StartDelay(core::TweenCasePtr& slot, float seconds, core::TweenCallback guarded);
  // The arrival of the behaviour's walk; the walk's own callback only captures the behaviour,
  // so handing it to the walker copies without allocating.
  std::function<void()> onArrive_;
};
ZORREL_REFLECT_CLASS(ActorStateBehaviour, (reflect::Base<BaseObjectStateBehaviour>))

}  // namespace zorrel::world
