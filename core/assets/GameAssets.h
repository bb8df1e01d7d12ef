// The asset library over the addressable asset system (see IGameAssets). The maps are the cache:
// they are looked up before any load starts, so a key is never loaded twice while it is loading
// or loaded, and nothing counts users.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/assets/IGameAssets.h"

namespace zorrel::core {

class GameAssets final : public IGameAssets {
 public:
  GameAssets();
  ~GameAssets() override;

  Handle DownloadDependenciesAsync(const AssetLabelReference& labelReference) override;
  Handle DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                   assets::MergeMode mode) override;
  assets::TypedHandle<assets::SceneInstance> LoadSceneAsync(const std::string& key,
                                                            engine::LoadSceneMode loadMode,
                                                            bool activeOnLoad) override;
  assets::TypedHandle<assets::SceneInstance> LoadSceneAsync(const AssetReference& sceneRef,
                                                            engine::LoadSceneMode loadMode,
                                                            bool activeOnLoad) override;
  assets::TypedHandle<assets::SceneInstance> UnloadSceneAsync(const std::string& key) override;
  assets::TypedHandle<assets::SceneInstance> UnloadSceneAsync(
      const AssetReference& sceneRef) override;
  async::Task<> UnloadUnusedAssets(std::string sceneName) override;
  assets::TypedHandle<std::vector<Handle>> LoadAssetsByLabelAsync(
      const std::string& label) override;
  void ReleaseAsset(const std::string& key) override;
  void ReleaseAsset(const AssetReference& assetReference) override;
  async::Task<engine::GameObject*> InstantiateAsync(const std::string& key, glm::vec3 position,
                                                    glm::quat rotation, engine::Transform* parent,
                                                    bool trackHandle) override;
  bool DestroySceneObject(engine::GameObject& object) override;
  std::unordered_map<std::string, Handle>& GetLoadingAssets() override { return loadingAssets; }

  // For tests and tools: the keys tied to a scene, and the completed maps.
  const std::unordered_map<std::string, std::vector<std::string>>& AutoUnloadByScene() const {
    return assetsAutoUnloadByScene;
  }
  const std::unordered_map<std::string, Handle>& LoadedAssets() const { return loadedAssets; }
  const std::unordered_map<std::string, Handle>& LoadedScenes() const { return loadedScenes; }

 protected:
  Handle LoadAsset(const std::string& key, std::type_index type, bool isAutoUnload,
                   const std::string& targetScene) override;

 private:
  using Map = std::unordered_map<std::string, Handle>;
  Handle InternalLoadAsync(Map& cachedSource, const std::function<Handle()>& handlerFunc,
                           std::type_index type, const std::string& key, bool isAutoUnload,
                           const std::string& targetScene);
  // The handle of a caller who asked for a key in flight as another type than its load did: it
  // completes with the load, or, when the asset is not of the caller's type, fails (logged, the
  // key forgotten).
  Handle FollowLoad(Map& cachedSource, const std::string& key, const Handle& loading,
                    std::type_index type);
  void TrackingAssetByScene(const std::string& key, const std::string& targetScene);
  bool TryRemoveAsyncOperationHandleAsset(const std::string& key, Handle& handle);

  Map loadingAssets;
  Map loadedAssets;
  Map loadedScenes;
  std::unordered_map<std::string, std::vector<std::string>> assetsAutoUnloadByScene;
  struct InFlight {
    Subscription completion;
    std::type_index type;  // the asset type its load asked for
  };
  std::unordered_map<std::string, InFlight> completions_;  // of the loads this library started
  struct Follower {
    Handle loading;
    Subscription completion;
  };
  std::vector<Follower> followers_;
};

}  // namespace zorrel::core
