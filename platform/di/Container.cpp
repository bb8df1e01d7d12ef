/*
 * Keeps bindings by the types they answer for and builds their objects on demand. A new binding is
 * added, then finished, which checks it and gives it an instance slot by its scope. A lookup goes
 * from type to binding to instance, or on to the parent when this container has no binding.
 * Objects being built sit on one stack shared by all containers, which serves cycle detection and
 * error messages. Start makes and hooks up the eager and lifecycle objects; Stop tears them down
 * but keeps the bindings, so the container can start again.
 */
#include "platform/di/Container.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/di/Injectable.h"
#include "platform/di/Installer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::di {
namespace {

struct Frame {
  std::type_index type;
  const detail::Binding* binding;
};

// What is being built right now, outermost first. The game wires itself on the main thread.
std::vector<Frame>& BuildStack() {
  static std::vector<Frame> stack;
  return stack;
}

// Names the frames from index `from` on, then `last` if given. Frames A (binding), A (object), B
// (binding), B (object) with last = A give "A -> B -> A".
std::string Chain(std::size_t from, std::optional<std::type_index> last = std::nullopt) {
  std::string chain;
  std::optional<std::type_index> previous;
  auto append = [&](std::type_index type) {
    if (previous == type) {
      return;  // a binding and the new object it makes
    }
    if (!chain.empty()) {
      chain += " -> ";
    }
    chain += TypeName(type);
    previous = type;
  };
  const auto& stack = BuildStack();
  for (std::size_t i = from; i < stack.size(); ++i) {
    append(stack[i].type);
  }
  if (last) {
    // Forgotten so that `last` is written even when it equals the top frame: a class that needs
    // itself reads "A -> A".
    previous.reset();
    append(*last);
  }
  return chain;
}

bool IsLifecycle(std::type_index type) {
  return type == typeid(IInitializable) || type == typeid(ITickable) ||
         type == typeid(ILateTickable) || type == typeid(IDisposable);
}

// A lifecycle handler and the object it belongs to (to forget it when a component dies).
template <class T>
struct Handler {
  // The concrete object's address. `item` may differ from it after the cast to T, so a dead
  // component's handlers are found by owner.
  void* owner;
  T* item;
};
// Two single bindings of one class share an instance, so the same handler can arrive twice; listed
// twice, it would tick twice a frame.
template <class T>
void AddOnce(std::vector<Handler<T>>& list, void* owner, void* item) {
  auto* typed = static_cast<T*>(item);
  for (const auto& handler : list) {
    if (handler.item == typed) {
      return;
    }
  }
  list.push_back({owner, typed});
}
template <class T>
void Forget(std::vector<Handler<T>>& list, void* owner) {
  std::erase_if(list, [owner](const Handler<T>& handler) { return handler.owner == owner; });
}

void LogFailure(std::string_view what, const std::exception& error) {
  engine::Debug::LogException(fmt::format("[Container] {}: {}", what, error.what()));
}

// Calls `call` on each handler every frame in `phase`; one that throws is logged, the rest run.
// By index on the live list: a handler may destroy a component that a later one is.
template <class T>
Subscription HookEach(engine::Host& host, engine::FramePhase phase,
                      std::vector<Handler<T>>& handlers, void (T::*call)(), const char* failure) {
  if (handlers.empty()) {
    return {};
  }
  // The hook refers to the list itself, so the list must outlive the subscription: Stop resets the
  // hooks before it drops the Lifecycle.
  return host.AddHook(phase, [&handlers, call, failure] {
    for (std::size_t i = 0; i < handlers.size(); ++i) {
      try {
        (handlers[i].item->*call)();
      } catch (const std::exception& e) {
        LogFailure(failure, e);
      }
    }
  });
}

}  // namespace

struct Container::Lifecycle {
  std::vector<Handler<IInitializable>> initializables;
  std::vector<Handler<ITickable>> tickables;
  std::vector<Handler<ILateTickable>> lateTickables;
  std::vector<Handler<IDisposable>> disposables;
  Subscription tickHook;
  Subscription lateTickHook;
};

Container::BuildScope::BuildScope(std::type_index type, const detail::Binding* binding) {
  BuildStack().push_back({type, binding});
}
Container::BuildScope::~BuildScope() {
  BuildStack().pop_back();
}

Container::Container(Container* parent) : parent_(parent) {}

Container::~Container() {
  Stop();
}

detail::Binding& Container::AddBinding(std::vector<detail::Contract> contracts) {
  auto binding = std::make_unique<detail::Binding>();
  binding->contracts = std::move(contracts);
  detail::Binding& ref = *binding;
  bindings_.push_back(std::move(binding));
  for (const auto& contract : ref.contracts) {
    byContract_[contract.type].push_back(&ref);
  }
  return ref;
}

// Takes the binding out of lookup but leaves it in `bindings_`, since lifetime watches may still
// refer to it. The flag makes Start and BoundContracts pass over it.
void Container::Discard(detail::Binding& binding) {
  binding.removed = true;
  for (const auto& contract : binding.contracts) {
    auto it = byContract_.find(contract.type);
    if (it == byContract_.end()) {
      continue;
    }
    std::erase(it->second, &binding);
    if (it->second.empty()) {
      byContract_.erase(it);
    }
  }
}

void Container::Finish(detail::Binding& binding) {
  const std::string contract =
      binding.contracts.empty() ? std::string("nothing") : TypeName(binding.contracts[0].type);
  if (!binding.create) {
    // Withdrawn before the throw, so a caller that catches the error is not left with a half-made
    // binding.
    Discard(binding);
    throw BindingError(fmt::format(
        "The binding of '{}' has no source: bind it To<T>() a concrete class, or From an "
        "instance, a method, a resolve or a resource",
        contract));
  }
  for (const auto& c : binding.contracts) {
    for (const detail::Binding* other : byContract_[c.type]) {
      // Only the same class under the same type is refused. Different classes may share a type:
      // Find then throws, while FindAll gives them all.
      if (other != &binding && other->concrete == binding.concrete) {
        Discard(binding);
        throw BindingError(fmt::format("'{}' is bound to '{}' twice in this context",
                                       TypeName(binding.concrete), TypeName(c.type)));
      }
    }
    binding.lifecycle = binding.lifecycle || IsLifecycle(c.type);
  }
  // The scope decides who shares an instance. Binding A to itself and IA to A gives one A if both
  // are single, as the slot is looked up by class, but two if both are cached. A transient binding
  // has no slot and makes a new object each time.
  switch (binding.scope) {
    case detail::Scope::Single: {
      auto& slot = singles_[binding.concrete];
      if (!slot) {
        slot = std::make_shared<detail::InstanceSlot>();
      }
      binding.slot = slot;
      break;
    }
    case detail::Scope::Cached:
      binding.slot = std::make_shared<detail::InstanceSlot>();
      break;
    case detail::Scope::Transient:
      break;
  }
}

void Container::Unbind(std::type_index contract) {
  auto it = byContract_.find(contract);
  if (it == byContract_.end()) {
    return;
  }
  // A copy, since Discard erases from the list in the table and drops the entry with its last
  // binding.
  const auto bindings = it->second;
  for (detail::Binding* binding : bindings) {
    Discard(*binding);
  }
}

bool Container::HasBinding(std::type_index contract) const {
  for (const Container* c = this; c != nullptr; c = c->parent_) {
    if (c->byContract_.contains(contract)) {
      return true;
    }
  }
  return false;
}

// An object made for a binding arrives here once it is built, so after the dependencies made for
// it; Stop relies on that order.
void* Container::Own(std::shared_ptr<void> object) {
  void* raw = object.get();
  owned_.push_back(std::move(object));
  return raw;
}

void* Container::Instance(detail::Binding& binding) {
  if (binding.slot && binding.slot->instance != nullptr) {
    return binding.slot->instance;
  }
  const auto& stack = BuildStack();
  // A binding that is already on the stack needs itself, and the recursion would not end. The
  // chain starts at its first frame, which leaves out whatever asked from outside the cycle.
  for (std::size_t i = 0; i < stack.size(); ++i) {
    if (stack[i].binding == &binding) {
      throw CycleError("Dependency cycle: " + Chain(i, binding.concrete));
    }
  }
  BuildScope scope(binding.concrete, &binding);
  void* instance = binding.create(*this, binding);
  // Stored only after `create` returns, so a throw leaves the slot empty and the next request
  // tries again. Stored before the callback, which can thus resolve the same type and get this
  // instance.
  if (binding.slot) {
    binding.slot->instance = instance;
  }
  if (binding.onInstantiated) {
    InjectContext context{*this};
    binding.onInstantiated(context, binding.contracts.front().Cast(instance));
  }
  return instance;
}

// A binding here hides the parent's. The parent builds what it finds itself, so its objects get
// their dependencies from the parent and its ancestors, not from this container. `required` covers
// only the case of no binding; several throw either way.
void* Container::Find(std::type_index type, bool required) {
  auto it = byContract_.find(type);
  if (it != byContract_.end() && !it->second.empty()) {
    if (it->second.size() > 1) {
      const auto& stack = BuildStack();
      throw ResolveError(fmt::format(
          "Found {} bindings for '{}' where one was asked for{}", it->second.size(), TypeName(type),
          stack.empty() ? "" : " by '" + TypeName(stack.back().type) + "'"));
    }
    detail::Binding& binding = *it->second.front();
    return binding.Find(type)->Cast(Instance(binding));
  }
  if (parent_ != nullptr) {
    return parent_->Find(type, required);
  }
  if (required) {
    ThrowUnresolved(type);
  }
  return nullptr;
}

void Container::FindAll(std::type_index type, const std::function<void(void*)>& each) {
  auto it = byContract_.find(type);
  if (it == byContract_.end()) {
    return;
  }
  const auto bindings = it->second;  // making one may bind more
  for (detail::Binding* binding : bindings) {
    each(binding->Find(type)->Cast(Instance(*binding)));
  }
}

void Container::ThrowUnresolved(std::type_index type) const {
  const auto& stack = BuildStack();
  std::string message = fmt::format("Unable to resolve '{}'", TypeName(type));
  if (stack.empty()) {
    message += " (asked for directly)";
  } else {
    message += fmt::format(" asked for by '{}'", TypeName(stack.back().type));
    const std::string chain = Chain(0);
    // One name would only repeat the asker, so the chain needs two: if A needs B and B needs a
    // missing C, the message says "asked for by 'B' while building A -> B".
    if (chain.find(" -> ") != std::string::npos) {
      message += " while building " + chain;
    }
  }
  message += ": nothing is bound to it in this context or its parents";
  throw ResolveError(message);
}

void Container::Install(InstallerBase& installer) {
  installer.container_ = this;
  installer.InstallBindings();
}

std::vector<std::type_index> Container::BoundContracts() const {
  std::vector<std::type_index> contracts;
  for (const auto& binding : bindings_) {
    if (binding->removed) {
      continue;
    }
    for (const auto& contract : binding->contracts) {
      contracts.push_back(contract.type);
    }
  }
  return contracts;
}

void Container::Start() {
  if (started_) {
    return;
  }
  started_ = true;
  lifecycle_ = std::make_unique<Lifecycle>();
  Lifecycle& life = *lifecycle_;
  // By index, because making an instance may append bindings; this same loop reaches those too.
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    detail::Binding& binding = *bindings_[i];
    if (binding.removed || (!binding.eager && !binding.lifecycle)) {
      continue;
    }
    void* instance = Instance(binding);
    // The contracts decide which lists the object joins: a lifecycle interface that the class has
    // but is not bound to is not called.
    for (const auto& c : binding.contracts) {
      if (c.type == typeid(IInitializable)) {
        AddOnce(life.initializables, instance, c.Cast(instance));
      } else if (c.type == typeid(ITickable)) {
        AddOnce(life.tickables, instance, c.Cast(instance));
      } else if (c.type == typeid(ILateTickable)) {
        AddOnce(life.lateTickables, instance, c.Cast(instance));
      } else if (c.type == typeid(IDisposable)) {
        AddOnce(life.disposables, instance, c.Cast(instance));
      }
    }
  }
  // By index on the live list: a handler may destroy a component that a later one is.
  for (std::size_t i = 0; i < life.initializables.size(); ++i) {
    // The eager and lifecycle objects all exist by now, so one handler's Initialize can use
    // another object, though that one may not be initialized yet.
    try {
      life.initializables[i].item->Initialize();
    } catch (const std::exception& e) {
      LogFailure("Initialize failed", e);
    }
  }
  engine::Host* host = engine::Host::TryCurrent();
  if (host == nullptr) {
    return;
  }
  life.tickHook =
      HookEach(*host, engine::FramePhase::Update, life.tickables, &ITickable::Tick, "Tick failed");
  life.lateTickHook = HookEach(*host, engine::FramePhase::LateUpdate, life.lateTickables,
                               &ILateTickable::LateTick, "LateTick failed");
}

void Container::Stop() {
  if (lifecycle_) {
    lifecycle_->tickHook.Reset();
    lifecycle_->lateTickHook.Reset();
    auto& disposables = lifecycle_->disposables;
    while (!disposables.empty()) {
      // Popped before the call, because Dispose may destroy a component whose watch then erases
      // from this same list.
      IDisposable* item = disposables.back().item;
      disposables.pop_back();
      try {
        item->Dispose();
      } catch (const std::exception& e) {
        LogFailure("Dispose failed", e);
      }
    }
    lifecycle_.reset();
  }
  watches_.clear();
  started_ = false;
  // Emptied so that a later Start makes its objects anew instead of handing out destroyed ones.
  for (auto& binding : bindings_) {
    if (binding->slot) {
      binding->slot->instance = nullptr;
    }
  }
  // Newest first: whatever was built from another goes before it.
  while (!owned_.empty()) {
    auto object = std::move(owned_.back());
    owned_.pop_back();
    object.reset();
  }
}

void Container::WatchLifetime(detail::Binding& binding, void* instance,
                              const CancellationToken& lifetime) {
  watches_.push_back(lifetime.OnCancelled([this, &binding, instance] {
    // The slot may hold a newer instance by the time an old one dies, so it is emptied only if it
    // still holds this one. The next request then runs `create` again.
    if (binding.slot && binding.slot->instance == instance) {
      binding.slot->instance = nullptr;
    }
    if (lifecycle_) {
      Forget(lifecycle_->initializables, instance);
      Forget(lifecycle_->tickables, instance);
      Forget(lifecycle_->lateTickables, instance);
      Forget(lifecycle_->disposables, instance);
    }
  }));
}

void Container::BindType(const reflect::TypeInfo& type, RuntimeBinding how) {
  const detail::InjectableEntry* entry = detail::FindInjectable(type.Id());
  if (entry == nullptr && !type.CanCreate()) {
    throw BindingError("'" + std::string(type.FullName()) +
                       "' cannot be made by the container: declare it with ZORREL_INJECTABLE");
  }
  std::vector<detail::Contract> contracts;
  // A type can come up twice, as when a class and its base declare the same interface. Listed
  // twice, this one binding would stand twice in the table and Find would report two bindings.
  auto add = [&contracts](detail::Contract contract) {
    for (const auto& known : contracts) {
      if (known.type == contract.type)
        return;
    }
    contracts.push_back(contract);
  };
  if (how.self)
    add({type.Id(), nullptr, &type, &type});
  if (how.interfaces && entry != nullptr) {
    for (const auto& contract : entry->interfaces)
      add(contract);
  } else if (how.interfaces) {
    for (const reflect::TypeInfo* t = &type; t != nullptr; t = t->Base()) {
      for (const auto& iface : t->Interfaces()) {
        const reflect::TypeInfo& to = iface();
        add({to.Id(), nullptr, &type, &to});
      }
    }
  }
  detail::Binding& binding = AddBinding(std::move(contracts));
  binding.concrete = type.Id();
  binding.scope = how.single ? detail::Scope::Single : detail::Scope::Cached;
  binding.eager = how.eager;
  if (entry != nullptr) {
    // Holding the entry by pointer works because the map's elements do not move when others are
    // added.
    binding.create = [entry](Container& c, detail::Binding&) { return c.Own(entry->create(c)); };
  } else {
    binding.create = [&type](Container& c, detail::Binding&) {
      // The registry made the object, so the deleter gives it back there; a void pointer alone
      // cannot run the destructor. `type` is held by reference and must outlive the container.
      return c.Own(std::shared_ptr<void>(type.CreateRaw(), [&type](void* p) { type.Destroy(p); }));
    };
  }
  Finish(binding);
}

namespace detail {
namespace {

// Made on first use, so AddInjectable also works from a static's initializer, whatever the order.
std::unordered_map<std::type_index, InjectableEntry>& Injectables() {
  static std::unordered_map<std::type_index, InjectableEntry> entries;
  return entries;
}

}  // namespace

void AddInjectable(std::type_index type, InjectableEntry entry) {
  Injectables().insert_or_assign(type, std::move(entry));
}

const InjectableEntry* FindInjectable(std::type_index type) {
  auto it = Injectables().find(type);
  return it == Injectables().end() ? nullptr : &it->second;
}

serial::Json ReadResource(const std::string& path) {
  const std::filesystem::path relative(path);
  for (const auto& part : relative) {
    if (part == "..") {
      throw InjectionError("Resource path '" + path + "' leaves the resources");
    }
  }
  // Joining an absolute path with `/` drops what stands to its left, so the read would not start
  // at Resources.
  if (relative.is_absolute()) {
    throw InjectionError("Resource path '" + path + "' must be relative to the resources");
  }
  const std::filesystem::path file =
      engine::Host::Current().dataPath() / "Resources" / (path + ".json");
  std::ifstream in(file);
  if (!in) {
    throw ResolveError("Resource '" + path + "' was not found (looked for " + file.string() + ")");
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return serial::ParseJson(text);
  } catch (const std::exception& e) {
    throw InjectionError("Resource '" + path + "' is not valid JSON: " + e.what());
  }
}

}  // namespace detail
}  // namespace zorrel::di
