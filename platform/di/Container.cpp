#include "platform/di/Container.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "platform/di/Installer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::di {
namespace {

struct Frame {
  const std::type_info* type;
  const detail::Binding* binding;
};

// What is being built right now, outermost first. The game wires itself on the main thread.
std::vector<Frame>& BuildStack() {
  static std::vector<Frame> stack;
  return stack;
}

std::string Chain(std::size_t from, const std::type_info* last = nullptr) {
  std::string chain;
  const std::type_info* previous = nullptr;
  auto append = [&](const std::type_info& type) {
    if (previous != nullptr && *previous == type)
      return;  // the binding and its new object
    if (!chain.empty())
      chain += " -> ";
    chain += TypeName(type);
    previous = &type;
  };
  const auto& stack = BuildStack();
  for (std::size_t i = from; i < stack.size(); ++i)
    append(*stack[i].type);
  if (last != nullptr) {
    previous = nullptr;
    append(*last);
  }
  return chain;
}

bool IsLifecycle(const std::type_info& type) {
  return type == typeid(IInitializable) || type == typeid(ITickable) ||
         type == typeid(ILateTickable) || type == typeid(IDisposable);
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end())
    list.push_back(item);
}

void LogFailure(std::string_view what, const std::exception& error) {
  engine::Debug::LogException(fmt::format("[Container] {}: {}", what, error.what()));
}

}  // namespace

struct Container::Lifecycle {
  std::vector<IInitializable*> initializables;
  std::vector<ITickable*> tickables;
  std::vector<ILateTickable*> lateTickables;
  std::vector<IDisposable*> disposables;
  Subscription tickHook;
  Subscription lateTickHook;
};

Container::BuildScope::BuildScope(const std::type_info& type, const detail::Binding* binding) {
  BuildStack().push_back({&type, binding});
}
Container::BuildScope::~BuildScope() {
  BuildStack().pop_back();
}

Container::Container(Container* parent) : parent_(parent) {}

Container::~Container() {
  Stop();
}

detail::Binding& Container::AddBinding(std::vector<const std::type_info*> contracts) {
  auto binding = std::make_unique<detail::Binding>();
  for (const std::type_info* type : contracts)
    binding->contracts.push_back({type, nullptr});
  detail::Binding& ref = *binding;
  bindings_.push_back(std::move(binding));
  for (const auto& contract : ref.contracts)
    byContract_[*contract.type].push_back(&ref);
  return ref;
}

void Container::Discard(detail::Binding& binding) {
  binding.removed = true;
  for (const auto& contract : binding.contracts) {
    auto it = byContract_.find(*contract.type);
    if (it == byContract_.end())
      continue;
    std::erase(it->second, &binding);
    if (it->second.empty())
      byContract_.erase(it);
  }
}

void Container::Finish(detail::Binding& binding) {
  const std::string contract =
      binding.contracts.empty() ? std::string("nothing") : TypeName(*binding.contracts[0].type);
  if (!binding.create) {
    Discard(binding);
    throw BindingError(fmt::format(
        "The binding of '{}' has no source: bind it To<T>() a concrete class, or From an "
        "instance, a method, a resolve or a resource",
        contract));
  }
  for (const auto& c : binding.contracts) {
    for (const detail::Binding* other : byContract_[*c.type]) {
      if (other != &binding && *other->concrete == *binding.concrete) {
        Discard(binding);
        throw BindingError(fmt::format("'{}' is bound to '{}' twice in this context",
                                       TypeName(*binding.concrete), TypeName(*c.type)));
      }
    }
    binding.lifecycle = binding.lifecycle || IsLifecycle(*c.type);
  }
  switch (binding.scope) {
    case detail::Scope::Single: {
      auto& slot = singles_[*binding.concrete];
      if (!slot)
        slot = std::make_shared<detail::InstanceSlot>();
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

void Container::Unbind(const std::type_info& contract) {
  auto it = byContract_.find(contract);
  if (it == byContract_.end())
    return;
  const auto bindings = it->second;
  for (detail::Binding* binding : bindings)
    Discard(*binding);
}

bool Container::HasBinding(const std::type_info& contract) const {
  for (const Container* c = this; c != nullptr; c = c->parent_) {
    if (c->byContract_.contains(contract))
      return true;
  }
  return false;
}

void* Container::Own(std::shared_ptr<void> object) {
  void* raw = object.get();
  owned_.push_back(std::move(object));
  return raw;
}

void* Container::Instance(detail::Binding& binding) {
  if (binding.slot && binding.slot->instance != nullptr)
    return binding.slot->instance;
  const auto& stack = BuildStack();
  for (std::size_t i = 0; i < stack.size(); ++i) {
    if (stack[i].binding == &binding) {
      throw CycleError("Dependency cycle: " + Chain(i, binding.concrete));
    }
  }
  BuildScope scope(*binding.concrete, &binding);
  void* instance = binding.create(*this);
  if (binding.slot)
    binding.slot->instance = instance;
  return instance;
}

void* Container::Find(const std::type_info& type, bool required) {
  auto it = byContract_.find(type);
  if (it != byContract_.end() && !it->second.empty()) {
    if (it->second.size() > 1) {
      const auto& stack = BuildStack();
      throw ResolveError(fmt::format(
          "Found {} bindings for '{}' where one was asked for{}", it->second.size(), TypeName(type),
          stack.empty() ? "" : " by '" + TypeName(*stack.back().type) + "'"));
    }
    detail::Binding& binding = *it->second.front();
    return binding.Find(type)->cast(Instance(binding));
  }
  if (parent_ != nullptr)
    return parent_->Find(type, required);
  if (required)
    ThrowUnresolved(type);
  return nullptr;
}

void Container::FindAll(const std::type_info& type, const std::function<void(void*)>& each) {
  auto it = byContract_.find(type);
  if (it == byContract_.end())
    return;
  const auto bindings = it->second;  // making one may bind more
  for (detail::Binding* binding : bindings)
    each(binding->Find(type)->cast(Instance(*binding)));
}

void Container::ThrowUnresolved(const std::type_info& type) const {
  const auto& stack = BuildStack();
  std::string message = fmt::format("Unable to resolve '{}'", TypeName(type));
  if (stack.empty()) {
    message += " (asked for directly)";
  } else {
    message += fmt::format(" asked for by '{}'", TypeName(*stack.back().type));
    const std::string chain = Chain(0);
    if (chain.find(" -> ") != std::string::npos)
      message += " while building " + chain;
  }
  message += ": nothing is bound to it in this context or its parents";
  throw ResolveError(message);
}

void Container::Install(InstallerBase& installer) {
  installer.container_ = this;
  installer.InstallBindings();
}

void Container::Start() {
  if (started_)
    return;
  started_ = true;
  lifecycle_ = std::make_unique<Lifecycle>();
  Lifecycle& life = *lifecycle_;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    detail::Binding& binding = *bindings_[i];
    if (binding.removed || (!binding.eager && !binding.lifecycle))
      continue;
    void* instance = Instance(binding);
    for (const auto& c : binding.contracts) {
      void* as = c.cast(instance);
      if (*c.type == typeid(IInitializable))
        AddOnce(life.initializables, static_cast<IInitializable*>(as));
      if (*c.type == typeid(ITickable))
        AddOnce(life.tickables, static_cast<ITickable*>(as));
      if (*c.type == typeid(ILateTickable))
        AddOnce(life.lateTickables, static_cast<ILateTickable*>(as));
      if (*c.type == typeid(IDisposable))
        AddOnce(life.disposables, static_cast<IDisposable*>(as));
    }
  }
  for (IInitializable* item : life.initializables) {
    try {
      item->Initialize();
    } catch (const std::exception& e) {
      LogFailure("Initialize failed", e);
    }
  }
  engine::Host* host = engine::Host::TryCurrent();
  if (host == nullptr)
    return;
  if (!life.tickables.empty()) {
    life.tickHook = host->AddHook(engine::FramePhase::Update, [&life] {
      for (ITickable* item : life.tickables) {
        try {
          item->Tick();
        } catch (const std::exception& e) {
          LogFailure("Tick failed", e);
        }
      }
    });
  }
  if (!life.lateTickables.empty()) {
    life.lateTickHook = host->AddHook(engine::FramePhase::LateUpdate, [&life] {
      for (ILateTickable* item : life.lateTickables) {
        try {
          item->LateTick();
        } catch (const std::exception& e) {
          LogFailure("LateTick failed", e);
        }
      }
    });
  }
}

void Container::Stop() {
  if (lifecycle_) {
    lifecycle_->tickHook.Reset();
    lifecycle_->lateTickHook.Reset();
    auto& disposables = lifecycle_->disposables;
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) {
      try {
        (*it)->Dispose();
      } catch (const std::exception& e) {
        LogFailure("Dispose failed", e);
      }
    }
    lifecycle_.reset();
  }
  started_ = false;
  for (auto& binding : bindings_) {
    if (binding->slot)
      binding->slot->instance = nullptr;
  }
  // Newest first: whatever was built from another goes before it.
  while (!owned_.empty()) {
    auto object = std::move(owned_.back());
    owned_.pop_back();
    object.reset();
  }
}

namespace detail {

nlohmann::json ReadResource(const std::string& path) {
  const std::filesystem::path relative(path);
  for (const auto& part : relative) {
    if (part == "..")
      throw InjectionError("Resource path '" + path + "' leaves the resources");
  }
  if (relative.is_absolute()) {
    throw InjectionError("Resource path '" + path + "' must be relative to the resources");
  }
  const std::filesystem::path file =
      engine::Host::Current().dataPath() / "Resources" / (path + ".json");
  std::ifstream in(file);
  if (!in) {
    throw ResolveError("Resource '" + path + "' was not found (looked for " + file.string() + ")");
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw InjectionError("Resource '" + path + "' is not valid JSON: " + e.what());
  }
}

}  // namespace detail
}  // namespace zorrel::di
