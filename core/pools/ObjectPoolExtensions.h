// The pool operations written on templates, objects and components, each forwarding to the
// run's object pool manager (which must exist: a missing one is a programming error). The
// component forms take a template by one of its components and answer with the copies'
// components.
#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/pools/ObjectPoolManager.h"
#include "platform/engine/GameObject.h"

namespace zorrel::core::ObjectPoolExtensions {

template <class T>
concept ComponentType = std::is_base_of_v<engine::Component, T>;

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
template <ComponentType T>
ObjectPool* CreatePool(T* prefab, engine::GameObject* root = nullptr) {
  return Manager().CreatePool(prefab, 0, root);
}
template <ComponentType T>
ObjectPool* CreatePool(T* prefab, int initialPoolSize, engine::GameObject* root = nullptr) {
  return Manager().CreatePool(prefab, initialPoolSize, root);
}

// The six template forms and the six component forms of the manager's Spawn.
template <class... Args>
engine::GameObject* Spawn(engine::GameObject* prefab, Args&&... args) {
  return Manager().Spawn(prefab, std::forward<Args>(args)...);
}
template <ComponentType T, class... Args>
T* Spawn(T* prefab, Args&&... args) {
  return Manager().Spawn(prefab, std::forward<Args>(args)...);
}

inline void Recycle(engine::GameObject* obj, engine::Transform* parent = nullptr) {
  Manager().Recycle(obj, parent);
}
template <ComponentType T>
void Recycle(T* component) {
  Manager().Recycle(component);
}
inline void RecycleAll(engine::GameObject* prefab) {
  Manager().RecycleAll(prefab);
}
template <ComponentType T>
void RecycleAll(T* prefab) {
  Manager().RecycleAll(prefab);
}

inline int CountPooled(engine::GameObject* prefab) {
  return Manager().CountPooled(prefab);
}
inline int CountSpawned(engine::GameObject* prefab) {
  return Manager().CountSpawned(prefab);
}
template <ComponentType T>
int CountPooled(T* prefab) {
  return Manager().CountPooled(prefab);
}
template <ComponentType T>
int CountSpawned(T* prefab) {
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
template <ComponentType T>
std::vector<T*> GetSpawned(T* prefab, std::vector<T*>* list = nullptr, bool appendList = false) {
  return Manager().GetSpawned(prefab, list, appendList);
}
template <ComponentType T>
std::vector<T*> GetPooled(T* prefab, std::vector<T*>* list = nullptr, bool appendList = false) {
  return Manager().GetPooled(prefab, list, appendList);
}

inline void CleanUpPooled(engine::GameObject* prefab) {
  Manager().CleanUpPooled(prefab);
}
template <ComponentType T>
void CleanUpPooled(T* prefab) {
  Manager().CleanUpPooled(prefab);
}
inline void CleaUpAll(engine::GameObject* prefab) {
  Manager().CleanUpAll(prefab);
}
template <ComponentType T>
void CleaUpAll(T* prefab) {
  Manager().CleanUpAll(prefab);
}
inline void DestroyPool(engine::GameObject* prefab) {
  Manager().DestroyPool(prefab);
}
template <ComponentType T>
void DestroyPool(T* prefab) {
  Manager().DestroyPool(ObjectOf(prefab));
}

}  // namespace zorrel::core::ObjectPoolExtensions
