// The scenes of the run: the build list, which scenes are loaded, the active one (new objects go
// there), and loading and unloading them. Static access reads the current Host.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"

namespace zorrel::engine {

class GameObject;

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
  // The scene that objects kept across loads live in.
  static Scene KeepAliveScene();
  // Root objects of every loaded scene and the keep-alive scene, in scene then sibling order.
  static std::vector<GameObject*> AllRootObjects();
};

}  // namespace zorrel::engine
