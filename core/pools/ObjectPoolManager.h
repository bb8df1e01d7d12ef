// Per-template pools of world objects, indicators, list items and sources: copies are spawned
// from and recycled into their template's pool instead of being made and destroyed. Templates
// are given directly or loaded by asset key (then kept, not tied to a scene, until the
// template's pool is cleaned up). One manager for the run, reachable as Instance().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Ref.h"

namespace zorrel::engine {
class GameObject;
class Transform;
}  // namespace zorrel::engine
namespace zorrel::di {
class Container;
}

namespace zorrel::core {

class IGameAssets;
class ObjectPool;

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
  async::Task<ObjectPool*> CreatePool(std::string prefabName, int initialPoolSize,
                                      engine::GameObject* root = nullptr);

  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent,
                            glm::vec3 position, glm::quat rotation);
  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent,
                            glm::vec3 position) {
    return Spawn(prefab, parent, position, glm::quat(1, 0, 0, 0));
  }
  engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position, glm::quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent) {
    return Spawn(prefab, parent, glm::vec3(0), glm::quat(1, 0, 0, 0));
  }
  engine::GameObject* Spawn(engine::GameObject* prefab, glm::vec3 position) {
    return Spawn(prefab, nullptr, position, glm::quat(1, 0, 0, 0));
  }
  engine::GameObject* Spawn(engine::GameObject* prefab) {
    return Spawn(prefab, nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0));
  }
  // By asset key: every caller of one key waits for the same load.
  async::Task<engine::GameObject*> Spawn(std::string prefabName, engine::Transform* parent,
                                         glm::vec3 position, glm::quat rotation);
  async::Task<engine::GameObject*> Spawn(std::string prefabName) {
    return Spawn(std::move(prefabName), nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0));
  }

  // Takes a copy back; with a parent it is moved under it (keeping its world pose).
  void Recycle(engine::GameObject* obj, engine::Transform* parent = nullptr);
  // Takes the copy back after `delay` seconds of game time (not when it died meanwhile).
  async::Task<> Recycle(engine::GameObject* obj, float delay);
  void RecycleAll(engine::GameObject* prefab);
  void RecycleAll();

  int CountPooled(engine::GameObject* prefab) const;
  int CountSpawned(engine::GameObject* prefab) const;
  int CountAllPooled() const;
  std::vector<engine::GameObject*> GetPooled(engine::GameObject* prefab,
                                             std::vector<engine::GameObject*>* list = nullptr,
                                             bool appendList = false) const;
  std::vector<engine::GameObject*> GetSpawned(engine::GameObject* prefab,
                                              std::vector<engine::GameObject*>* list = nullptr,
                                              bool appendList = false) const;

  void CleanUpPooled(engine::GameObject* prefab);
  void CleanUpAll(engine::GameObject* prefab);
  void DestroyPool(engine::GameObject* prefab);

 private:
  struct Spawned {
    engine::Ref<engine::GameObject> object;
    engine::Ref<ObjectPool> pool;
  };
  ObjectPool* PoolOf(const engine::GameObject* prefab) const;
  // The copies of `pool` that are out, in the order they were made.
  std::vector<engine::GameObject*> SpawnedCopies(const ObjectPool* pool) const;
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
  std::unordered_map<std::string, engine::GameObject*> cachedLoadedPrefab;
  std::unordered_map<std::uint64_t, std::string> mapPrefabToKey;  // by the template's serial
  std::unordered_map<std::string, std::shared_ptr<async::CompletionSource<engine::GameObject*>>>
      prefabNameToLoadingTask;
  engine::Ref<engine::GameObject> defaultRoot;
};

}  // namespace zorrel::core
