// The addressable asset system of a run: a catalogue (assets/Addressables/catalog.json) of
// assets reachable by address, GUID and label; typed loads that complete on the next frame (or
// at once when waited for); scene loads and unloads through the scene manager; instantiation
// and instance release; label location queries; locators that list their keys; custom
// operations; and dependency downloads, which have nothing to fetch here and complete at once.
//
// Catalogue entries: { "key": "Icons/Coin", "guid": "32 hex digits", "type": "Sprite",
// "labels": ["Icons"], ... } with the type's own settings: "GameObject" ("template": template
// key, default the address), "Sprite" ("size": [w, h]), "AudioClip" ("length": seconds),
// "TextAsset" ("file": a path under the catalogue's folder, or "text"), "Scene" ("scene": name),
// "Timeline" ("file": a timeline document under the catalogue's folder, default the key + ".json").
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/Handles.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Subscription.h"
#include "platform/serial/Json.h"

namespace zorrel::engine {
class GameObject;
class Transform;
}  // namespace zorrel::engine

namespace zorrel::assets {

struct TextAsset {
  std::string name;
  std::string text;
};

struct SceneInstance {
  engine::Scene scene;
};

struct CatalogEntry {
  std::string key;
  std::string guid;
  std::string type;
  std::vector<std::string> labels;
  serial::Json settings;
};

struct ResourceLocation {
  std::string primaryKey;  // the address
  std::string internalId;  // where the asset lives (its GUID here)
  std::string type;
};

// Lists the keys it knows (addresses, GUIDs, labels) and finds a key's locations.
class ResourceLocator {
 public:
  std::vector<std::string> keys;
  std::unordered_map<std::string, std::vector<ResourceLocation>> locations;
  const std::vector<std::string>& Keys() const { return keys; }
  // The locations of `key` whose type is `type` (any type when empty); false when none.
  bool Locate(const std::string& key, std::string_view type,
              std::vector<ResourceLocation>& out) const;
};

enum class MergeMode { UseFirst = 0, Union = 1, Intersection = 2 };

// An operation of the caller's own, run by the asset system: Execute starts it, Complete ends it.
template <class T>
class AsyncOperationBase {
 public:
  virtual ~AsyncOperationBase() = default;
  virtual void Execute() = 0;
  void Complete(std::shared_ptr<T> result, bool success, std::string error) {
    if (op_)
      op_->Complete(std::any(std::move(result)), typeid(T), success, std::move(error));
  }
  std::shared_ptr<Operation> op_;
};

class Addressables {
 public:
  // A provider makes the asset of a catalogue entry: the value (a std::shared_ptr<T>) and T.
  using Provider = std::function<std::pair<std::any, std::type_index>(const CatalogEntry&)>;

  Addressables();
  ~Addressables();
  static Addressables& Current();

  // Reads a catalogue (the run's default one is read on first use). Throws on a broken file.
  void LoadCatalog(const std::filesystem::path& file);
  void AddEntry(CatalogEntry entry);
  void RegisterProvider(std::string type, Provider provider);
  // What a scene document's { "asset": key } field of the wanted type gets: a template's
  // prototype, a sprite or an audio clip; empty when the key is unknown or of another type.
  std::any ResolveForDocument(std::string_view key, const std::type_info& wanted);
  bool IsValidKey(std::string_view key) const;
  const CatalogEntry* Find(std::string_view key) const;

  template <class T>
  TypedHandle<T> LoadAssetAsync(std::string_view key) {
    return TypedHandle<T>(StartLoad(key, typeid(T)));
  }
  // The untyped load of the asset of `key` as the asset type `type` (typeid(void): as whatever
  // type the asset is).
  std::shared_ptr<Operation> StartLoad(std::string_view key, std::type_index type);
  TypedHandle<SceneInstance> LoadSceneAsync(std::string_view key, engine::LoadSceneMode mode,
                                            bool activateOnLoad, int priority = 100,
                                            bool releaseOnUnload = true);
  TypedHandle<SceneInstance> UnloadSceneAsync(const AsyncOperationHandle& sceneHandle,
                                              bool autoRelease = true);
  void Release(const AsyncOperationHandle& handle);
  TypedHandle<engine::GameObject> InstantiateAsync(std::string_view key, glm::vec3 position,
                                                   glm::quat rotation,
                                                   engine::Transform* parent = nullptr,
                                                   bool trackHandle = true);
  // Under `parent` with the template's own pose, taken when the copy is made: as its local pose,
  // or as its world pose when `instantiateInWorldSpace`.
  TypedHandle<engine::GameObject> InstantiateAsync(std::string_view key, engine::Transform* parent,
                                                   bool instantiateInWorldSpace,
                                                   bool trackHandle = true);
  // Destroys an object this system instantiated; false for any other object.
  bool ReleaseInstance(engine::GameObject& object);
  AsyncOperationHandle DownloadDependenciesAsync(std::string_view key,
                                                 bool autoReleaseHandle = true);
  AsyncOperationHandle DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                                 MergeMode mode, bool autoReleaseHandle = true);
  TypedHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(std::string_view key,
                                                                        std::string_view type = {});
  const std::vector<ResourceLocator>& ResourceLocators();

  template <class T>
  TypedHandle<T> StartOperation(std::shared_ptr<AsyncOperationBase<T>> operation,
                                std::string name) {
    auto op = std::make_shared<Operation>();
    op->debugName = std::move(name);
    operation->op_ = op;
    running_.push_back(operation);
    operation->Execute();
    return TypedHandle<T>(op);
  }

  int releasedCount() const { return releasedCount_; }
  int loadsStarted() const { return loadsStarted_; }

 private:
  struct Pending {
    std::shared_ptr<Operation> op;
    std::function<void()> finish;
  };
  std::shared_ptr<Operation> Queue(std::string name, std::function<void(Operation&)> finish);
  void EnsureCatalog();
  void RunPending();
  void RebuildLocators();
  using MakeCopy =
      std::function<engine::GameObject&(const engine::GameObject& prototype, engine::Transform*)>;
  TypedHandle<engine::GameObject> Instantiate(std::string_view key, engine::Transform* parent,
                                              bool trackHandle, MakeCopy make);

  std::vector<CatalogEntry> entries_;
  std::unordered_map<std::string, std::size_t> byKey_;  // addresses and GUIDs
  std::unordered_map<std::string, Provider> providers_;
  std::vector<ResourceLocator> locators_;
  bool catalogLoaded_ = false;
  bool locatorsDirty_ = true;
  std::vector<Pending> pending_;
  std::vector<engine::Ref<engine::GameObject>> instances_;
  std::vector<std::shared_ptr<void>> running_;
  int releasedCount_ = 0;
  int loadsStarted_ = 0;
  Subscription hook_;
};

}  // namespace zorrel::assets
