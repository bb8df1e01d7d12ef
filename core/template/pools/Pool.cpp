/*
 * Fills pools on first use, hands out inactive copies and takes them back, with a registry
 * component doing the copying. A request runs Initialize, then Take, which finds a free copy or
 * grows the list, then Setup, which places and activates it. There is no release call: a copy is
 * free again once something deactivates it. Copies may be destroyed from outside, so list entries
 * are checked before use.
 */
#include "core/template/pools/Pool.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {

namespace {
// The registry of the run; a new run starts without one.
struct PoolRegistryState {
  engine::Ref<PoolManager> instance;
};
PoolRegistryState& Registry() {
  return engine::Host::Current().Get<PoolRegistryState>();
}
}  // namespace

// Only looks: without a host, or before registry state exists in it, the answer is null and
// nothing is created.
PoolManager* PoolManager::TryInstance() {
  engine::Host* host = engine::Host::TryCurrent();
  if (host == nullptr)
    return nullptr;
  PoolRegistryState* state = host->TryGet<PoolRegistryState>();
  return state == nullptr ? nullptr : state->instance.Get();
}

PoolManager& PoolManager::Instance() {
  if (PoolManager* found = TryInstance())
    return *found;
  return engine::GameObject::Create("[POOL MANAGER]").AddComponent<PoolManager>();
}

void PoolManager::Awake() {
  if (!Registry().instance.IsAlive())
    Registry().instance = this;
}

// Clears the entry only when it points at this component, so destroying a duplicate leaves the
// registered one in place.
void PoolManager::OnDestroy() {
  if (Registry().instance == this)
    Registry().instance.Reset();
}

bool PoolManager::HasPool(const std::string& name) const {
  return std::find(poolNames.begin(), poolNames.end(), name) != poolNames.end();
}

engine::GameObject& PoolManager::SpawnObject(const engine::GameObject& prefab,
                                             engine::Transform* container) {
  // Never lowered, so it counts copies ever made rather than living ones, and AddCopy can number
  // names with it.
  ++spawnedObjectsAmount_;
  return engine::Instantiate(prefab, container != nullptr ? container : &ObjectsContainer());
}

PoolSettings::PoolSettings(std::string name, engine::GameObject* singlePoolPrefab, int size,
                           bool willGrow, engine::Transform* objectsContainer)
    : name(std::move(name)),
      type(Pool::PoolType::Single),
      singlePoolPrefab(singlePoolPrefab),
      size(size),
      autoSizeIncrement(willGrow),
      objectsContainer(objectsContainer) {}

Pool::Pool(const PoolSettings& settings)
    : name(settings.name),
      type(settings.type),
      singlePoolPrefab(settings.singlePoolPrefab),
      multiPoolPrefabsList(settings.multiPoolPrefabsList),
      size(settings.size),
      autoSizeIncrement(settings.autoSizeIncrement),
      objectsContainer(settings.objectsContainer) {
  // Asks TryInstance so that building a pool does not create a registry. Without one, the pool
  // counts as made at run time.
  const PoolManager* registry = PoolManager::TryInstance();
  isRuntimeCreated = registry == nullptr || !registry->HasPool(name);
}

// Fills the pool once. A missing template logs an error and leaves inited false, so the next
// request tries again.
void Pool::Initialize() {
  if (inited)
    return;
  if (type == PoolType::Single) {
    pooledObjects.clear();
    const engine::GameObject* prefab = singlePoolPrefab.Get();
    if (prefab == nullptr) {
      engine::Debug::LogError(
          fmt::format("[PoolManager] There's no attached prefab at pool: \"{0}\"", name));
      return;
    }
    for (int i = 0; i < size; ++i)
      pooledObjects.push_back(AddCopy(*prefab, " ", false));
    inited = true;
    return;
  }
  multiPooledObjects.assign(multiPoolPrefabsList.size(), {});
  for (std::size_t i = 0; i < multiPoolPrefabsList.size(); ++i) {
    const engine::GameObject* prefab = multiPoolPrefabsList[i].prefab.Get();
    if (prefab == nullptr) {
      engine::Debug::LogError(
          fmt::format("[PoolManager] There's not attached prefab at pool: \"{0}\"", name));
      multiPooledObjects.clear();
      return;
    }
    for (int j = 0; j < size; ++j)
      multiPooledObjects[i].push_back(AddCopy(*prefab, " ", true));
  }
  inited = true;
}

// The name ends in the registry's count: the 13th copy of "Icon" is "Icon 13", or "Icon e13" when
// Take grew the list. The hook runs last, on an inactive copy, so PoolGeneric has cached its
// component before a caller receives it.
engine::GameObject& Pool::AddCopy(const engine::GameObject& prefab, const char* suffix,
                                  bool multi) {
  PoolManager& registry = PoolManager::Instance();
  engine::GameObject& copy = registry.SpawnObject(prefab, objectsContainer.Get());
  copy.SetName(prefab.name() + suffix + std::to_string(registry.SpawnedObjectsAmount()));
  copy.SetActive(false);
  if (multi) {
    InitGenericMultiObject(copy);
  } else {
    InitGenericSingleObject(copy);
  }
  return copy;
}

engine::GameObject* Pool::GetPooledObject(bool activateObject) {
  return GetPooledObject(PooledObjectSettings(activateObject, false));
}
engine::GameObject* Pool::GetHierarchyPooledObject(bool activateObject) {
  return GetPooledObject(PooledObjectSettings(activateObject, true));
}
engine::GameObject* Pool::GetPooledObject(glm::vec3 position, bool activateObject) {
  return GetPooledObject(PooledObjectSettings(activateObject, false).SetPosition(position));
}
engine::GameObject* Pool::GetHierarchyPooledObject(glm::vec3 position, bool activateObject) {
  return GetPooledObject(PooledObjectSettings(activateObject, true).SetPosition(position));
}

engine::GameObject* Pool::GetPooledObject(const PooledObjectSettings& settings) {
  if (type == PoolType::Multi)
    return GetPooledObjectMultiType(settings);
  Initialize();
  const engine::GameObject* prefab = singlePoolPrefab.Get();
  // The template may have gone since the pool was filled; then no request is served, even if free
  // copies remain.
  if (!inited || prefab == nullptr)
    return nullptr;
  return Take(pooledObjects, *prefab, false, settings);
}

// Scans from the front and grows only when every copy is busy. A copy handed out with activate
// false still counts as free, so the caller must activate it before the next request or receive
// the same object again.
engine::GameObject* Pool::Take(std::vector<engine::Ref<engine::GameObject>>& list,
                               const engine::GameObject& prefab, bool multi,
                               const PooledObjectSettings& settings) {
  for (auto& entry : list) {
    engine::GameObject* object = entry.Get();
    if (object == nullptr || object->IsDestroying()) {
      // Someone else destroyed this copy: a fresh one takes its place.
      object = &AddCopy(prefab, " ", multi);
      entry = object;
    }
    // A copy that is active itself but under an inactive parent is busy by activeSelf and free by
    // activeInHierarchy.
    const bool busy =
        settings.useActiveOnHierarchy ? object->activeInHierarchy() : object->activeSelf();
    if (!busy) {
      Setup(*object, settings);
      return object;
    }
  }
  if (!autoSizeIncrement)
    return nullptr;
  engine::GameObject& grown = AddCopy(prefab, " e", multi);
  list.push_back(grown);
  Setup(grown, settings);
  return &grown;
}

engine::GameObject* Pool::GetPooledObjectMultiType(const PooledObjectSettings& settings) {
  Initialize();
  if (!inited)
    return nullptr;
  // The weights are laid end to end from 0, and the entry whose interval holds the value wins.
  // Weights 50, 30 and 20 give 0-49, 50-79 and 80-99, so 60 picks the second. An entry of weight 0
  // has an empty interval and is never picked.
  int weightsSum = 0;
  for (const auto& entry : multiPoolPrefabsList)
    weightsSum += entry.weight;
  const int value = engine::Host::Current().random().Range(0, weightsSum);
  int upper = 0;
  for (std::size_t i = 0; i < multiPoolPrefabsList.size(); ++i) {
    const int lower = upper;
    upper += multiPoolPrefabsList[i].weight;
    if (value >= lower && value < upper) {
      const engine::GameObject* prefab = multiPoolPrefabsList[i].prefab.Get();
      if (prefab == nullptr)
        return nullptr;
      return Take(multiPooledObjects[i], *prefab, true, settings);
    }
  }
  engine::Debug::LogError(
      fmt::format("[Pool Manager] Random value({0}) is out of weights sum range at pool: \"{1}\"",
                  value, name));
  return nullptr;
}

// The parent is set first because local values are relative to it. Each world value precedes its
// local counterpart, so the local one wins when both are set. Activation comes last, so the object
// wakes already in place.
void Pool::Setup(engine::GameObject& object, const PooledObjectSettings& settings) {
  engine::Transform& transform = object.transform();
  if (settings.applyParent)
    transform.SetParent(settings.parent);
  if (settings.position)
    transform.SetPosition(*settings.position);
  if (settings.localPosition)
    transform.SetLocalPosition(*settings.localPosition);
  if (settings.eulerRotation)
    transform.SetEulerAngles(*settings.eulerRotation);
  if (settings.localEulerRotation)
    transform.SetLocalEulerAngles(*settings.localEulerRotation);
  if (settings.rotation)
    transform.SetRotation(*settings.rotation);
  if (settings.localRotation)
    transform.SetLocalRotation(*settings.localRotation);
  if (settings.localScale)
    transform.SetLocalScale(*settings.localScale);
  object.SetActive(settings.activate);
}

void Pool::ReturnToPoolEverything(bool resetParrent) {
  engine::Transform* container = objectsContainer.Get();
  // The shared container is fetched only when copies are reparented, so a plain recall does not
  // create a registry.
  if (resetParrent && container == nullptr)
    container = &PoolManager::Instance().ObjectsContainer();
  auto recall = [&](std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const auto& entry : list) {
      engine::GameObject* object = entry.Get();
      if (object == nullptr)
        continue;
      if (resetParrent)
        object->transform().SetParent(container, true);
      object->SetActive(false);
    }
  };
  recall(pooledObjects);
  for (auto& list : multiPooledObjects)
    recall(list);
}

// The count is a wanted total, not an addition: a pool of 10 asked for 15 gains 5, and asked for 5
// stays unchanged.
void Pool::CreatePoolObjects(int count) {
  Initialize();
  const engine::GameObject* prefab = singlePoolPrefab.Get();
  if (prefab == nullptr)
    return;
  while (static_cast<int>(pooledObjects.size()) < count)
    pooledObjects.push_back(AddCopy(*prefab, " ", false));
}

// Resetting inited makes the next request fill the pool afresh. The hook lets PoolGeneric drop its
// cached components along with the copies.
void Pool::Clear() {
  auto destroy = [](std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const auto& entry : list) {
      if (engine::GameObject* object = entry.Get())
        engine::Object::Destroy(object);
    }
    list.clear();
  };
  destroy(pooledObjects);
  for (auto& list : multiPooledObjects)
    destroy(list);
  multiPooledObjects.clear();
  inited = false;
  OnPoolCleared();
}

// Shares what the locked weights leave of 100 among the unlocked entries, the earliest taking one
// extra each until the remainder is gone. One locked 30 and three unlocked give 70 / 3 = 23,
// remainder 1, so 24, 23 and 23.
void Pool::RecalculateWeights() {
  int lockedSum = 0;
  int unlocked = 0;
  for (const auto& entry : multiPoolPrefabsList) {
    if (entry.isWeightLocked) {
      lockedSum += entry.weight;
    } else {
      ++unlocked;
    }
  }
  if (unlocked == 0)
    return;
  const int share = (100 - lockedSum) / unlocked;
  int remainder = (100 - lockedSum) % unlocked;
  for (auto& entry : multiPoolPrefabsList) {
    if (entry.isWeightLocked)
      continue;
    entry.weight = share;
    if (remainder > 0) {
      ++entry.weight;
      --remainder;
    }
  }
}

}  // namespace zorrel::core
