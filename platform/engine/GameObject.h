// A thing in a scene: a name, a tag, a layer, an active flag, a transform and the components
// that give it behaviour. Objects are owned by the run's object table and belong to one scene;
// everyone else holds a Ref. Destroying one takes effect at the end of the frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

namespace zorrel::engine {

class Transform;

namespace detail {
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}
// T may be a component class or an interface that components implement.
template <class T>
T* CastComponent(Component* component) {
  // Every type is linked once, so its type_info's address names it; a final type has no other
  // match.
  if constexpr (std::is_base_of_v<Component, T>) {
    if (&typeid(*component) == &typeid(T))
      return static_cast<T*>(component);
    if constexpr (std::is_final_v<T>)
      return nullptr;
  }
  return dynamic_cast<T*>(component);
}
}  // namespace detail

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene (or of `scene`).
  static GameObject& Create(std::string_view name = "New Game Object");
  static GameObject& Create(std::string_view name, Scene scene);
  // A new object under `parent`, at the parent's origin, in the parent's scene.
  static GameObject& Create(std::string_view name, Transform& parent);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs awake (the first time) and enable on the components of this object and its
  // active children; deactivating runs disable on them.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene scene() const { return scene_; }

  // Cancelled when the object is destroyed. RenewLifetime cancels it and starts a new one, for
  // pooled objects going back to their pool.
  CancellationToken Lifetime();
  void RenewLifetime();

  // Adds a component; its awake and enable run at once when the object is active, it joins the
  // frame's phases from the next frame.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (std::is_default_constructible_v<T>) {
      ref.factory_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    Attach(std::move(component), detail::ExecutionOrderOf<T>());
    return ref;
  }
  // Adds a component made elsewhere (the component registry).
  Component& AddComponent(std::unique_ptr<Component> component, int executionOrder);

  // The first component of type T (or derived from it), in component order; nullptr if none.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (T* found = detail::CastComponent<T>(component.get()))
        return found;
    }
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  T& GetOrAddComponent() {
    if (T* found = GetComponent<T>())
      return *found;
    return AddComponent<T>();
  }
  // Appends every component of type T to `out` (it is cleared first).
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    AppendComponents(out);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // This object first, then its children depth first in sibling order; objects that are not
  // active in their hierarchy are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // Adds this object's and its children's components of type T to `out`, keeping what it has.
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // Sends a trigger callback to every component of this object.
  void SendTriggerEnter(Collider& other);
  void SendTriggerStay(Collider& other);
  void SendTriggerExit(Collider& other);
  // False once every component has shown that it leaves trigger stays alone (the physics step
  // then skips the stays of this object's contacts); a component added makes it true again.
  bool hearsTriggerStay() const { return hearsTriggerStay_; }
  // Changes whenever any object's hearsTriggerStay() may have: a step that found the same
  // stamp as at its last look can keep what it knew of who hears stays.
  static std::uint32_t TriggerStayHearingStamp() {
    return stayHearingStamp_.load(std::memory_order_relaxed);
  }

  // The first active object of that name in the loaded scenes, or nullptr. A name with '/' is a
  // path from a root object.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Calls `visit` with each component of type T in this object and its children, depth first,
  // until it returns true; answers whether it did.
  template <class T, class Visit>
  bool VisitTree(bool includeInactive, Visit&& visit) const;

 private:
  friend class ObjectWorld;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string_view name);
  void Attach(std::unique_ptr<Component> component, int executionOrder);
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (T* found = detail::CastComponent<T>(component.get()))
        out.push_back(found);
    }
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dying_ = false;  // its destroy callbacks are running
  bool hearsTriggerStay_ = true;
  void SetHearsTriggerStay(bool hears);
  static inline std::atomic<std::uint32_t> stayHearingStamp_{0};
  Scene scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<CancellationSource> lifetime_;
};

// Finding components across the loaded scenes (in scene order, then hierarchy order).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// The same within one scene.
template <class T>
std::vector<T*> FindObjectsOfType(Scene scene, bool includeInactive = false);

}  // namespace zorrel::engine

#include "platform/engine/Transform.h"

namespace zorrel::engine {

template <class T, class Visit>
bool GameObject::VisitTree(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_)
    return false;
  for (const auto& component : components_) {
    if (T* found = detail::CastComponent<T>(component.get())) {
      if (visit(found))
        return true;
    }
  }
  for (Transform* child : transform_->children()) {
    if (child->gameObject().VisitTree<T>(includeInactive, visit))
      return true;
  }
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* result = nullptr;
  VisitTree<T>(includeInactive, [&](T* found) {
    result = found;
    return true;
  });
  return result;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  AppendComponentsInChildren(out, includeInactive);
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  VisitTree<T>(includeInactive, [&](T* found) {
    out.push_back(found);
    return false;
  });
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
    const GameObject& object = at->gameObject();
    if (!includeInactive && !object.activeInHierarchy())
      continue;
    if (T* found = object.GetComponent<T>())
      return found;
  }
  return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* result = nullptr;
  SceneManager::VisitRootObjects([&](GameObject& root) {
    return root.VisitTree<T>(includeInactive, [&](T* found) {
      result = found;
      return true;
    });
  });
  return result;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  SceneManager::VisitRootObjects([&](GameObject& root) {
    root.AppendComponentsInChildren(out, includeInactive);
    return false;
  });
  return out;
}

template <class T>
std::vector<T*> FindObjectsOfType(Scene scene, bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* root : scene.GetRootGameObjects())
    root->AppendComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
  return gameObject_->TryGetComponent(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  gameObject_->GetComponents(out);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  gameObject_->GetComponentsInChildren(out, includeInactive);
}

}  // namespace zorrel::engine
