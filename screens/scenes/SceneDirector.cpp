/*
 * Each load method begins with BeginLoad, which announces the load and swaps the current name, and
 * ends by firing the finish signal once the scenes are in. The name of the scene being left is
 * carried along as a local value, because the shared name is already the new one when the release
 * needs it. A load that fails throws, and no finish signal follows.
 */
#include "screens/scenes/SceneDirector.h"

#include <stdexcept>
#include <utility>

#include "core/assets/IGameAssets.h"
#include "platform/async/Operation.h"
#include "platform/async/WhenAll.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"
#include "platform/engine/Resources.h"
#include "screens/manager/ScreenSignals.h"

namespace zorrel::screens {

namespace {
struct CurrentScene {
  std::string name;
};

async::Task<> UnloadUnusedResources() {
  co_await async::Await(engine::Resources::UnloadUnusedAssets());
}

// An invalid handle counts as finished at once. The handle is taken by value so that the coroutine
// keeps its own copy while it is suspended.
async::Task<> AwaitHandle(assets::AsyncOperationHandle handle) {
  if (handle.IsValid())
    co_await handle.Task();
}
}  // namespace

SceneDirector::SceneDirector(di::SignalBus& signalBus, core::IGameAssets& gameAssets)
    : signalBus(signalBus), GameAssets(gameAssets) {}

const std::string& SceneDirector::CurrentSceneName() {
  return engine::Host::Current().Get<CurrentScene>().name;
}

void SceneDirector::SetCurrentSceneName(std::string name) {
  engine::Host::Current().Get<CurrentScene>().name = std::move(name);
}

std::string SceneDirector::BeginLoad(std::string sceneName) {
  // Fired before the name changes: a handler that runs during the call still reads the name of the
  // scene being left.
  signalBus.Fire(StartLoadingNewSceneSignal{});
  std::string lastScene = CurrentSceneName();
  SetCurrentSceneName(std::move(sceneName));
  return lastScene;
}

async::Task<> SceneDirector::ReleaseLeftScene(std::string lastScene) {
  co_await UnloadUnusedResources();
  co_await GameAssets.UnloadUnusedAssets(std::move(lastScene));
}

async::Task<assets::SceneInstance> SceneDirector::LoadSingleSceneAsync(
    std::string sceneName, engine::LoadSceneMode loadMode, bool activeOnLoad) {
  co_return co_await LoadSingleSceneByAddressableAsync(std::move(sceneName), loadMode,
                                                       activeOnLoad);
}

async::Task<assets::SceneInstance> SceneDirector::LoadSingleSceneByAddressableAsync(
    std::string sceneName, engine::LoadSceneMode loadMode, bool activeOnLoad) {
  // Passed as a copy, since the load and the error text below still need the name.
  std::string lastScene = BeginLoad(sceneName);
  auto handle = GameAssets.LoadSceneAsync(sceneName, loadMode, activeOnLoad);
  if (!handle.IsValid())
    throw std::runtime_error("[SceneDirector] Scene " + sceneName + " could not be loaded");
  std::shared_ptr<assets::SceneInstance> scene = co_await handle.Task();
  co_await ReleaseLeftScene(std::move(lastScene));
  signalBus.Fire(FinishLoadingNewSceneSignal{});
  co_return scene ? *scene : assets::SceneInstance{};
}

async::Task<> SceneDirector::LoadSingleSceneBySceneManagerAsync(std::string sceneName) {
  std::string lastScene = BeginLoad(sceneName);
  auto load = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  if (load == nullptr)
    throw std::runtime_error("[SceneDirector] No scene is named " + sceneName);
  co_await async::Await(load);
  // The null check above catches a load that never started; one that fails later shows it only in
  // its error text, which is complete once the operation has been awaited.
  if (!load->error().empty())
    throw std::runtime_error(load->error());
  co_await ReleaseLeftScene(std::move(lastScene));
  signalBus.Fire(FinishLoadingNewSceneSignal{});
}

async::Task<> SceneDirector::LoadMultipleSceneAsync(std::string activesScene,
                                                    std::vector<std::string> sceneNames) {
  std::string lastScene = BeginLoad(activesScene);
  std::vector<async::Task<>> loads;
  loads.reserve(sceneNames.size() + 1);
  for (std::size_t i = 0; i < sceneNames.size(); ++i) {
    // The single load has to come first because it replaces the scenes already loaded. For the
    // names A, B and C, A loads single, B and C additive, and the list ends up with four tasks:
    // three scenes and the clean-up of unused resources.
    const auto mode = i == 0 ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
    auto handle = GameAssets.LoadSceneAsync(sceneNames[i], mode, true);
    if (!handle.IsValid())
      throw std::runtime_error("[SceneDirector] Scene " + sceneNames[i] + " could not be loaded");
    loads.push_back(AwaitHandle(handle));
  }
  loads.push_back(UnloadUnusedResources());
  // Runs on its own: neither the end of this load nor its finish signal waits for it, unlike
  // ReleaseLeftScene in the single loads.
  GameAssets.UnloadUnusedAssets(std::move(lastScene)).Forget();
  co_await async::WhenAll(std::move(loads));
  // Looked up only after all loads have ended, since a scene must be loaded before it can be made
  // active.
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(activesScene));
  signalBus.Fire(FinishLoadingNewSceneSignal{});
}

async::Task<> SceneDirector::UnloadSceneAsync(std::string sceneName) {
  co_await AwaitHandle(GameAssets.UnloadSceneAsync(sceneName));
  // Started after the unload has ended, but not waited for: the caller resumes while the release
  // may still be going on.
  GameAssets.UnloadUnusedAssets(std::move(sceneName)).Forget();
}

}  // namespace zorrel::screens
