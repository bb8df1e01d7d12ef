// Copying objects: Instantiate makes a deep copy of an object and its children with all their
// components and configured fields. References that point inside the copied tree are moved to
// the matching part of the copy; references to anything outside stay as they are.
#pragma once

#include <type_traits>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zorrel::engine {

class CloneMap {
 public:
  // The copy of `source` when it is part of the copied tree; otherwise `source` itself.
  template <class T>
  T* Remap(T* source) const {
    if (source == nullptr)
      return nullptr;
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = source;
    } else {
      object = dynamic_cast<const Object*>(source);
    }
    const auto it = copies_.find(object);
    if (it == copies_.end())
      return source;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(it->second);
    } else {
      return dynamic_cast<T*>(it->second);
    }
  }
  template <class T>
  Ref<T> Remap(const Ref<T>& source) const {
    return Ref<T>(Remap(source.Get()));
  }
  void Add(const Object& source, Object& copy) { copies_[&source] = &copy; }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

// A copy of `original` at the root of the active scene, named "<name>(Clone)", with the
// original's pose.
GameObject& Instantiate(const GameObject& original);
// A copy under `parent`: with `worldSpace` false the original's local pose is used relative to
// the parent, otherwise its world pose is kept.
GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldSpace = false);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

namespace detail {
struct InstantiateRequest {
  Transform* parent = nullptr;
  bool worldSpace = false;
  const glm::vec3* position = nullptr;
  const glm::quat* rotation = nullptr;
  // A component of the original whose copy the caller wants back in `copied`.
  const Component* track = nullptr;
  Component* copied = nullptr;
};
// Copies the tree with every component and field, places it, then wakes it (awake and enable
// in execution order across the whole copy).
GameObject& InstantiateObject(const GameObject& original, InstantiateRequest& request);
}  // namespace detail

// Copies the component's object and answers the matching component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original,
                                                        Transform* parent = nullptr,
                                                        bool worldSpace = false) {
  detail::InstantiateRequest request{
      .parent = parent, .worldSpace = worldSpace, .track = &original};
  detail::InstantiateObject(original.gameObject(), request);
  return static_cast<T&>(*request.copied);
}
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original,
                                                        const glm::vec3& position,
                                                        const glm::quat& rotation,
                                                        Transform* parent = nullptr) {
  detail::InstantiateRequest request{
      .parent = parent, .position = &position, .rotation = &rotation, .track = &original};
  detail::InstantiateObject(original.gameObject(), request);
  return static_cast<T&>(*request.copied);
}

}  // namespace zorrel::engine
