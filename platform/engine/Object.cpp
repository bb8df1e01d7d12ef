/*
 * Forwards destroy requests to the current ObjectWorld, ignoring null, and moves root objects into
 * that world's keep-alive scene.
 */
#include "platform/engine/Object.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {

void Object::Destroy(Object* object, float delay) {
  if (object != nullptr)
    ObjectWorld::Current().Destroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (object != nullptr)
    ObjectWorld::Current().DestroyImmediate(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* gameObject = dynamic_cast<GameObject*>(object);
  if (gameObject == nullptr) {
    // A component stands for the object it is attached to. A null pointer fails both casts and
    // ends at the return below.
    if (auto* component = dynamic_cast<Component*>(object))
      gameObject = &component->gameObject();
  }
  if (gameObject == nullptr)
    return;
  if (gameObject->transform().parent() != nullptr) {
    // Keeping a child alone would tear it out of its parent; say so and leave it.
    Debug::LogWarning(fmt::format("DontDestroyOnLoad only works for root objects: '{}'",
                                  gameObject->transform().Path()));
    return;
  }
  // Only a root gets here, so no parent is left holding a child from another scene.
  ObjectWorld& world = ObjectWorld::Current();
  world.MoveToScene(*gameObject, world.keepAliveScene());
}

}  // namespace zorrel::engine
