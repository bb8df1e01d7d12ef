// The framework's scene loader: every scene change of the game goes through it, so the screen
// manager clears its screens when a load starts and the assets tied to the scene that is left
// are released once the new one is in. The game's own director derives it with its scene names.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/Addressables.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/SceneManager.h"

namespace zorrel::di {
class SignalBus;
}
namespace zorrel::core {
class IGameAssets;
}

namespace zorrel::screens {

class SceneDirector {
 public:
  using Inject = di::Inject<di::SignalBus, core::IGameAssets>;
  SceneDirector(di::SignalBus& signalBus, core::IGameAssets& gameAssets);
  virtual ~SceneDirector() = default;

  // The name of the scene the last load made current, set as each load starts (kept even when
  // the load fails); empty until the first. One per run.
  static const std::string& CurrentSceneName();
  static void SetCurrentSceneName(std::string name);

  async::Task<assets::SceneInstance> LoadSingleSceneAsync(std::string sceneName,
                                                          engine::LoadSceneMode loadMode,
                                                          bool activeOnLoad);
  async::Task<assets::SceneInstance> LoadSingleSceneByAddressableAsync(
      std::string sceneName, engine::LoadSceneMode loadMode, bool activeOnLoad);
  // A scene built into the application, by name, in single mode.
  async::Task<> LoadSingleSceneBySceneManagerAsync(std::string sceneName);
  // The first name single, the others additive; `activesScene` becomes the active one.
  async::Task<> LoadMultipleSceneAsync(std::string activesScene,
                                       std::vector<std::string> sceneNames);
  // Unloads a scene the asset library loaded, then releases what was tied to it; no signal.
  async::Task<> UnloadSceneAsync(std::string sceneName);

 protected:
  di::SignalBus& signalBus;
  core::IGameAssets& GameAssets;

 private:
  // The start of every load: the signal, then the new name; returns the name that was current.
  std::string BeginLoad(std::string sceneName);
  // After the new scene is in: the engine's unused resources, then the left scene's assets.
  async::Task<> ReleaseLeftScene(std::string lastScene);
};

}  // namespace zorrel::screens
