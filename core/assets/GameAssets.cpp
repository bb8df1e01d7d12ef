/*
 * Keeps one handle per key in three maps: loads in flight, loaded assets and loaded scenes. Asset
 * and scene requests go through InternalLoadAsync, which answers from the maps or starts a load
 * whose completion handler moves the handle from the loading map to the map of its kind. That
 * handler also files auto-unload keys under a scene name, and UnloadUnusedAssets later walks that
 * list. Releases and unloads take the handle out of its map first and then pass it to
 * Addressables.
 */
#include "core/assets/GameAssets.h"

#include <fmt/format.h>

#include "core/assets/LoadAssetsByLabelOperation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace zorrel::core {

bool AssetReference::RuntimeKeyIsValid() const {
  return assets::Addressables::Current().IsValidKey(m_AssetGUID);
}

void IGameAssets::CheckRuntimeKey(const AssetReference& reference) {
  if (!reference.RuntimeKeyIsValid()) {
    throw assets::InvalidKeyException(
        fmt::format("{0} is not valid for '{1}'.", "RuntimeKey", reference.ToString()));
  }
}

GameAssets::GameAssets() {
  loadingAssets.reserve(20);
  loadedAssets.reserve(100);
}

GameAssets::~GameAssets() = default;

namespace {
constexpr const char* kNotOfType = "the asset is not of the type asked for";

void LogUnableToLoad(const std::string& key, std::string_view error) {
  engine::Debug::LogError(fmt::format("Unable to load load assets {0}, error: {1}", key, error));
}
}  // namespace

// Looks in cachedSource, then in loadingAssets, and only then calls handlerFunc to start a load.
// An exception on the way, a type mismatch included, is logged, drops the key from both maps and
// gives the caller an empty handle. cachedSource is captured by reference in completion handlers,
// so it must be a map that lives as long as the library, not a local one.
GameAssets::Handle GameAssets::InternalLoadAsync(Map& cachedSource,
                                                 const std::function<Handle()>& handlerFunc,
                                                 std::type_index type, const std::string& key,
                                                 bool isAutoUnload,
                                                 const std::string& targetScene) {
  try {
    auto convert = [&](const Handle& h) {
      // A handle of another asset type cannot be handed out as this one.
      if (h.IsDone() && h.Result().has_value() && h.operation()->resultType != type)
        throw std::runtime_error(kNotOfType);
      return h;
    };
    if (auto it = cachedSource.find(key); it != cachedSource.end())
      return convert(it->second);
    if (auto it = loadingAssets.find(key); it != loadingAssets.end()) {
      // A finished handle can still be listed as loading: a label's load keeps its keys here until
      // all of the label's assets are done.
      if (it->second.IsDone())
        return convert(it->second);
      auto own = completions_.find(key);
      if (own != completions_.end() && own->second.type == type)
        return it->second;
      // Asked as another type than its load was (or by a label's load, which takes any type):
      // the answer is known only when the load completes.
      return FollowLoad(cachedSource, key, it->second, type);
    }

    Handle handle = handlerFunc();
    // The handle is filed before the handler is attached. If the load is already over and the
    // handler runs at once, a missing entry would look like a release and the asset would not be
    // cached.
    loadingAssets[key] = handle;
    Subscription completion =
        handle.OnCompleted([this, &cachedSource, key, isAutoUnload, targetScene](Handle done) {
          auto loading = loadingAssets.find(key);
          // Released while it was loading: the finished handle does not come back into the cache.
          const bool stillWanted = loading != loadingAssets.end() && loading->second == done;
          if (stillWanted)
            loadingAssets.erase(loading);
          completions_.erase(key);
          if (!stillWanted)
            return;
          // A failed load is forgotten, so a later request tries again.
          if (done.Status() != assets::AsyncOperationStatus::Succeeded)
            return;
          if (isAutoUnload)
            TrackingAssetByScene(key, targetScene);
          cachedSource[key] = done;
        });
    // A load that finished at once has been filed already and leaves nothing to wait for.
    if (!handle.IsDone())
      completions_.insert_or_assign(key, InFlight{std::move(completion), type});
    return handle;
  } catch (const std::exception& error) {
    LogUnableToLoad(key, error.what());
    cachedSource.erase(key);
    loadingAssets.erase(key);
    return Handle();
  }
}

GameAssets::Handle GameAssets::FollowLoad(Map& cachedSource, const std::string& key,
                                          const Handle& loading, std::type_index type) {
  // Entries of finished loads are pruned on the next call; without this, followers_ would keep one
  // for each load ever followed.
  std::erase_if(followers_, [](const Follower& f) { return f.loading.IsDone(); });
  auto op = std::make_shared<assets::Operation>();
  op->debugName = loading.DebugName();
  op->waitForCompletion = [loading] { loading.WaitForCompletion(); };
  // The handler holds the follower's operation weakly, so the entry in followers_ does not keep it
  // alive. If the caller has dropped the handle, a mismatch is still logged and forgotten, but
  // there is nothing to complete.
  std::weak_ptr<assets::Operation> weak = op;
  Subscription completion = loading.OnCompleted([this, &cachedSource, key, type,
                                                 weak](Handle done) {
    auto follower = weak.lock();
    const assets::Operation& result = *done.operation();
    if (result.result.has_value() && result.resultType != type) {
      LogUnableToLoad(key, kNotOfType);
      // Forgotten like a mismatch against the cache; the handle is not released.
      for (Map* map : {&cachedSource, &loadingAssets}) {
        // The key may have been released and loaded anew in the meantime, so an entry is removed
        // only if it still holds this very handle. Both maps are searched because the load may or
        // may not have been filed yet.
        if (auto it = map->find(key); it != map->end() && it->second == done)
          map->erase(it);
      }
      if (follower)
        follower->Complete({}, typeid(void), false, kNotOfType);
      return;
    }
    // A matching asset and a failed load both pass through here: the follower takes over result,
    // status and error unchanged.
    if (follower) {
      follower->Complete(result.result, result.resultType,
                         result.status == assets::AsyncOperationStatus::Succeeded, result.error);
    }
  });
  followers_.push_back({loading, std::move(completion)});
  return Handle(op);
}

GameAssets::Handle GameAssets::LoadAsset(const std::string& key, std::type_index type,
                                         bool isAutoUnload, const std::string& targetScene) {
  // The lambda may capture by reference because InternalLoadAsync calls it before returning; the
  // completion handler runs later and therefore copies the key.
  return InternalLoadAsync(
      loadedAssets, [&] { return Handle(assets::Addressables::Current().StartLoad(key, type)); },
      type, key, isAutoUnload, targetScene);
}

void GameAssets::TrackingAssetByScene(const std::string& key, const std::string& targetScene) {
  const std::string scene =
      targetScene.empty() ? engine::SceneManager::GetActiveScene().name() : targetScene;
  // Duplicates are not filtered. A key released and loaded again is listed twice, and its second
  // release finds nothing and logs a warning.
  assetsAutoUnloadByScene[scene].push_back(key);
}

GameAssets::Handle GameAssets::DownloadDependenciesAsync(
    const AssetLabelReference& labelReference) {
  return assets::Addressables::Current().DownloadDependenciesAsync(labelReference.RuntimeKey(),
                                                                   false);
}

GameAssets::Handle GameAssets::DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                                         assets::MergeMode mode) {
  return assets::Addressables::Current().DownloadDependenciesAsync(keys, mode, false);
}

assets::TypedHandle<assets::SceneInstance> GameAssets::LoadSceneAsync(
    const std::string& key, engine::LoadSceneMode loadMode, bool activeOnLoad) {
  // The scene's own key is passed as the target scene, so a scene is filed under itself: after
  // loading "Arena", UnloadUnusedAssets("Arena") finds that key in its list and unloads the scene
  // too.
  Handle handle = InternalLoadAsync(
      loadedScenes,
      [&] {
        return Handle(
            assets::Addressables::Current().LoadSceneAsync(key, loadMode, activeOnLoad, 100, true));
      },
      typeid(assets::SceneInstance), key, true, key);
  return assets::TypedHandle<assets::SceneInstance>(handle.operation());
}

assets::TypedHandle<assets::SceneInstance> GameAssets::LoadSceneAsync(
    const AssetReference& sceneRef, engine::LoadSceneMode loadMode, bool activeOnLoad) {
  return LoadSceneAsync(sceneRef.RuntimeKey(), loadMode, activeOnLoad);
}

bool GameAssets::TryRemoveAsyncOperationHandleAsset(const std::string& key, Handle& handle) {
  // Only the first match is removed, with loads in flight searched first. Erasing an entry from
  // loadingAssets is also what tells the completion handler that the load is no longer wanted.
  for (Map* map : {&loadingAssets, &loadedAssets, &loadedScenes}) {
    if (auto it = map->find(key); it != map->end()) {
      handle = it->second;
      map->erase(it);
      return true;
    }
  }
  engine::Debug::LogWarning(
      fmt::format("[GameAssets] Cannot {0} RuntimeKey '{1}': It is not loading or loaded.",
                  "ReleaseAsset", key));
  handle = Handle();
  return false;
}

void GameAssets::ReleaseAsset(const std::string& key) {
  try {
    Handle handle;
    // The key has left its map before Release is called, so even if that throws, a later request
    // starts a new load.
    if (TryRemoveAsyncOperationHandleAsset(key, handle))
      assets::Addressables::Current().Release(handle);
  } catch (const std::exception&) {
    engine::Debug::LogError(fmt::format("[GameAssets] Unable to Release {0}", key));
  }
}

void GameAssets::ReleaseAsset(const AssetReference& assetReference) {
  // This check stands outside the try of the string overload, so its exception reaches the caller
  // instead of being logged.
  CheckRuntimeKey(assetReference);
  ReleaseAsset(assetReference.RuntimeKey());
}

assets::TypedHandle<assets::SceneInstance> GameAssets::UnloadSceneAsync(const std::string& key) {
  try {
    Handle handle;
    // An unknown key or a failure gives an empty handle, so callers must test for an operation
    // before awaiting it.
    if (TryRemoveAsyncOperationHandleAsset(key, handle) && handle.IsValid()) {
      return assets::Addressables::Current().UnloadSceneAsync(handle, true);
    }
  } catch (const std::exception&) {
    engine::Debug::LogError(fmt::format("[GameAssets] Unable to Unload Scene {0}", key));
  }
  return {};
}

assets::TypedHandle<assets::SceneInstance> GameAssets::UnloadSceneAsync(
    const AssetReference& sceneRef) {
  return UnloadSceneAsync(sceneRef.RuntimeKey());
}

async::Task<> GameAssets::UnloadUnusedAssets(std::string sceneName) {
  if (sceneName.empty())
    co_return;
  auto it = assetsAutoUnloadByScene.find(sceneName);
  if (it == assetsAutoUnloadByScene.end())
    co_return;
  // The list is copied because other code can run during the awaits below and add keys, which
  // could invalidate the iterator or the vector. For the same reason the entry is erased by name
  // at the end.
  const std::vector<std::string> keys = it->second;
  for (const auto& key : keys) {
    // Scenes are unloaded one at a time, each awaited before the next key; other assets are
    // released without waiting.
    if (loadedScenes.contains(key)) {
      auto unload = UnloadSceneAsync(key);
      if (unload.operation())
        co_await unload.AsyncOperationHandle::Task();
    } else {
      ReleaseAsset(key);
    }
  }
  assetsAutoUnloadByScene.erase(sceneName);
}

assets::TypedHandle<std::vector<GameAssets::Handle>> GameAssets::LoadAssetsByLabelAsync(
    const std::string& label) {
  // The operation gets pointers to the library's own maps and registers the label's GUID keys in
  // them, so later requests by those keys share its handles. The maps must outlive the operation.
  auto operation =
      std::make_shared<LoadAssetsByLabelOperation>(&loadedAssets, &loadingAssets, label);
  return assets::Addressables::Current().StartOperation<std::vector<Handle>>(
      operation, "LoadAssetsByLabel " + label);
}

async::Task<engine::GameObject*> GameAssets::InstantiateAsync(const std::string& key,
                                                              glm::vec3 position,
                                                              glm::quat rotation,
                                                              engine::Transform* parent,
                                                              bool trackHandle) {
  auto handle = assets::Addressables::Current().InstantiateAsync(key, position, rotation, parent,
                                                                 trackHandle);
  auto object = co_await handle.Task();
  // The caller gets a bare pointer that does not keep the object alive.
  co_return object.get();
}

bool GameAssets::DestroySceneObject(engine::GameObject& object) {
  return assets::Addressables::Current().ReleaseInstance(object);
}

}  // namespace zorrel::core
