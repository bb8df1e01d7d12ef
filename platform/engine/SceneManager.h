// The scenes of the run: the build list (assets/Scenes/build.json), which scenes are loaded,
// the active one (new objects go there), loading in single or additive mode, at once or over
// frames with held activation, unloading, and the events around them. Loads finish at the end
// of the frame, after the frame's destroys, so no scene vanishes under a running callback.
// Static access reads the current Host.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace zorrel::engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
 public:
  static Scene GetActiveScene();
  // Makes a loaded scene the active one; false (and nothing changes) for any other.
  static bool SetActiveScene(Scene scene);
  // An empty loaded scene made at run time.
  static Scene CreateScene(std::string_view name);
  // Loaded scenes, in load order (the keep-alive scene is not counted).
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneByBuildIndex(int buildIndex);
  // The scene that objects kept across loads live in.
  static Scene KeepAliveScene();
  // Root objects of every loaded scene and the keep-alive scene, in scene then sibling order.
  static std::vector<GameObject*> AllRootObjects();
  // Calls `visit` with each of them, in that order, until it returns true; answers whether it
  // did. Builds no list.
  template <class Visit>
  static bool VisitRootObjects(Visit&& visit) {
    return VisitRootObjects(&visit, [](void* context, GameObject& root) -> bool {
      return (*static_cast<std::remove_reference_t<Visit>*>(context))(root);
    });
  }
  static bool VisitRootObjects(void* context, bool (*visit)(void*, GameObject&));

  // The build list.
  static int sceneCountInBuildSettings();
  static std::string GetSceneNameByBuildIndex(int buildIndex);
  static int GetBuildIndexByName(std::string_view name);

  // Loads by name (a build-list scene or any scene document the data holds) or build index.
  // Inside a frame the load completes at the end of it; outside one (boot, tests) at once.
  // An unknown scene or a broken document is logged and loads nothing.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over frames; nullptr for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads at the end of the frame; nullptr when the scene is not loaded or is the last one.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  // (previous active scene, new active scene)
  static Event<Scene, Scene>& activeSceneChanged();
  // Scenes loaded since the run began.
  static int loadedSceneTotal();
};

}  // namespace zorrel::engine
