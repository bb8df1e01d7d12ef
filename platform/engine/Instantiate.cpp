/*
 * Copies an object tree in stages whose order matters: structure, component fields, placement,
 * then activation. The public overloads only fill in a request, and InstantiateObject does the
 * work for all of them.
 */
#include "platform/engine/Instantiate.h"

#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {

namespace detail {

GameObject& InstantiateObject(const GameObject& original, InstantiateRequest& request) {
  ObjectWorld& world = ObjectWorld::Current();
  CloneMap map;
  std::vector<ObjectWorld::CopiedComponent> pairs;
  GameObject& copy = world.CopyTree(original, request.parent, world.activeScene(), map, pairs);
  copy.SetName(original.name() + "(Clone)");
  // Fields are copied once the whole tree exists, so a reference to an object or component
  // anywhere in it can be remapped through the finished map.
  for (const auto& pair : pairs)
    pair.to->CopyFrom(*pair.from, map);
  Transform& transform = copy.transform();
  if (request.position != nullptr) {
    transform.SetPosition(*request.position);
    transform.SetRotation(request.rotation != nullptr ? *request.rotation : glm::quat(1, 0, 0, 0));
  } else if (request.parent != nullptr && request.worldSpace) {
    transform.SetPosition(original.transform().position());
    transform.SetRotation(original.transform().rotation());
  } else if (request.parent == nullptr) {
    // A root's local and world pose coincide, so an original nested under a parent still yields a
    // copy at its world pose. With a parent and worldSpace false no branch runs, and the pose
    // CopyTree gave stays.
    transform.SetLocalPosition(original.transform().position());
    transform.SetLocalRotation(original.transform().rotation());
  }
  if (request.track != nullptr) {
    for (const auto& pair : pairs) {
      if (pair.from == request.track)
        request.copied = pair.to;
    }
  }
  // Activation comes last so that awake and enable see the copied fields and the final pose.
  if (original.activeSelf())
    world.SetActive(copy, true);
  return copy;
}

}  // namespace detail

GameObject& Instantiate(const GameObject& original) {
  detail::InstantiateRequest request;
  return detail::InstantiateObject(original, request);
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldSpace) {
  detail::InstantiateRequest request{.parent = parent, .worldSpace = worldSpace};
  return detail::InstantiateObject(original, request);
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  detail::InstantiateRequest request{
      .parent = parent, .position = &position, .rotation = &rotation};
  return detail::InstantiateObject(original, request);
}

}  // namespace zorrel::engine
