/*
 * Finds the container of the current scene by remembering one scene context per host run and
 * searching again only once that context is dead.
 */
#include "core/reflection/ContainerUtils.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace zorrel::core {

namespace {
// Kept with the run, so a new run never sees the last run's scene.
struct CurrentSceneContext {
  engine::Ref<di::SceneContext> context;
};
}  // namespace

engine::Ref<di::SceneContext>& ContainerUtils::currentSceneContext() {
  return engine::Host::Current().Get<CurrentSceneContext>().context;
}

di::Container* ContainerUtils::TryGetCurrentContainer() {
  engine::Ref<di::SceneContext>& current = currentSceneContext();
  // With scene A's context remembered, loading scene B beside it changes nothing; after A is
  // unloaded, the next call searches and remembers B's.
  if (!current.IsAlive())
    current = engine::FindObjectOfType<di::SceneContext>();
  return current.IsAlive() ? &current->container() : nullptr;
}

di::Container& ContainerUtils::GetCurrentContainer() {
  di::Container* container = TryGetCurrentContainer();
  if (container == nullptr) {
    throw std::logic_error(
        "[ContainerUtils] No scene context in the loaded scenes: the scene has no container");
  }
  return *container;
}

}  // namespace zorrel::core
