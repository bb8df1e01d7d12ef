// The pool operations written on templates, objects and components, each forwarding to the
// run's object pool manager (which must exist: a missing one is a programming error).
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

// A template is named by its object or by one of its components; each form below takes either,
// and a component form answers with the copies' components.
template <class T>
concept PoolKey = std::is_same_v<T, engine::GameObject> || ComponentType<T>;

template <PoolKey T>
ObjectPool* CreatePool(T* prefab, engine::GameObject* root = nullptr) {
  return Manager().CreatePool(prefab, 0, root);
}
template <PoolKey T>
ObjectPool* CreatePool(T* prefab, int initialPoolSize, engine::GameObject* root = nullptr) {
  return Manager().CreatePool(prefab, initialPoolSize, root);
}

// The six forms of the manager's Spawn.
template <PoolKey T, class... Args>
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
template <PoolKey T>
void RecycleAll(T* prefab) {
  Manager().RecycleAll(prefab);
}

template <PoolKey T>
int CountPooled(T* prefab) {
  return Manager().CountPooled(prefab);
}
template <PoolKey T>
int CountSpawned(T* prefab) {
  return Manager().CountSpawned(prefab);
}

template <PoolKey T>
std::vector<T*> GetSpawned(T* prefab, std::vector<T*>* list = nullptr, bool appendList = false) {
  return Manager().GetSpawned(prefab, list, appendList);
}
template <PoolKey T>
std::vector<T*> GetPooled(T* prefab, std::vector<T*>* list = nullptr, bool appendList = false) {
  return Manager().GetPooled(prefab, list, appendList);
}

template <PoolKey T>
void CleanUpPooled(T* prefab) {
  Manager().CleanUpPooled(prefab);
}
template <PoolKey T>
void CleaUpAll(T* prefab) {
  Manager().CleanUpAll(prefab);
}
template <PoolKey T>
void DestroyPool(T* prefab) {
  if constexpr (std::is_same_v<T, engine::GameObject>)
    Manager().DestroyPool(prefab);
  else
    Manager().DestroyPool(ObjectOf(prefab));
}

}  // namespace zorrel::core::ObjectPoolExtensions
