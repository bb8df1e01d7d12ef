// Contexts: where the containers live. The project context lives for the whole run; each loaded
// scene has a context whose container falls back to the project's, so a scene service can take
// a project service but not the other way round. Building a context runs its installers and
// starts its container (eager services, Initialize in binding order, ticking); ending it
// disposes its services in reverse order and destroys them, leaving the parent's alone.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"

namespace zorrel::di {

class Context {
 public:
  explicit Context(Container* parent = nullptr) : container_(parent) {}
  virtual ~Context() { container_.Stop(); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Container& container() { return container_; }

  template <class I, class... A>
  Context& Install(A&&... args) {
    container_.Install<I>(std::forward<A>(args)...);
    return *this;
  }
  Context& Install(InstallerBase& installer) {
    container_.Install(installer);
    return *this;
  }
  Context& Install(const std::function<void(Container&)>& bindings) {
    bindings(container_);
    return *this;
  }
  // Ends the installing: makes the eager services and initializes the handlers.
  void Start() { container_.Start(); }
  // Disposes and destroys this context's services (the destructor does it too).
  void Stop() { container_.Stop(); }
  bool IsStarted() const { return container_.IsStarted(); }

 private:
  Container container_;
};

// The context of the whole run, kept by the Host (so it ends with the run). The objects its
// bindings make are kept across scene loads.
class ProjectContext final : public Context {
 public:
  ProjectContext() = default;

  // Builds the run's project context: `install` adds its bindings, then it starts.
  static ProjectContext& Create(const std::function<void(Container&)>& install);
  template <class... Installers>
  static ProjectContext& Create() {
    return Create([](Container& c) { (c.Install<Installers>(), ...); });
  }
  static ProjectContext* TryCurrent();
  // The run's project context; fails when none was created.
  static ProjectContext& Current();
  // Ends the project context before the run ends.
  static void Destroy();
};

// An installer set on a scene object (the scene's installer, with the fields the scene gives it).
class MonoInstaller : public engine::Component, public InstallerBase {};

// The context of one loaded scene, a component on one of its objects. It is built when its
// object wakes (or when its container is first asked for, if that comes sooner): its parent is
// the run's project context, its installers are the MonoInstallers on its object, in component
// order, then those added by code. Then it fills the injected members of the components of its
// scene that ask for it (ZORREL_SCENE_INJECTED, platform/di/SceneInjection.h), before they wake,
// and starts. It ends, disposing its services, when its object is destroyed (the scene unloads).
class SceneContext final : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -9999;

  // Bindings from code, run after the object's installers; add them before the object wakes.
  void AddInstaller(std::function<void(Container&)> install);
  Container& container();
  bool IsBuilt() const { return context_ != nullptr; }

  void Awake() override { Build(); }
  void OnDestroy() override;

 private:
  void Build();
  void InjectSceneComponents(Container& c);

  std::unique_ptr<Context> context_;
  std::vector<std::function<void(Container&)>> installers_;
};

inline const bool kSceneContextRegistered =
    (engine::ComponentRegistry::Global().Register<SceneContext>("SceneContext"), true);

}  // namespace zorrel::di
