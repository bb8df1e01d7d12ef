/*
 * Fills an actor's state machine from the state list of its brain and supplies the names for its
 * log messages. Initialise calls RegisterStates, which passes each entry that has a behaviour to
 * AddState. The brain's list goes on owning the behaviours, so it must outlive their registration.
 */
#include "world/states/ObjectStateMachineController.h"

#include "platform/engine/GameObject.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::world {

ObjectBrain* BaseObjectStateBehaviour::Brain() const {
  ObjectStateMachineController* machine = StateMachineController();
  return machine != nullptr ? machine->ParentBehaviour() : nullptr;
}

void ObjectStateMachineController::AddState(BaseObjectStateBehaviour* behaviour, State state) {
  // Set before registration, so that OnStateRegistered can already use Brain().
  behaviour->Initialize(this);
  RegisterState(behaviour, state);
}

void ObjectStateMachineController::RegisterStates() {
  ObjectBrain* brain = ParentBehaviour();
  if (brain == nullptr)
    return;
  for (ObjectStateData& entry : brain->mainProcessStates) {
    if (entry.StateBehaviour)
      AddState(entry.StateBehaviour.get(), entry.State);
  }
}

std::string ObjectStateMachineController::OwnerName() const {
  ObjectBrain* brain = ParentBehaviour();
  return brain != nullptr ? brain->gameObject().name() : "?";
}

std::string ObjectStateMachineController::StateName(State state) const {
  const reflect::EnumInfo& names = zorrel_reflect_enum(reflect::Tag<ObjectState>{});
  if (const auto* entry = names.FindValue(static_cast<std::int64_t>(state)))
    return std::string(entry->name);
  // A value without a reflected name is shown as its number, so 16 gives "16".
  return std::to_string(static_cast<int>(state));
}

}  // namespace zorrel::world
