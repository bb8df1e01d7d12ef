// The pool operations written on templates, objects and components, each forwarding to the
// run's object pool manager (which must exist: a missing one is a programming error).
#pragma once

#include <vector>

#include "core/pools/ObjectPoolManager.h"
#include "platform/engine/GameObject.h"

namespace zorrel::core::ObjectPoolExtensions {

inline ObjectPoolManager& Manager() {
  ObjectPoolManager* manager = ObjectPoolManager::Instance();
  if (manager == nullptr)
    throw std::logic_error("No object pool manager in this run");
  return *manager;
}

inline ObjectPool* CreatePool(engine::GameObject* prefab, engine::GameObject* root = nullptr) {
  return Manager().CreatePool(prefab, 0, root);
}
inline ObjectPool* CreatePool(engine::GameObject* prefab, int initialPoolSize,
                              engine::GameObject* root = nullptr) {
  return Manager().CreatePool(prefab, initialPoolSize, root);
}
template <class... Args>
engine::GameObject* Spawn(engine::GameObject* prefab, Args&&... args) {
  return Manager().Spawn(prefab, std::forward<Args>(args)...);
}
// The component forms: spawn the component's object and return the copy's component.
template <class T, class... Args>
requires std::is_base_of_v<engine::Component, T> T* Spawn(T* prefab, Args&&... args) {
  engine::GameObject* copy = Manager().Spawn(prefab != nullptr ? &prefab->gameObject() : nullptr,
                                             std::forward<Args>(args)...);
  return copy != nullptr ? copy->GetComponent<T>() : nullptr;
}
inline void Recycle(engine::GameObject* obj, engine::Transform* parent = nullptr) {
  Manager().Recycle(obj, parent);
}
template <class T>
requires std::is_base_of_v<engine::Component, T>
void Recycle(T* component) {
  Manager().Recycle(component != nullptr ? &component->gameObject() : nullptr, nullptr);
}
inline void RecycleAll(engine::GameObject* prefab) {
  Manager().RecycleAll(prefab);
}
inline int CountPooled(engine::GameObject* prefab) {
  return Manager().CountPooled(prefab);
}
inline int CountSpawned(engine::GameObject* prefab) {
  return Manager().CountSpawned(prefab);
}
inline std::vector<engine::GameObject*> GetSpawned(engine::GameObject* prefab,
                                                   std::vector<engine::GameObject*>* list = nullptr,
                                                   bool appendList = false) {
  return Manager().GetSpawned(prefab, list, appendList);
}
inline std::vector<engine::GameObject*> GetPooled(engine::GameObject* prefab,
                                                  std::vector<engine::GameObject*>* list = nullptr,
                                                  bool appendList = false) {
  return Manager().GetPooled(prefab, list, appendList);
}
inline void CleanUpPooled(engine::GameObject* prefab) {
  Manager().CleanUpPooled(prefab);
}
inline void CleaUpAll(engine::GameObject* prefab) {
  Manager().CleanUpAll(prefab);
}
inline void DestroyPool(engine::GameObject* prefab) {
  Manager().DestroyPool(prefab);
}

}  // namespace zorrel::core::ObjectPoolExtensions
