// A loaded scene, seen through a small value handle: it stays safe to keep after the scene is
// unloaded (it then answers not valid). The scene's objects are found through it.
#pragma once

#include <string>
#include <vector>

namespace zorrel::engine {

class GameObject;

class Scene {
 public:
  Scene() = default;

  // False for the default handle and once the scene is unloaded.
  bool IsValid() const;
  const std::string& name() const;
  // The document path the scene came from ("" for a scene made at run time).
  const std::string& path() const;
  // Place in the build list, or -1.
  int buildIndex() const;
  // True once its objects are in the world and it is activated.
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  void GetRootGameObjects(std::vector<GameObject*>& out) const;
  int handle() const { return id_; }

  friend bool operator==(const Scene&, const Scene&) = default;

 private:
  friend class ObjectWorld;
  friend class SceneManager;
  friend class SceneLoader;
  explicit Scene(int id) : id_(id) {}
  int id_ = 0;
};

}  // namespace zorrel::engine
