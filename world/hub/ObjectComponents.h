// What an actor's components are to its brain: components registered under their class and
// under the controller interfaces they offer, components initialised at each life, components
// that subscribe to the actor's signals, and objects that follow the brain's lifecycle.
#pragma once

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"

namespace zorrel::world {

class ObjectBrain;
class ObjectStateMachineController;
class IObjectObserver;

class IObjectComponent {
 public:
  virtual ~IObjectComponent() = default;
};

// The base of the component interfaces under which an actor's components are found
// (IItemCarrying, IObjectCarrying, IObjectDemand, ...).
class IObjectController : public virtual IObjectComponent {};

class IInitObjectController : public virtual IObjectComponent {
 public:
  virtual void Initialize(ObjectBrain& brain, ObjectStateMachineController* machine) = 0;
  virtual void OnInitialized() = 0;
  virtual void Uninitialize() = 0;
  // The controller interfaces (derived from IObjectController) this component is found under.
  virtual void ObjectControllerInterfaces(std::vector<std::type_index>& /*out*/) const {}
};

// Lists the controller interfaces of a component: `ObjectControllerInterfaces(out)` overrides
// call `AddControllerInterfaces<IItemCarrying>(out)`.
template <class... I>
void AddControllerInterfaces(std::vector<std::type_index>& out) {
  static_assert((std::is_base_of_v<IObjectController, I> && ...));
  (out.push_back(typeid(I)), ...);
}

class IComponentListener {
 public:
  virtual ~IComponentListener() = default;
  virtual void RegisterEvent(IObjectObserver& observer) = 0;
};

class IAttachableObjectBrain {
 public:
  virtual ~IAttachableObjectBrain() = default;
  virtual void OnObjectBrainInitialised(ObjectBrain& /*brain*/) {}
  virtual void OnObjectBrainUninitialised(ObjectBrain& /*brain*/) {}
};

// The base of actor components: the brain (when it is a TBrain) and its machine for this life.
template <class TBrain>
class BaseInitObjectController : public engine::Component, public IInitObjectController {
 public:
  TBrain* ObjectBrain() const { return objectBrain_; }
  ObjectStateMachineController* StateMachineController() const { return stateMachine_; }

  void Initialize(world::ObjectBrain& brain, ObjectStateMachineController* machine) final {
    objectBrain_ = dynamic_cast<TBrain*>(&brain);
    stateMachine_ = machine;
    Initialize();
  }
  void OnInitialized() override {}
  void Uninitialize() override {}

 protected:
  virtual void Initialize() {}

 private:
  TBrain* objectBrain_ = nullptr;
  ObjectStateMachineController* stateMachine_ = nullptr;
};

}  // namespace zorrel::world
