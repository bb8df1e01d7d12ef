// The one service through which the game loads, keeps and releases assets and scenes of the
// addressable asset system. A key's handle is shared by every caller of that key; one release
// releases it for all. Assets loaded with auto-unload are tied to a scene (by default the one
// active when the load completes) and released after the scene director has left it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/assets/AssetReference.h"
#include "core/collections/CollectionErrors.h"
#include "platform/assets/Addressables.h"
#include "platform/async/Task.h"

namespace zorrel::core {

class IGameAssets {
 public:
  using Handle = assets::AsyncOperationHandle;
  virtual ~IGameAssets() = default;

  virtual Handle DownloadDependenciesAsync(const AssetLabelReference& labelReference) = 0;
  virtual Handle DownloadDependenciesAsync(
      const std::vector<std::string>& keys,
      assets::MergeMode mode = assets::MergeMode::Intersection) = 0;
  virtual assets::TypedHandle<assets::SceneInstance> LoadSceneAsync(
      const std::string& key, engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
      bool activeOnLoad = true) = 0;
  virtual assets::TypedHandle<assets::SceneInstance> LoadSceneAsync(
      const AssetReference& sceneRef,
      engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single, bool activeOnLoad = true) = 0;
  virtual assets::TypedHandle<assets::SceneInstance> UnloadSceneAsync(const std::string& key) = 0;
  virtual assets::TypedHandle<assets::SceneInstance> UnloadSceneAsync(
      const AssetReference& sceneRef) = 0;
  // Releases and unloads what is tied to the scene.
  virtual async::Task<> UnloadUnusedAssets(std::string sceneName) = 0;
  // A handle whose result is the list of the handles of the label's assets.
  virtual assets::TypedHandle<std::vector<Handle>> LoadAssetsByLabelAsync(
      const std::string& label) = 0;
  virtual void ReleaseAsset(const std::string& key) = 0;
  // An invalid key is an assets::InvalidKeyException.
  virtual void ReleaseAsset(const AssetReference& assetReference) = 0;
  virtual async::Task<engine::GameObject*> InstantiateAsync(const std::string& key,
                                                            glm::vec3 position, glm::quat rotation,
                                                            engine::Transform* parent = nullptr,
                                                            bool trackHandle = true) = 0;
  virtual bool DestroySceneObject(engine::GameObject& object) = 0;
  // The live map of loads in flight (not a copy).
  virtual std::unordered_map<std::string, Handle>& GetLoadingAssets() = 0;

  // The asset of the key as T; shared per key. Empty on an error (logged).
  template <class T>
  assets::TypedHandle<T> LoadAssetAsync(const std::string& key, bool isAutoUnload = true,
                                        const std::string& targetScene = "") {
    return assets::TypedHandle<T>(LoadAsset(key, typeid(T), isAutoUnload, targetScene).operation());
  }
  template <class T>
  assets::TypedHandle<T> LoadAssetAsync(const AssetReference& assetReference,
                                        bool isAutoUnload = true) {
    CheckRuntimeKey(assetReference);
    return LoadAssetAsync<T>(assetReference.RuntimeKey(), isAutoUnload, "");
  }
  // One handle per key, in key order. Null keys: ArgumentNullException("keys"); no keys:
  // std::invalid_argument("keys").
  template <class T>
  std::vector<assets::TypedHandle<T>> PreloadAsync(const std::string& targetScene,
                                                   const std::vector<std::string>* keys) {
    if (keys == nullptr)
      throw ArgumentNullException("keys");
    if (keys->empty())
      throw std::invalid_argument("keys");
    std::vector<assets::TypedHandle<T>> handles;
    handles.reserve(keys->size());
    for (const auto& key : *keys)
      handles.push_back(LoadAssetAsync<T>(key, true, targetScene));
    return handles;
  }
  // The asset itself, loaded at once.
  template <class T>
  std::shared_ptr<T> ForceLoadAsset(const std::string& key, bool isAutoUnload = true) {
    auto handle = LoadAssetAsync<T>(key, isAutoUnload, "");
    if (!handle.IsDone())
      handle.WaitForCompletion();
    return handle.Result();
  }

 protected:
  virtual Handle LoadAsset(const std::string& key, std::type_index type, bool isAutoUnload,
                           const std::string& targetScene) = 0;
  static void CheckRuntimeKey(const AssetReference& reference);
};

}  // namespace zorrel::core
