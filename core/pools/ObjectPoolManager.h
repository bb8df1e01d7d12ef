// Per-template pools of world objects, indicators, list items and sources: copies are spawned
// from and recycled into their template's pool instead of being made and destroyed. Templates
// are given directly or loaded by asset key (then kept, not tied to a scene, until the
// template's pool is cleaned up). One manager for the run, reachable as Instance().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zorrel::di {
class Container;
}

namespace zorrel::core {

class IGameAssets;
class ObjectPool;

// The object of a component given to the component forms; nullptr for none.
inline engine::GameObject* ObjectOf(const engine::Component* component) {
  return component != nullptr ? &component->gameObject() : nullptr;
}

class ObjectPoolManager {
 public:
  using Inject = di::Inject<IGameAssets, di::Container>;
  ObjectPoolManager(IGameAssets& gameAssets, di::Container& diContainer);
  ~ObjectPoolManager();
  ObjectPoolManager(const ObjectPoolManager&) = delete;
  ObjectPoolManager& operator=(const ObjectPoolManager&) = delete;

  // The manager of the run; null before the container made it.
  static ObjectPoolManager* Instance();

  ObjectPool* CreatePool(engine::GameObject* prefab, int initialPoolSize,
                         engine::GameObject* root = nullptr);
  template <class T>
  requires std::is_base_of_v<engine::Component, T> ObjectPool* CreatePool(
      T* prefab, int initialPoolSize, engine::GameObject* root = nullptr) {
    return CreatePool(ObjectOf(prefab), initialPoolSize, root);
  }
  async::Task<ObjectPool*> CreatePool(std::string prefabName, int initialPoolSize,
                                      engine::GameObject* root = nullptr);

  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent,
                            glm::vec3 position, glm::quat rotation);
  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent,
                            glm::vec3 position) {
    return Spawn(prefab, parent, position, Identity());
  }
  engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position, glm::quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent) {
    return Spawn(prefab, parent, glm::vec3(0), Identity());
  }
  engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position) {
    return Spawn(prefab, nullptr, position, Identity());
  }
  engine::GameObject* Spawn(engine::GameObject* prefab) {
    return Spawn(prefab, nullptr, glm::vec3(0), Identity());
  }
  // The six forms for a template given by one of its components: the copy's component T.
  template <class T, class... Args>
  requires std::is_base_of_v<engine::Component, T> T* Spawn(T* prefab, Args&&... args) {
    engine::GameObject* copy = Spawn(ObjectOf(prefab), std::forward<Args>(args)...);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }
  // By asset key: every caller of one key waits for the same load. A parent that dies during
  // the load counts as none.
  async::Task<engine::GameObject*> Spawn(std::string prefabName, engine::Transform* parent,
                                         glm::vec3 position, glm::quat rotation);
  async::Task<engine::GameObject*> Spawn(std::string prefabName, engine::Transform* parent) {
    return Spawn(std::move(prefabName), parent, glm::vec3(0), Identity());
  }
  async::Task<engine::GameObject*> Spawn(std::string prefabName, glm::vec3 position) {
    return Spawn(std::move(prefabName), nullptr, position, Identity());
  }
  async::Task<engine::GameObject*> Spawn(std::string prefabName, engine::Transform* parent,
                                         glm::vec3 position) {
    return Spawn(std::move(prefabName), parent, position, Identity());
  }
  async::Task<engine::GameObject*> Spawn(std::string prefabName, glm::vec3 position,
                                         glm::quat rotation) {
    return Spawn(std::move(prefabName), nullptr, position, rotation);
  }
  async::Task<engine::GameObject*> Spawn(std::string prefabName) {
    return Spawn(std::move(prefabName), nullptr, glm::vec3(0), Identity());
  }
  template <class T>
  requires std::is_base_of_v<engine::Component, T> async::Task<T*> Spawn(std::string prefabName) {
    engine::GameObject* copy = co_await Spawn(std::move(prefabName));
    co_return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }

  // Takes a copy back; with a parent it is moved under it (keeping its world pose).
  void Recycle(engine::GameObject* obj, engine::Transform* parent = nullptr);
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  void Recycle(T* component) { Recycle(ObjectOf(component), nullptr); }
  // Takes the copy back after `delay` seconds of game time; one that died meanwhile is an error.
  async::Task<> Recycle(engine::GameObject* obj, float delay);
  void RecycleAll(engine::GameObject* prefab) { RecycleAllOf(SerialOf(prefab)); }
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  void RecycleAll(T* prefab) { RecycleAll(ObjectOf(prefab)); }
  void RecycleAll();

  int CountPooled(engine::GameObject* prefab) const;
  int CountSpawned(engine::GameObject* prefab) const;
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  int CountPooled(T* prefab) const { return CountPooled(ObjectOf(prefab)); }
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  int CountSpawned(T* prefab) const { return CountSpawned(ObjectOf(prefab)); }
  int CountAllPooled() const;

  // The inactive (GetPooled) or spawned (GetSpawned) copies of a template, appended to `list`
  // (cleared first unless `appendList`; a new list when none) and returned. The component
  // forms list the copies' components T.
  std::vector<engine::GameObject*> GetPooled(engine::GameObject* prefab,
                                             std::vector<engine::GameObject*>* list = nullptr,
                                             bool appendList = false) const {
    return Collect(PooledCopies(SerialOf(prefab)), list, appendList);
  }
  std::vector<engine::GameObject*> GetSpawned(engine::GameObject* prefab,
                                              std::vector<engine::GameObject*>* list = nullptr,
                                              bool appendList = false) const {
    return Collect(SpawnedCopies(PoolOf(SerialOf(prefab))), list, appendList);
  }
  template <class T>
  requires std::is_base_of_v<engine::Component, T> std::vector<T*> GetPooled(
      T* prefab, std::vector<T*>* list = nullptr, bool appendList = false)
  const { return Collect(PooledCopies(SerialOf(ObjectOf(prefab))), list, appendList); }
  template <class T>
  requires std::is_base_of_v<engine::Component, T> std::vector<T*> GetSpawned(
      T* prefab, std::vector<T*>* list = nullptr, bool appendList = false)
  const { return Collect(SpawnedCopies(PoolOf(SerialOf(ObjectOf(prefab)))), list, appendList); }

  void CleanUpPooled(engine::GameObject* prefab) { CleanUpPooledOf(SerialOf(prefab)); }
  void CleanUpAll(engine::GameObject* prefab) { CleanUpAllOf(SerialOf(prefab)); }
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  void CleanUpPooled(T* prefab) { CleanUpPooled(ObjectOf(prefab)); }
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  void CleanUpAll(T* prefab) { CleanUpAll(ObjectOf(prefab)); }
  void DestroyPool(engine::GameObject* prefab);

 private:
  friend class ObjectPool;  // a dying pool cleans up after its template, which may be gone
  struct Spawned {
    engine::Ref<engine::GameObject> object;
    engine::Ref<ObjectPool> pool;
  };
  static glm::quat Identity() { return glm::quat(1, 0, 0, 0); }
  static std::uint64_t SerialOf(const engine::GameObject* object);

  // Templates are known by their serial, so a template destroyed before its pool (both in one
  // unloaded scene) is still cleaned up after without touching the dead object.
  ObjectPool* PoolOf(std::uint64_t prefab) const;
  void RecycleAllOf(std::uint64_t prefab);
  void CleanUpPooledOf(std::uint64_t prefab);
  void CleanUpAllOf(std::uint64_t prefab);
  // The copies of `pool` that are out, in the order they were made, and its inactive copies.
  std::vector<engine::GameObject*> SpawnedCopies(const ObjectPool* pool) const;
  std::vector<engine::GameObject*> PooledCopies(std::uint64_t prefab) const;
  template <class E>
  static std::vector<E*> Collect(const std::vector<engine::GameObject*>& copies,
                                 std::vector<E*>* list, bool appendList) {
    std::vector<E*> result;
    if (list != nullptr && appendList)
      result = *list;
    for (engine::GameObject* copy : copies) {
      if constexpr (std::is_same_v<E, engine::GameObject>) {
        result.push_back(copy);
      } else if (E* component = copy->GetComponent<E>()) {
        result.push_back(component);
      }
    }
    if (list != nullptr)
      *list = result;
    return result;
  }
  engine::GameObject& ChooseRoot(engine::GameObject* root);
  async::Task<engine::GameObject*> LoadTemplate(const std::string& prefabName);
  void Remember(const std::string& key, engine::GameObject* prefab);

  IGameAssets& gameAssets;
  di::Container& diContainer;
  // In creation order: RecycleAll goes pool by pool in this order.
  struct PoolEntry {
    std::uint64_t prefab;  // the template's serial
    engine::Ref<ObjectPool> pool;
  };
  std::vector<PoolEntry> prefabToObjectPool;
  using SpawnedMap = std::unordered_map<std::uint64_t, Spawned>;
  SpawnedMap spawnedObjToObjectPool;  // by the copy's serial
  // Map nodes of recycled copies, reused by the next spawns so a warm pool allocates nothing.
  std::vector<SpawnedMap::node_type> spareNodes_;
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> cachedLoadedPrefab;
  std::unordered_map<std::uint64_t, std::string> mapPrefabToKey;  // by the template's serial
  std::unordered_map<std::string, std::shared_ptr<async::CompletionSource<engine::GameObject*>>>
      prefabNameToLoadingTask;
  engine::Ref<engine::GameObject> defaultRoot;
};

}  // namespace zorrel::core
