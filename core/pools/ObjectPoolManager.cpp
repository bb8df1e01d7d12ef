/*
 * Lends out copies of templates and takes them back, keeping one ObjectPool per template and a
 * record of each copy that is out. Templates and copies are identified by handle serial, and weak
 * references show when an object has died. Spawning by name loads the template first, caches it
 * and then joins the plain Spawn. Recycling moves a copy from the record back into its pool.
 * Cleaning up recycles before it destroys, so copies that are out are covered as well.
 */
#include "core/pools/ObjectPoolManager.h"

#include <algorithm>

#include "core/assets/IGameAssets.h"
#include "core/pools/ObjectPool.h"
#include "platform/async/Waits.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {
namespace {
ObjectPoolManager* g_instance = nullptr;

// A parent that is gone, or goes at the end of this frame (itself or one above it).
bool IsGoing(const engine::Transform* parent) {
  // Destroying an object takes its children along, so the whole chain is checked; a null parent is
  // not going.
  for (const engine::Transform* at = parent; at != nullptr; at = at->parent()) {
    if (at->gameObject().IsDestroying())
      return true;
  }
  return false;
}
}  // namespace

// Null gives 0, which PoolOf treats as having no pool.
std::uint64_t ObjectPoolManager::SerialOf(const engine::GameObject* object) {
  return object != nullptr ? object->Handle().serial : 0;
}

ObjectPoolManager::ObjectPoolManager(IGameAssets& assets, di::Container& container)
    : gameAssets(assets), diContainer(container) {
  g_instance = this;
}

ObjectPoolManager::~ObjectPoolManager() {
  if (g_instance == this)
    g_instance = nullptr;
}

ObjectPoolManager* ObjectPoolManager::Instance() {
  return g_instance;
}

// Null means either no entry or an entry whose pool object has died; CreatePool clears the latter
// before adding a new one.
ObjectPool* ObjectPoolManager::PoolOf(std::uint64_t prefab) const {
  if (prefab == 0)
    return nullptr;
  for (const auto& entry : prefabToObjectPool) {
    if (entry.prefab == prefab)
      return entry.pool.Get();
  }
  return nullptr;
}

engine::GameObject& ObjectPoolManager::ChooseRoot(engine::GameObject* root) {
  if (root != nullptr)
    return *root;
  // The default root is made on first need, and again if the previous one was destroyed.
  if (engine::GameObject* existing = defaultRoot.Get())
    return *existing;
  engine::GameObject& created = engine::GameObject::Create("ObjectPoolManager");
  defaultRoot = engine::Ref<engine::GameObject>(created);
  return created;
}

ObjectPool* ObjectPoolManager::CreatePool(engine::GameObject* prefab, int initialPoolSize,
                                          engine::GameObject* root) {
  if (prefab == nullptr)
    return nullptr;
  // An existing pool is returned as it is: the size and root passed now have no effect.
  if (ObjectPool* existing = PoolOf(SerialOf(prefab)))
    return existing;
  // A pool whose object died is forgotten before a new one is made.
  std::erase_if(prefabToObjectPool,
                [&](const PoolEntry& e) { return e.prefab == SerialOf(prefab); });

  engine::GameObject& poolObject = engine::GameObject::Create("[Pool] " + prefab->name());
  poolObject.transform().SetParent(&ChooseRoot(root).transform(), false);
  ObjectPool& pool = poolObject.AddComponent<ObjectPool>();
  prefabToObjectPool.push_back({SerialOf(prefab), engine::Ref<ObjectPool>(pool)});
  pool.prefab = prefab;
  // These copies wait inactive, ready for Spawn; a size of zero or less makes none.
  for (int i = 0; i < initialPoolSize; ++i) {
    engine::GameObject& copy = engine::Instantiate(*prefab, &poolObject.transform(), false);
    copy.SetActive(false);
    pool.pooledObjects.emplace_back(copy);
  }
  return &pool;
}

engine::GameObject* ObjectPoolManager::Spawn(engine::GameObject* prefab, engine::Transform* parent,
                                             glm::vec3 position, glm::quat rotation) {
  if (prefab == nullptr)
    return nullptr;
  ObjectPool* pool = PoolOf(SerialOf(prefab));
  // A first spawn makes a pool of one copy and takes it at once; a second spawn while that copy is
  // out instantiates another.
  if (pool == nullptr)
    pool = CreatePool(prefab, 1, nullptr);
  engine::GameObject& copy = pool->Spawn(parent, position, rotation);
  const std::uint64_t serial = SerialOf(&copy);
  Spawned entry{engine::Ref<engine::GameObject>(copy), engine::Ref<ObjectPool>(*pool)};
  // Map nodes kept by earlier recycles are reused, which saves an allocation per spawn. A serial
  // still on record is overwritten in place instead, because inserting a node under an existing
  // key would fail.
  if (spareNodes_.empty() || spawnedObjToObjectPool.contains(serial)) {
    spawnedObjToObjectPool[serial] = std::move(entry);
  } else {
    SpawnedMap::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    // A key can be changed only while its node is outside the map.
    node.key() = serial;
    node.mapped() = std::move(entry);
    spawnedObjToObjectPool.insert(std::move(node));
  }
  return &copy;
}

// The two maps mirror each other: name to template for spawning, serial to name so that
// CleanUpAllOf can release the asset. The first template remembered for a name stays.
void ObjectPoolManager::Remember(const std::string& key, engine::GameObject* prefab) {
  if (cachedLoadedPrefab.contains(key))
    return;
  cachedLoadedPrefab[key] = engine::Ref<engine::GameObject>(prefab);
  mapPrefabToKey[SerialOf(prefab)] = key;
}

async::Task<engine::GameObject*> ObjectPoolManager::LoadTemplate(const std::string& prefabName) {
  auto handle = gameAssets.LoadAssetAsync<engine::GameObject>(prefabName, false, "");
  auto prefab = co_await handle.Task();
  co_return prefab.get();
}

async::Task<engine::GameObject*> ObjectPoolManager::Spawn(std::string prefabName,
                                                          engine::Transform* parent,
                                                          glm::vec3 position, glm::quat rotation) {
  // Held weakly, since the parent may be destroyed while the template loads.
  engine::Ref<engine::Transform> parentRef(parent);
  auto cached = cachedLoadedPrefab.find(prefabName);
  if (cached == cachedLoadedPrefab.end()) {
    auto loading = prefabNameToLoadingTask.find(prefabName);
    std::shared_ptr<async::CompletionSource<engine::GameObject*>> load;
    // Spawns of the same name during a load wait on that one load: three calls in a row start one
    // load and yield three copies.
    if (loading != prefabNameToLoadingTask.end()) {
      load = loading->second;
    } else {
      load = std::make_shared<async::CompletionSource<engine::GameObject*>>();
      prefabNameToLoadingTask[prefabName] = load;
      // The load runs detached from the spawn that started it. The lambda captures nothing, so all
      // it needs lives in its parameters across the wait.
      [](ObjectPoolManager& self, std::string key,
         std::shared_ptr<async::CompletionSource<engine::GameObject*>> source) -> async::Task<> {
        try {
          engine::GameObject* prefab = co_await self.LoadTemplate(key);
          // The pending entry goes and the cache is filled before the result is set, so a resumed
          // waiter finds the template cached.
          self.prefabNameToLoadingTask.erase(key);
          self.Remember(key, prefab);
          source->TrySetResult(prefab);
        } catch (...) {
          // Removing the entry lets a later spawn try the load again, while those already waiting
          // receive the exception.
          self.prefabNameToLoadingTask.erase(key);
          source->TrySetException(std::current_exception());
        }
      }(*this, prefabName, load)
                                                                                      .Forget();
    }
    co_await *load;
    // Looked up again, because the earlier search ended before the load filled the cache.
    cached = cachedLoadedPrefab.find(prefabName);
  }
  engine::GameObject* prefab = cached != cachedLoadedPrefab.end() ? cached->second.Get() : nullptr;
  // A parent destroyed during the load counts as none: the copy comes out at the root.
  engine::Transform* under = parentRef.Get();
  co_return Spawn(prefab, IsGoing(under) ? nullptr : under, position, rotation);
}

async::Task<ObjectPool*> ObjectPoolManager::CreatePool(std::string prefabName, int initialPoolSize,
                                                       engine::GameObject* root) {
  // A root destroyed during the load becomes null, and ChooseRoot then falls back to the default
  // root.
  engine::Ref<engine::GameObject> rootRef(root);
  engine::GameObject* prefab = co_await LoadTemplate(prefabName);
  Remember(prefabName, prefab);
  co_return CreatePool(prefab, initialPoolSize, rootRef.Get());
}

void ObjectPoolManager::Recycle(engine::GameObject* obj, engine::Transform* parent) {
  auto it =
      obj != nullptr ? spawnedObjToObjectPool.find(SerialOf(obj)) : spawnedObjToObjectPool.end();
  // The record must exist and still refer to this very object; otherwise nothing changes except
  // for a logged error.
  if (it == spawnedObjToObjectPool.end() || it->second.object.Get() != obj) {
    if (obj != nullptr && !obj->IsDestroying()) {
      ObjectPool::LogNotOut(*obj);
    } else {
      engine::Debug::LogError("Object is null, it's already destroyed, can't recycle it!");
    }
    return;
  }
  if (ObjectPool* pool = it->second.pool.Get())
    pool->Recycle(obj);
  // Runs after the pool has moved the copy under itself, so a given parent wins and the copy waits
  // there.
  if (parent != nullptr)
    obj->transform().SetParent(parent, true);
  // Taking the record out marks the copy as no longer out, and a second recycle is then refused.
  // The node is kept for the next Spawn.
  spareNodes_.push_back(spawnedObjToObjectPool.extract(it));
}

async::Task<> ObjectPoolManager::Recycle(engine::GameObject* obj, float delay) {
  engine::Ref<engine::GameObject> ref(obj);
  co_await async::Delay(delay);
  if (engine::GameObject* alive = ref.Get()) {
    Recycle(alive, nullptr);
    co_return;
  }
  // It died while the recycle waited: nothing goes back, and the record of it as out goes.
  if (auto it = spawnedObjToObjectPool.find(ref.Handle().serial);
      it != spawnedObjToObjectPool.end() && it->second.object.Handle() == ref.Handle()) {
    spareNodes_.push_back(spawnedObjToObjectPool.extract(it));
  }
  // With null this only logs the error for a destroyed object.
  Recycle(nullptr, nullptr);
}

void ObjectPoolManager::RecycleAllOf(std::uint64_t prefab) {
  ObjectPool* pool = PoolOf(prefab);
  if (pool == nullptr)
    return;
  // A list is taken first, because each Recycle removes an entry from the map being read.
  const std::vector<engine::GameObject*> out = SpawnedCopies(pool);
  for (engine::GameObject* copy : out)
    Recycle(copy, nullptr);
  // Copies destroyed while out leave nothing behind.
  std::erase_if(spawnedObjToObjectPool, [&](const auto& item) {
    return item.second.pool.Get() == pool && item.second.object.Get() == nullptr;
  });
}

void ObjectPoolManager::RecycleAll() {
  // Walks a copy, so the list of pools may change while objects are deactivated.
  const auto entries = prefabToObjectPool;
  for (const auto& entry : entries)
    RecycleAllOf(entry.prefab);
}

// Counts waiting entries, including any whose copy was destroyed from outside and not yet skipped
// by a spawn; PooledCopies leaves those out.
int ObjectPoolManager::CountPooled(engine::GameObject* prefab) const {
  ObjectPool* pool = PoolOf(SerialOf(prefab));
  return pool != nullptr ? static_cast<int>(pool->pooledObjects.size()) : 0;
}

int ObjectPoolManager::CountSpawned(engine::GameObject* prefab) const {
  ObjectPool* pool = PoolOf(SerialOf(prefab));
  if (pool == nullptr)
    return 0;
  return static_cast<int>(std::count_if(
      spawnedObjToObjectPool.begin(), spawnedObjToObjectPool.end(), [&](const auto& item) {
        return item.second.pool.Get() == pool && item.second.object.Get() != nullptr;
      }));
}

int ObjectPoolManager::CountAllPooled() const {
  int total = 0;
  for (const auto& entry : prefabToObjectPool) {
    if (ObjectPool* pool = entry.pool.Get())
      total += static_cast<int>(pool->pooledObjects.size());
  }
  return total;
}

std::vector<engine::GameObject*> ObjectPoolManager::SpawnedCopies(const ObjectPool* pool) const {
  std::vector<engine::GameObject*> out;
  if (pool == nullptr)
    return out;
  for (const auto& [serial, spawned] : spawnedObjToObjectPool) {
    if (spawned.pool.Get() != pool)
      continue;
    if (engine::GameObject* copy = spawned.object.Get())
      out.push_back(copy);
  }
  // Stable order whatever the map's: the order the copies were made in.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return SerialOf(a) < SerialOf(b); });
  return out;
}

// Oldest first: the last one listed is the next to be handed out.
std::vector<engine::GameObject*> ObjectPoolManager::PooledCopies(std::uint64_t prefab) const {
  std::vector<engine::GameObject*> out;
  if (ObjectPool* pool = PoolOf(prefab)) {
    for (const auto& ref : pool->pooledObjects) {
      if (engine::GameObject* copy = ref.Get())
        out.push_back(copy);
    }
  }
  return out;
}

void ObjectPoolManager::CleanUpPooledOf(std::uint64_t prefab) {
  if (ObjectPool* pool = PoolOf(prefab))
    pool->CleanUpPooled();
}

// Also reached from ObjectPool::OnDestroy. The order matters: copies that are out return to the
// pool, the pool destroys what it holds, and the pool entry goes last because both steps find the
// pool through it.
void ObjectPoolManager::CleanUpAllOf(std::uint64_t prefab) {
  if (prefab == 0)
    return;
  RecycleAllOf(prefab);
  CleanUpPooledOf(prefab);
  // Only templates loaded by name have a key here; others have no asset to release.
  if (auto key = mapPrefabToKey.find(prefab); key != mapPrefabToKey.end()) {
    // Copied, since erasing the entry destroys the string it holds.
    const std::string name = key->second;
    mapPrefabToKey.erase(key);
    gameAssets.ReleaseAsset(name);
    cachedLoadedPrefab.erase(name);
  }
  std::erase_if(prefabToObjectPool, [&](const PoolEntry& e) { return e.prefab == prefab; });
}

// Destroys just the pool's object; its OnDestroy calls CleanUpAllOf for the rest.
void ObjectPoolManager::DestroyPool(engine::GameObject* prefab) {
  if (ObjectPool* pool = PoolOf(SerialOf(prefab)))
    engine::Object::Destroy(&pool->gameObject());
}

}  // namespace zorrel::core
