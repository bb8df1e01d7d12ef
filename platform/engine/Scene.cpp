/*
 * Answers questions about a scene by looking its id up in the current host's world on each call,
 * so a handle holds no pointer that could dangle. Without a host or a matching scene the lookup
 * gives null, and each accessor returns a neutral value such as false, -1 or an empty list.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {
namespace {
const ObjectWorld::SceneData* Data(int id) {
  Host* host = Host::TryCurrent();
  return host != nullptr ? host->world().FindScene(id) : nullptr;
}
// Lives as long as the program, so name() and path() can return a reference to it.
const std::string kEmpty;
}  // namespace

bool Scene::IsValid() const {
  return Data(id_) != nullptr;
}
const std::string& Scene::name() const {
  const auto* data = Data(id_);
  return data != nullptr ? data->name : kEmpty;
}
const std::string& Scene::path() const {
  const auto* data = Data(id_);
  return data != nullptr ? data->path : kEmpty;
}
int Scene::buildIndex() const {
  const auto* data = Data(id_);
  return data != nullptr ? data->buildIndex : -1;
}
bool Scene::isLoaded() const {
  const auto* data = Data(id_);
  return data != nullptr && data->activated;
}
int Scene::rootCount() const {
  const auto* data = Data(id_);
  return data != nullptr ? static_cast<int>(data->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  GetRootGameObjects(out);
  return out;
}
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
  out.clear();
  if (const auto* data = Data(id_)) {
    for (Transform* root : data->roots)
      out.push_back(&root->gameObject());
  }
}

}  // namespace zorrel::engine
