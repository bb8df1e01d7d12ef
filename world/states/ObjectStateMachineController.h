// The state machine of an actor: its states come from the brain's template list.
#pragma once

#include <memory>
#include <string>

#include "platform/reflect/Reflect.h"
#include "world/states/StateMachineController.h"

namespace zorrel::world {

class ObjectBrain;
class ObjectStateMachineController;

enum class ObjectState {
  Disabled = 0,
  WaitingForDiagnosis = 1,
  WaitingForTreatment = 2,
  Treated = 3,
  Carrying = 4,
  Picked = 5,
  Waiting = 6,
  ReturnToWaiting = 7,
  PickingCustomerObject = 8,
  DeliveringCustomerObject = 9,
  PickingItem = 10,
  DeliveringItem = 11,
  Leaving = 12,
  DeliveringTreatedCustomer = 13,
  GoToStore = 14,
  WaitingForBusinessModel = 15,
  SeeTarget = 20,
  InteractionWithTarget = 21,
  Dravik_Hunting = 100,
};
ZORREL_REFLECT_ENUM(ObjectState, Disabled, WaitingForDiagnosis, WaitingForTreatment, Treated,
                    Carrying, Picked, Waiting, ReturnToWaiting, PickingCustomerObject,
                    DeliveringCustomerObject, PickingItem, DeliveringItem, Leaving,
                    DeliveringTreatedCustomer, GoToStore, WaitingForBusinessModel, SeeTarget,
                    InteractionWithTarget, Dravik_Hunting)

// The base of every actor behaviour; configured fields come from the actor's template.
class BaseObjectStateBehaviour : public StateBehaviour<ObjectStateMachineController> {
 public:
  ObjectBrain* Brain() const;
};
ZORREL_REFLECT_CLASS(BaseObjectStateBehaviour, (reflect::Base<BaseStateBehaviour>))

// Behaviours that do nothing by themselves: the actor only reacts to what others do to it.
class DoNothingStateBehaviour final : public BaseObjectStateBehaviour {};
ZORREL_REFLECT_CLASS(DoNothingStateBehaviour, (reflect::Base<BaseObjectStateBehaviour>))
class HuntingStateBehaviour final : public BaseObjectStateBehaviour {};
ZORREL_REFLECT_CLASS(HuntingStateBehaviour, (reflect::Base<BaseObjectStateBehaviour>))

// One entry of an actor's state list: the state and the behaviour (owned, by "$type").
struct ObjectStateData {
  ObjectState State = ObjectState::Disabled;
  std::unique_ptr<BaseObjectStateBehaviour> StateBehaviour;
};
ZORREL_REFLECT(ObjectStateData, State, StateBehaviour)

class ObjectStateMachineController final
    : public StateMachineController<ObjectBrain, ObjectState> {
 public:
  using State = ObjectState;
  void AddState(BaseObjectStateBehaviour* behaviour, State state);

 protected:
  void RegisterStates() override;
  std::string OwnerName() const override;
  std::string StateName(State state) const override;
};

}  // namespace zorrel::world
