/*
 * Runs an actor through repeated lives. Initialise sets up the stats, clears the bus, lets
 * listeners subscribe, resets the machine, indexes the components, then enters the first state and
 * tells the attachables, so that later steps can use what earlier ones prepared. Update and
 * trigger contacts are passed to the active behaviour, contacts also going out on the bus.
 * UnInitialise tears the life down, and Destroy is the separate step that hands the object back to
 * the pool.
 */
#include "world/hub/ObjectBrain.h"

#include <fmt/format.h>

#include "core/pools/ObjectPoolManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ObjectBrain>(), true);
}  // namespace

void ObjectBrain::Awake() {
  statContainer.CloneStats();
}

void ObjectBrain::OnEnable() {
  // The pool activates a copy as it hands it out: a new life, which Destroy may end again.
  destroyed_ = false;
}

void ObjectBrain::Update() {
  if (BaseStateBehaviour* active = machine_.ActiveStateBehaviour())
    active->Tick();
}

void ObjectBrain::OnTriggerEnter(engine::Collider& other) {
  triggerColliderSignal_.Other = &other;
  triggerColliderSignal_.StateType = ColliderStateType::Enter;
  // The active behaviour is fetched after the dispatch, so if a subscriber switches state, the new
  // state gets this contact.
  Dispatch(triggerColliderSignal_);
  if (BaseStateBehaviour* active = machine_.ActiveStateBehaviour())
    active->OnColliderEntered(other);
}

void ObjectBrain::OnTriggerExit(engine::Collider& other) {
  triggerColliderSignal_.Other = &other;
  triggerColliderSignal_.StateType = ColliderStateType::Exit;
  Dispatch(triggerColliderSignal_);
  if (BaseStateBehaviour* active = machine_.ActiveStateBehaviour())
    active->OnColliderExited(other);
}

void ObjectBrain::Initialise(scene::Zone* zone) {
  zone_ = zone;
  Initialise();
}

void ObjectBrain::Initialise() {
  ++lifeIndex_;
  isBusy_ = false;
  isAlive_ = true;
  destroyed_ = false;
  statContainer.Initialise(&gameObject());

  // Emptied before the listeners register, or their new subscriptions would be dropped with the
  // old ones.
  bus_.Clear();
  std::vector<IComponentListener*> listeners;
  gameObject().GetComponents(listeners);
  for (IComponentListener* listener : listeners)
    listener->RegisterEvent(*this);

  machine_.Reset();
  if (!mainProcessStates.empty())
    machine_.Initialise(this);

  InitController();

  if (machine_.ParentBehaviour() != nullptr) {
    machine_.SetState(defaultState);
  } else {
    machine_.InitialiseDefault();
  }
  for (IAttachableObjectBrain* attachable : attachableObjects_)
    attachable->OnObjectBrainInitialised(*this);
}

void ObjectBrain::UnInitialise() {
  if (!isAlive_)
    return;
  // Cleared first, so a component or attachable that calls UnInitialise again while being told
  // returns at the check above.
  isAlive_ = false;
  MarkAsBusy(true);
  machine_.UnInitialise();
  std::vector<IInitObjectController*> controllers;
  gameObject().GetComponentsInChildren(controllers);
  for (IInitObjectController* controller : controllers)
    controller->Uninitialize();
  // Copied: an attachable may detach others while it is told.
  std::vector<IAttachableObjectBrain*> attachables = attachableObjects_;
  for (IAttachableObjectBrain* attachable : attachables)
    attachable->OnObjectBrainUninitialised(*this);
  // Comes after the controllers and attachables are told, so they can still signal while shutting
  // down.
  bus_.Clear();
  attachableObjects_.clear();
}

void ObjectBrain::InitController() {
  // Emptied here rather than at UnInitialise, so lookups still answer between lives. The overload
  // taking an object only adds, which lets its components be indexed beside those already there.
  typeToController_.clear();
  InitController(gameObject());
}

void ObjectBrain::Register(std::type_index type, IObjectComponent* component, const char* what) {
  for (const ControllerEntry& entry : typeToController_) {
    if (entry.type == type) {
      engine::Debug::LogError(
          fmt::format("Duplicate {0} {1} in {2}", what, type.name(), gameObject().name()));
      return;
    }
  }
  typeToController_.push_back({type, component});
}

void ObjectBrain::InitController(engine::GameObject& object) {
  std::vector<IInitObjectController*> visited;
  object.GetComponentsInChildren(visited);
  OrderControllers(visited);
  std::vector<std::type_index> interfaces;
  for (IInitObjectController* controller : visited) {
    const std::type_index type(typeid(*controller));
    // The key is the exact class, so two components of one class clash and the later is not
    // initialised, while a class and its subclass both get in.
    bool duplicate = false;
    for (const ControllerEntry& entry : typeToController_)
      duplicate = duplicate || entry.type == type;
    if (duplicate) {
      engine::Debug::LogError(
          fmt::format("Duplicate controller type {0} in {1}", type.name(), object.name()));
      continue;
    }
    // The entry is added after this call, so inside Initialize a controller finds just those ahead
    // of it in the order. OnInitialized comes in a second pass, when the table is filled.
    controller->Initialize(*this, &machine_);
    typeToController_.push_back({type, controller});
    interfaces.clear();
    controller->ObjectControllerInterfaces(interfaces);
    for (const std::type_index& key : interfaces)
      Register(key, controller, "controller interface");
  }
  for (IInitObjectController* controller : visited)
    controller->OnInitialized();
}

void ObjectBrain::UnInitController(engine::GameObject& object) {
  std::vector<IInitObjectController*> controllers;
  object.GetComponentsInChildren(controllers);
  for (IInitObjectController* controller : controllers) {
    controller->Uninitialize();
    // Drops the class key and the interface keys together: a controller registered under two
    // interfaces loses three entries. The cast is needed because entries hold IObjectComponent
    // pointers.
    std::erase_if(typeToController_, [controller](const ControllerEntry& entry) {
      return dynamic_cast<IInitObjectController*>(entry.component) == controller;
    });
  }
}

void ObjectBrain::Destroy() {
  if (destroyed_)
    return;
  // Set before the event, so a subscriber that calls Destroy again causes no second recycle.
  destroyed_ = true;
  onRecycle_(*this);
  if (core::ObjectPoolManager* pools = core::ObjectPoolManager::Instance()) {
    pools->Recycle(&gameObject());
  } else {
    // Made outside a pool run: it can only be put away.
    engine::Debug::LogWarning("No object pool manager: " + gameObject().name() +
                              " is disabled instead of recycled");
    gameObject().SetActive(false);
  }
  // Last, so that nothing subscribed while the pool took the copy back reaches its next life.
  onRecycle_.Clear();
}

// The bus is emptied at the start and the end of a life, so a subscription made here does not
// carry over into the next one.
Subscription ObjectBrain::SubscribePayload(std::type_index type,
                                           std::function<void(ICommandSignal&)> callback) {
  return bus_.SubscribePayload(type, std::move(callback));
}
Subscription ObjectBrain::SubscribePlain(std::type_index type, std::function<void()> callback) {
  return bus_.SubscribePlain(type, std::move(callback));
}
void ObjectBrain::DispatchRecord(std::type_index type, ICommandSignal& record) {
  bus_.DispatchRecord(type, record);
}
bool ObjectBrain::DispatchPlain(std::type_index type) {
  return bus_.DispatchPlain(type);
}

}  // namespace zorrel::world
