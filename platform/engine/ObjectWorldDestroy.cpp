// The object table's destroys: disable, then destroy callbacks, children first.
#include "platform/engine/ObjectWorld.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {

// ---- destroying

void ObjectWorld::Destroy(Object& object, float delay) {
  if (object.destroying_)
    return;
  if (delay > 0) {
    const double now = Host::Current().time().time;
    delayedDestroys_.push_back({object.Handle(), now + delay});
    return;
  }
  if (auto* component = dynamic_cast<Component*>(&object); component && component->isTransform_) {
    Debug::LogError(fmt::format(
        "Destroying the transform of '{}' is not allowed; destroy the object", component->name()));
    return;
  }
  object.destroying_ = true;
  destroyQueue_.push_back(object.Handle());
}

void ObjectWorld::DestroyImmediate(Object& object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectNow(*gameObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*component);
  }
}

void ObjectWorld::DrainDestroys() {
  // A destroy callback may destroy more; keep going until nothing is left. A drain asked for
  // from inside one (a scene unloaded by a destroy callback) leaves the work to this loop.
  if (draining_)
    return;
  struct Draining {
    bool& flag;
    explicit Draining(bool& f) : flag(f) { flag = true; }
    ~Draining() { flag = false; }
  } draining(draining_);
  while (!destroyQueue_.empty()) {
    destroying_.swap(destroyQueue_);
    for (ObjectHandle handle : destroying_) {
      if (Object* object = Resolve(handle))
        DestroyImmediate(*object);
    }
    destroying_.clear();
  }
}

void ObjectWorld::CollectChildrenFirst(GameObject& object, std::vector<GameObject*>& out) {
  for (Transform* child : object.transform().children()) {
    CollectChildrenFirst(child->gameObject(), out);
  }
  out.push_back(&object);
}

bool ObjectWorld::DestroyObjectNow(GameObject& root) {
  if (root.transform_ == nullptr)
    return false;
  std::vector<GameObject*> tree;
  CollectChildrenFirst(root, tree);
  std::vector<ObjectHandle> handles;
  for (GameObject* object : tree) {
    if (object->dying_)
      return false;  // already being torn down further up the call stack
  }
  for (GameObject* object : tree) {
    object->destroying_ = true;
    object->dying_ = true;
    for (auto& component : object->components_) {
      component->destroying_ = true;
      handles.push_back(component->Handle());
    }
  }
  // Disable everything first, then destroy: a destroy callback sees its children disabled.
  for (ObjectHandle handle : handles) {
    if (auto* component = static_cast<Component*>(Resolve(handle)))
      DisableComponent(*component);
  }
  for (GameObject* object : tree)
    object->activeInHierarchy_ = false;
  for (ObjectHandle handle : handles) {
    auto* component = static_cast<Component*>(Resolve(handle));
    if (component == nullptr)
      continue;
    if (component->awoken_)
      component->OnDestroy();
    CancelAllInvokes(*component);
    if (component->lifetime_)
      component->lifetime_->Cancel();
  }
  for (GameObject* object : tree) {
    if (object->lifetime_)
      object->lifetime_->Cancel();
  }
  // Unhook the root from its parent or scene, then free children before parents.
  Transform& top = *root.transform_;
  if (top.parent_ != nullptr) {
    std::erase(top.parent_->children_, &top);
  } else {
    std::erase(RootsOf(root.scene_), &top);
  }
  top.parent_ = nullptr;
  top.MarkMoved();
  for (GameObject* object : tree) {
    for (auto& component : object->components_) {
      // One enabled by a late callback must not stay on a phase list once it is freed.
      if (component->live_) {
        component->live_ = false;
        Leave(*component);
      }
      Unregister(*component);
    }
    object->transform_->children_.clear();
    const std::uint32_t slot = object->handle_.slot;
    Unregister(*object);
    --objectCount_;
    auto owned = std::move(slots_[slot].owned);
    owned.reset();
  }
  return true;
}

void ObjectWorld::DestroyComponentNow(Component& component) {
  if (component.isTransform_) {
    DestroyObjectNow(*component.gameObject_);
    return;
  }
  if (component.gameObject_->dying_)
    return;
  component.destroying_ = true;
  const ObjectHandle handle = component.Handle();
  DisableComponent(component);
  if (Resolve(handle) == nullptr)
    return;
  if (component.awoken_)
    component.OnDestroy();
  if (Resolve(handle) == nullptr)
    return;
  CancelAllInvokes(component);
  if (component.lifetime_)
    component.lifetime_->Cancel();
  Unregister(component);
  auto& list = component.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    auto owned = std::move(*it);
    list.erase(it);
  }
}

bool ObjectWorld::DestroyRoots(int sceneId) {
  // A root whose teardown already runs further up the call stack (a destroy callback that
  // unloads its own scene) is left to that teardown; waiting for it here would never end.
  bool destroyedAny = false;
  std::vector<ObjectHandle> roots;
  for (;;) {
    const SceneData* scene = FindScene(sceneId);
    if (scene == nullptr)
      return destroyedAny;
    roots.clear();
    for (const Transform* root : scene->roots)
      roots.push_back(root->gameObject().Handle());
    bool destroyed = false;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if (auto* object = static_cast<GameObject*>(Resolve(*it)))
        destroyed = DestroyObjectNow(*object) || destroyed;
    }
    if (!destroyed)
      return destroyedAny;
    destroyedAny = true;  // destroy callbacks may have made new roots: go again
  }
}

void ObjectWorld::DestroyAll() {
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    for (std::size_t i = 0; i < scenes_.size(); ++i)
      any = DestroyRoots(scenes_[i]->id) || any;
    DrainDestroys();
    if (!any)
      break;
  }
  invocations_.clear();
  delayedDestroys_.clear();
}

}  // namespace zorrel::engine
