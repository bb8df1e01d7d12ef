// The template's small object pools for repeated visuals (indicators, flying icons, particles,
// floating texts): a named list of inactive copies of one template, or of several weighted
// templates, filled on first use, handing out the first free copy and growing when allowed.
// Every copy is made by the scene's pool registry, which counts them all.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::engine {
class GameObject;
class Transform;
}  // namespace zorrel::engine

namespace zorrel::core {

// The scene's pool registry: makes every pooled copy and counts them. The first pool that needs
// one and finds none makes it, so a scene always has exactly one while pools are in use.
class PoolManager : public engine::Component {
 public:
  // The registry of the current run, made when there is none.
  static PoolManager& Instance();
  static PoolManager* TryInstance();

  // Copies `prefab` under `container` (its shared container when none) and counts the copy.
  engine::GameObject& SpawnObject(const engine::GameObject& prefab, engine::Transform* container);
  int SpawnedObjectsAmount() const { return spawnedObjectsAmount_; }
  // Where copies of pools without a container of their own go.
  engine::Transform& ObjectsContainer() const { return transform(); }
  // Names of the pools configured with the registry; a pool of another name is made at run time.
  std::vector<std::string> poolNames;
  bool HasPool(const std::string& name) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  int spawnedObjectsAmount_ = 0;
};

struct PoolSettings;

// How a taken object is set up; each value is applied only when it was set.
class PooledObjectSettings {
 public:
  explicit PooledObjectSettings(bool activate = true, bool useActiveOnHierarchy = false)
      : activate(activate), useActiveOnHierarchy(useActiveOnHierarchy) {}

  PooledObjectSettings& SetPosition(glm::vec3 value) { return Set(position, value); }
  PooledObjectSettings& SetLocalPosition(glm::vec3 value) { return Set(localPosition, value); }
  PooledObjectSettings& SetEulerRotation(glm::vec3 value) { return Set(eulerRotation, value); }
  PooledObjectSettings& SetLocalEulerRotation(glm::vec3 value) {
    return Set(localEulerRotation, value);
  }
  PooledObjectSettings& SetRotation(glm::quat value) { return Set(rotation, value); }
  PooledObjectSettings& SetLocalRotation(glm::quat value) { return Set(localRotation, value); }
  PooledObjectSettings& SetLocalScale(glm::vec3 value) { return Set(localScale, value); }
  PooledObjectSettings& SetParrent(engine::Transform* value) {
    parent = value;
    applyParent = true;
    return *this;
  }

  bool activate;
  bool useActiveOnHierarchy;
  std::optional<glm::vec3> position;
  std::optional<glm::vec3> localPosition;
  std::optional<glm::vec3> eulerRotation;
  std::optional<glm::vec3> localEulerRotation;
  std::optional<glm::quat> rotation;
  std::optional<glm::quat> localRotation;
  std::optional<glm::vec3> localScale;
  engine::Transform* parent = nullptr;
  bool applyParent = false;

 private:
  template <class T>
  PooledObjectSettings& Set(std::optional<T>& slot, const T& value) {
    slot = value;
    return *this;
  }
};

class Pool {
 public:
  enum class PoolType { Single = 0, Multi = 1 };

  struct MultiPoolPrefab {
    engine::Ref<engine::GameObject> prefab;
    int weight = 0;
    bool isWeightLocked = false;
  };

  explicit Pool(const PoolSettings& settings);
  virtual ~Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  engine::GameObject* GetPooledObject(bool activateObject = true);
  engine::GameObject* GetHierarchyPooledObject(bool activateObject = true);
  engine::GameObject* GetPooledObject(glm::vec3 position, bool activateObject = true);
  engine::GameObject* GetHierarchyPooledObject(glm::vec3 position, bool activateObject = true);
  engine::GameObject* GetPooledObject(const PooledObjectSettings& settings);

  // Deactivates every copy; with `resetParrent` each goes back under the container first.
  void ReturnToPoolEverything(bool resetParrent = false);
  void CreatePoolObjects(int count);
  void Clear();
  void RecalculateWeights();

  const std::string& Name() const { return name; }
  PoolType Type() const { return type; }
  engine::GameObject* SinglePoolPrefab() const { return singlePoolPrefab.Get(); }
  int MultiPoolPrefabsAmount() const { return static_cast<int>(multiPoolPrefabsList.size()); }
  const MultiPoolPrefab& MultiPoolPrefabAt(int index) const {
    return multiPoolPrefabsList.at(static_cast<std::size_t>(index));
  }
  int Size() const { return size; }
  bool AutoSizeIncrement() const { return autoSizeIncrement; }
  engine::Transform* ObjectsContainer() const { return objectsContainer.Get(); }
  bool IsRuntimeCreated() const { return isRuntimeCreated; }
  bool Inited() const { return inited; }
  const std::vector<engine::Ref<engine::GameObject>>& PooledObjects() const {
    return pooledObjects;
  }
  const std::vector<std::vector<engine::Ref<engine::GameObject>>>& MultiPooledObjects() const {
    return multiPooledObjects;
  }

 protected:
  virtual void InitGenericSingleObject(engine::GameObject& /*prefab*/) {}
  virtual void InitGenericMultiObject(engine::GameObject& /*prefab*/) {}
  virtual void OnPoolCleared() {}

  std::string name;
  PoolType type = PoolType::Single;
  engine::Ref<engine::GameObject> singlePoolPrefab;
  std::vector<MultiPoolPrefab> multiPoolPrefabsList;
  int size = 10;
  bool autoSizeIncrement = true;
  engine::Ref<engine::Transform> objectsContainer;
  bool isRuntimeCreated = false;
  bool inited = false;
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> multiPooledObjects;

 private:
  void Initialize();
  engine::GameObject& AddCopy(const engine::GameObject& prefab, const char* suffix, bool multi);
  engine::GameObject* Take(std::vector<engine::Ref<engine::GameObject>>& list,
                           const engine::GameObject& prefab, bool multi,
                           const PooledObjectSettings& settings);
  engine::GameObject* GetPooledObjectMultiType(const PooledObjectSettings& settings);
  static void Setup(engine::GameObject& object, const PooledObjectSettings& settings);
};

// The record a pool is built from.
struct PoolSettings {
  PoolSettings() = default;
  // A single-type pool of `singlePoolPrefab`.
  PoolSettings(std::string name, engine::GameObject* singlePoolPrefab, int size, bool willGrow,
               engine::Transform* objectsContainer);

  std::string name;
  Pool::PoolType type = Pool::PoolType::Single;
  engine::Ref<engine::GameObject> singlePoolPrefab;
  std::vector<Pool::MultiPoolPrefab> multiPoolPrefabsList;
  int size = 10;
  bool autoSizeIncrement = true;
  engine::Ref<engine::Transform> objectsContainer;
};

// A pool that keeps one component of type T of every copy, found when the copy is made.
template <class T>
class PoolGeneric : public Pool {
 public:
  using Pool::Pool;

  T* GetPooledComponent(bool activateObject = true) {
    return Find(GetPooledObject(activateObject));
  }
  T* GetPooledComponent(const PooledObjectSettings& settings) {
    return Find(GetPooledObject(settings));
  }

 protected:
  void InitGenericSingleObject(engine::GameObject& copy) override { Cache(copy); }
  void InitGenericMultiObject(engine::GameObject& copy) override { Cache(copy); }
  void OnPoolCleared() override { components_.clear(); }

 private:
  void Cache(engine::GameObject& copy) {
    std::erase_if(components_, [](const Entry& entry) { return !entry.object.IsAlive(); });
    components_.push_back({engine::Ref<engine::GameObject>(copy), copy.GetComponent<T>()});
  }
  T* Find(engine::GameObject* object) const {
    if (object == nullptr)
      return nullptr;
    for (const Entry& entry : components_) {
      if (entry.object == object)
        return entry.component.Get();
    }
    return object->GetComponent<T>();
  }
  struct Entry {
    engine::Ref<engine::GameObject> object;
    engine::Ref<T> component;
  };
  std::vector<Entry> components_;
};

}  // namespace zorrel::core
