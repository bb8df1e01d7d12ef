// The object table's scenes and copies of object trees.
#include "platform/engine/ObjectWorld.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {

// ---- copies

GameObject& ObjectWorld::CopyTree(const GameObject& source, Transform* parent, Scene scene,
                                  CloneMap& map, std::vector<CopiedComponent>& copied) {
  GameObject& copy = CreateObject(source.name(), scene, parent);
  // Both flags are cleared before CopyInto attaches anything, so each component joins an object
  // marked inactive. The caller switches the root on when the copy is complete.
  copy.activeSelf_ = false;
  copy.activeInHierarchy_ = false;
  CopyInto(source, copy, map, copied);
  return copy;
}

// Copies one level and recurses into the children. Field values are not copied here: each
// component pair goes into `copied`, so the caller can run CopyFrom once `map` pairs the whole
// tree.
void ObjectWorld::CopyInto(const GameObject& source, GameObject& copy, CloneMap& map,
                           std::vector<CopiedComponent>& copied) {
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  const Transform& from = *source.transform_;
  Transform& to = *copy.transform_;
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  to.MarkPlaced();
  map.Add(source, copy);
  map.Add(from, to);
  for (const auto& component : source.components_) {
    if (component->isTransform_)
      continue;
    std::unique_ptr<Component> made;
    // The component's own factory wins over the registry's; with neither, `made` stays null.
    if (component->factory_ != nullptr) {
      made = component->factory_();
    } else if (const ComponentType* type = ComponentRegistry::Global().Find(*component);
               type != nullptr && type->create) {
      made = type->create();
    }
    if (!made) {
      Debug::LogError(fmt::format(
          "Instantiate: a component of '{}' cannot be copied (its type has no default constructor)",
          from.Path()));
      // A skipped component gets no entry in `map` or `copied`, and the rest of the tree is still
      // copied.
      continue;
    }
    made->factory_ = component->factory_;
    made->enabled_ = component->enabled_;
    // The reference is taken before the move, after which `made` must not be read.
    Component& added = *made;
    Attach(copy, std::move(made), component->executionOrder_);
    map.Add(*component, added);
    copied.push_back({component.get(), &added});
  }
  for (const Transform* child : from.children_) {
    const GameObject& childSource = *child->gameObject_;
    GameObject& childCopy = CreateObject(childSource.name_, copy.scene_, &to);
    // Unlike the root, a child keeps its source's own flag, so switching the root on later can
    // tell which children were meant to be active.
    childCopy.activeSelf_ = childSource.activeSelf_;
    childCopy.activeInHierarchy_ = false;
    CopyInto(childSource, childCopy, map, copied);
  }
}

// ---- scenes

ObjectWorld::SceneData* ObjectWorld::FindScene(int id) {
  return const_cast<SceneData*>(std::as_const(*this).FindScene(id));
}

const ObjectWorld::SceneData* ObjectWorld::FindScene(int id) const {
  for (const auto& scene : scenes_) {
    if (scene->id == id)
      return scene.get();
  }
  return nullptr;
}

Scene ObjectWorld::AddScene(std::string_view name, std::string_view path, int buildIndex,
                            bool activated) {
  auto scene = std::make_unique<SceneData>();
  // Ids come from a counter, not from positions in scenes_, so a handle still finds its scene
  // after other entries are erased.
  scene->id = ++nextSceneId_;
  scene->name = name;
  scene->path = path;
  scene->buildIndex = buildIndex;
  scene->loaded = activated;
  scene->activated = activated;
  const int id = scene->id;
  scenes_.push_back(std::move(scene));
  return Scene(id);
}

void ObjectWorld::ActivateScene(Scene handle) {
  SceneData* scene = FindScene(handle.handle());
  if (scene == nullptr || scene->activated)
    return;
  scene->activated = true;
  scene->loaded = true;
  // Collecting runs no callbacks, so the roots stay as they are until the batch is applied.
  const ActivityMark mark = MarkActivity();
  for (Transform* root : scene->roots)
    CollectActivity(root->gameObject(), true);
  ApplyActivity(mark);
}

// Empties the scene but leaves its entry in scenes_, so the handle still finds it; ForgetScene
// also removes the entry.
void ObjectWorld::ClearScene(Scene handle) {
  SceneData* scene = FindScene(handle.handle());
  if (scene == nullptr || scene->keepAlive)
    return;
  scene->loaded = false;
  DestroyRoots(handle.handle());
  DrainDestroys();
}

void ObjectWorld::ForgetScene(Scene handle) {
  SceneData* scene = FindScene(handle.handle());
  if (scene == nullptr || scene->keepAlive)
    return;
  // Objects made in the scene's destroy callbacks go with it.
  DestroyRoots(handle.handle());
  // Matched by id after the callbacks have run, since they may have changed scenes_; if the entry
  // is already gone, nothing happens.
  std::erase_if(scenes_, [&](const auto& s) { return s->id == handle.handle(); });
}

// An unknown handle falls back to the active scene, so activeScene_ must name an entry of scenes_.
std::vector<Transform*>& ObjectWorld::RootsOf(Scene handle) {
  SceneData* scene = FindScene(handle.handle());
  if (scene == nullptr)
    scene = FindScene(activeScene_);
  return scene->roots;
}

// Moves whole trees: a child object, or a root already in the target, is left alone.
void ObjectWorld::MoveToScene(GameObject& root, Scene target) {
  if (root.transform_->parent_ != nullptr || root.scene_ == target)
    return;
  std::erase(RootsOf(root.scene_), root.transform_);
  RootsOf(target).push_back(root.transform_);
  std::vector<GameObject*> tree;
  // Each object stores its own scene, so the whole tree is updated before activity is refreshed.
  CollectChildrenFirst(root, tree);
  for (GameObject* object : tree)
    object->scene_ = target;
  RefreshActivity(root);
}

}  // namespace zorrel::engine
