// One behaviour of an actor's state machine: activated when its state is entered, disabled when
// it is left, ticked and told of trigger contacts while active. The base itself is the empty
// behaviour.
#pragma once

#include "platform/reflect/Reflect.h"

namespace zorrel::engine {
class Collider;
}

namespace zorrel::world {

class BaseStateBehaviour {
 public:
  virtual ~BaseStateBehaviour() = default;
  virtual void OnStateRegistered() {}
  virtual void OnStateActivated() {}
  virtual void OnStateDisabled() {}
  virtual void OnColliderEntered(engine::Collider& /*other*/) {}
  virtual void OnColliderExited(engine::Collider& /*other*/) {}
  virtual void Tick() {}
};
ZORREL_REFLECT(BaseStateBehaviour)

// A behaviour that knows the machine it serves.
template <class T>
class StateBehaviour : public BaseStateBehaviour {
 public:
  T* StateMachineController() const { return stateMachineController_; }
  void Initialize(T* machine) { stateMachineController_ = machine; }

 private:
  T* stateMachineController_ = nullptr;
};

}  // namespace zorrel::world
