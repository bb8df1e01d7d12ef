/*
 * Builds and ends the two kinds of context. The project context sits in a slot owned by the
 * current Host, and a scene's context takes that container as parent if one exists when it is
 * built, or has no parent otherwise. Both run their installers before starting the container, and
 * both drop the half-built context and rethrow if starting fails. Scene building also looks up
 * each component's injector in a process-wide table keyed by type.
 */
#include "platform/di/Context.h"

#include <unordered_map>

#include "platform/di/SceneInjection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace zorrel::di {
namespace {

// The Host keeps the run's project context, so one run never sees another's.
struct ProjectSlot {
  std::unique_ptr<ProjectContext> context;
  ~ProjectSlot() {
    // Unset before it goes, so the services it disposes see no half-dead context.
    auto ending = std::move(context);
    ending.reset();
  }
};

std::unordered_map<std::type_index, detail::SceneInjector>& SceneInjectors() {
  // Created on first call, so injectors can be registered during static initialization in any
  // order.
  static std::unordered_map<std::type_index, detail::SceneInjector> injectors;
  return injectors;
}

}  // namespace

namespace detail {

void AddSceneInjector(std::type_index type, SceneInjector injector) {
  // A second registration for the same type replaces the first.
  SceneInjectors().insert_or_assign(type, injector);
}

SceneInjector FindSceneInjector(std::type_index type) {
  auto it = SceneInjectors().find(type);
  return it == SceneInjectors().end() ? nullptr : it->second;
}

}  // namespace detail

ProjectContext& ProjectContext::Create(const std::function<void(Container&)>& install) {
  auto& slot = engine::Host::Current().Get<ProjectSlot>();
  if (slot.context) {
    throw InjectionError("The project context of this run exists already");
  }
  auto context = std::make_unique<ProjectContext>();
  context->container().SetKeepObjectsAcrossLoads(true);
  // The slot is still empty here, so TryCurrent() returns null inside `install`, and a throw
  // leaves nothing to undo.
  install(context->container());
  ProjectContext& ref = *context;
  // Stored before Start() so that services made while starting can reach Current().
  slot.context = std::move(context);
  try {
    ref.Start();
  } catch (...) {
    slot.context.reset();
    throw;
  }
  return ref;
}

ProjectContext* ProjectContext::TryCurrent() {
  engine::Host* host = engine::Host::TryCurrent();
  if (host == nullptr)
    return nullptr;
  auto* slot = host->TryGet<ProjectSlot>();
  return slot ? slot->context.get() : nullptr;
}

ProjectContext& ProjectContext::Current() {
  ProjectContext* context = TryCurrent();
  if (context == nullptr)
    throw InjectionError("No project context was created for this run");
  return *context;
}

void ProjectContext::Destroy() {
  engine::Host* host = engine::Host::TryCurrent();
  if (host == nullptr)
    return;
  if (auto* slot = host->TryGet<ProjectSlot>()) {
    // Emptying the slot first makes TryCurrent() return null during disposal; afterwards Create()
    // may be called again.
    auto ending = std::move(slot->context);
    ending.reset();
  }
}

void SceneContext::AddInstaller(std::function<void(Container&)> install) {
  installers_.push_back(std::move(install));
}

Container& SceneContext::container() {
  if (!context_) {
    Build();
  }
  return context_->container();
}

void SceneContext::Build() {
  // Awake() comes here even when container() has already built the context; the second call must
  // not install twice.
  if (context_) {
    return;
  }
  ProjectContext* project = ProjectContext::TryCurrent();
  // Set before the installers run, so a nested container() call gets this container instead of
  // building again.
  context_ = std::make_unique<Context>(project ? &project->container() : nullptr);
  Container& c = context_->container();
  try {
    for (MonoInstaller* installer : gameObject().GetComponents<MonoInstaller>()) {
      c.Install(*installer);
    }
    for (const auto& install : installers_) {
      install(c);
    }
    // Runs after all bindings are in, since injected members may need any of them.
    InjectSceneComponents(c);
    context_->Start();
  } catch (...) {
    // Leaves the scene unbuilt, so the next container() call tries again from the start.
    context_.reset();
    throw;
  }
}

void SceneContext::InjectSceneComponents(Container& c) {
  for (engine::Component* component :
       engine::FindObjectsOfType<engine::Component>(gameObject().scene(), true)) {
    // typeid on a reference gives the object's runtime class. The match is exact: a class derived
    // from a registered one needs its own entry.
    const engine::Component& object = *component;
    if (detail::SceneInjector inject = detail::FindSceneInjector(typeid(object)))
      inject(c, *component);
  }
}

void SceneContext::OnDestroy() {
  // IsBuilt() is already false while the services are being disposed.
  auto ending = std::move(context_);
  ending.reset();
}

}  // namespace zorrel::di
