// The hub of an actor: it indexes the actor's components by class and controller interface,
// carries the actor's signal bus, owns its stats and its state machine, and forwards ticks and
// trigger contacts to the active behaviour. Pooled actors live many times: every table is
// rebuilt (the machine and the bus reset in their own storage) at each Initialise and dropped at
// UnInitialise.
#pragma once

#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectComponents.h"
#include "world/signals/ObjectSignalBus.h"
#include "world/signals/ObjectSignals.h"
#include "world/states/ObjectStateMachineController.h"
#include "world/stats/StatContainer.h"

namespace zorrel::scene {
class Zone;
}

namespace zorrel::world {

class ObjectBrain : public engine::Component, public IObjectObserver {
 public:
  // Configured in the template.
  std::vector<ObjectStateData> mainProcessStates;
  ObjectState defaultState = ObjectState::Disabled;
  StatContainer statContainer;

  bool IsBusy() const { return isBusy_; }
  scene::Zone* Zone() const { return zone_; }
  ObjectStateMachineController& GetObjectStateMachineController() { return machine_; }
  ObjectStateMachineController* StateMachine() { return &machine_; }
  StatContainer& GetStatContainer() { return statContainer; }
  bool IsAlive() const { return isAlive_; }
  // Counts the lives begun (Initialise calls): a holder that kept the number sees a new life.
  int LifeIndex() const { return lifeIndex_; }
  void SetIsAlive(bool value) { isAlive_ = value; }
  // Told once, just before the actor goes back to its pool; emptied once the pool has it.
  EventSink<ObjectBrain&> OnRecycle() { return onRecycle_.Sink(); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  virtual void Initialise();
  virtual void Initialise(scene::Zone* zone);
  virtual void MarkAsBusy(bool value) { isBusy_ = value; }
  virtual void UnInitialise();
  void MarkAsDead(bool value) { isAlive_ = !value; }

  void InitController();
  virtual void InitController(engine::GameObject& object);
  void UnInitController(engine::GameObject& object);

  template <class T>
  bool TryGetController(T*& out) const {
    out = nullptr;
    for (const ControllerEntry& entry : typeToController_) {
      if (entry.type == std::type_index(typeid(T))) {
        if (!entry.cast) {
          entry.found = dynamic_cast<T*>(entry.component);
          entry.cast = true;
        }
        out = static_cast<T*>(entry.found);
        return out != nullptr;
      }
    }
    // A component class answers for its subclasses too (a hunter's own walking component is
    // still the actor's MovementController); an interface answers only for what registered
    // under it.
    if constexpr (std::is_base_of_v<IInitObjectController, T>) {
      for (const ControllerEntry& entry : typeToController_) {
        if (T* derived = dynamic_cast<T*>(entry.component)) {
          out = derived;
          return true;
        }
      }
    }
    return false;
  }
  template <class T>
  T* GetController() const {
    T* out = nullptr;
    TryGetController(out);
    return out;
  }

  void AddAttachableObject(IAttachableObjectBrain* attachable) {
    attachableObjects_.push_back(attachable);
  }
  // Raises OnRecycle, gives the object back to its pool and forgets OnRecycle's subscribers,
  // once per life: a life begins when the pool hands the copy out (or at Initialise), whether
  // or not the brain was ever initialised in it.
  void Destroy();

 protected:
  Subscription SubscribePayload(std::type_index type,
                                std::function<void(ICommandSignal&)> callback) override;
  Subscription SubscribePlain(std::type_index type, std::function<void()> callback) override;
  void DispatchRecord(std::type_index type, ICommandSignal& record) override;
  bool DispatchPlain(std::type_index type) override;
  // Registers a component under a key; a key already taken keeps its component (logged).
  void Register(std::type_index type, IObjectComponent* component, const char* what);

  // The order the components are initialised in; the order found by default (a hub whose
  // parts read each other's setup at initialisation puts them in the order they need).
  virtual void OrderControllers(std::vector<IInitObjectController*>& /*controllers*/) {}

  scene::Zone* zone_ = nullptr;

 private:
  Event<ObjectBrain&> onRecycle_;
  bool isBusy_ = false;
  bool isAlive_ = false;
  bool destroyed_ = false;  // this life already ended in Destroy
  int lifeIndex_ = 0;
  // A component under a key; the component as the key's type is cast once, at the first lookup
  // (an entry only ever answers for its own key's type).
  struct ControllerEntry {
    std::type_index type;
    IObjectComponent* component;
    mutable void* found = nullptr;
    mutable bool cast = false;
  };
  // Reset, not remade, at each life: the machine keeps its storage and its place in the brain.
  ObjectStateMachineController machine_;
  std::vector<ControllerEntry> typeToController_;
  std::vector<IAttachableObjectBrain*> attachableObjects_;
  ObjectSignalBus bus_;
  TriggerColliderSignal triggerColliderSignal_;
};
ZORREL_REFLECT(ObjectBrain, mainProcessStates, defaultState, statContainer)

// ObjectBrainExtension.AttachToObjectBrain
inline void AttachToObjectBrain(IAttachableObjectBrain& attachable, ObjectBrain& brain) {
  brain.AddAttachableObject(&attachable);
}

}  // namespace zorrel::world
