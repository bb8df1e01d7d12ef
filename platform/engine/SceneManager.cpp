#include "platform/engine/SceneManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {
namespace {
bool Listed(const ObjectWorld::SceneData& scene) {
  return scene.loaded && !scene.keepAlive;
}
}  // namespace

Scene SceneManager::GetActiveScene() {
  return ObjectWorld::Current().activeScene();
}

bool SceneManager::SetActiveScene(Scene scene) {
  ObjectWorld& world = ObjectWorld::Current();
  const auto* data = world.FindScene(scene.handle());
  if (data == nullptr || !Listed(*data))
    return false;
  world.SetActiveSceneId(scene.handle());
  return true;
}

Scene SceneManager::CreateScene(std::string_view name) {
  return ObjectWorld::Current().AddScene(name, "", -1, true);
}

int SceneManager::sceneCount() {
  int count = 0;
  for (const auto& scene : ObjectWorld::Current().scenes())
    count += Listed(*scene) ? 1 : 0;
  return count;
}

Scene SceneManager::GetSceneAt(int index) {
  for (const auto& scene : ObjectWorld::Current().scenes()) {
    if (Listed(*scene) && index-- == 0)
      return Scene(scene->id);
  }
  return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& scene : ObjectWorld::Current().scenes()) {
    if (Listed(*scene) && scene->name == name)
      return Scene(scene->id);
  }
  return {};
}

Scene SceneManager::KeepAliveScene() {
  return ObjectWorld::Current().keepAliveScene();
}

std::vector<GameObject*> SceneManager::AllRootObjects() {
  std::vector<GameObject*> out;
  ObjectWorld& world = ObjectWorld::Current();
  // Loaded scenes in load order, then the objects kept alive across loads.
  for (const auto& scene : world.scenes()) {
    if (!Listed(*scene))
      continue;
    for (Transform* root : scene->roots)
      out.push_back(&root->gameObject());
  }
  if (const auto* kept = world.FindScene(world.keepAliveScene().handle())) {
    for (Transform* root : kept->roots)
      out.push_back(&root->gameObject());
  }
  return out;
}

}  // namespace zorrel::engine
