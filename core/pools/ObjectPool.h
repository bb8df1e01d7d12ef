// The pool of one template: the inactive copies waiting under the pool's own object "[Pool] "
// plus the template's name, handed out last in, first out.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::engine {
class GameObject;
class Transform;
}  // namespace zorrel::engine

namespace zorrel::core {

class ObjectPool final : public engine::Component {
 public:
  // The template it copies; a scene object that may go first when its scene is unloaded.
  engine::Ref<engine::GameObject> prefab;
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  bool isDestroying = false;

  engine::GameObject& Spawn(engine::Transform* parent, glm::vec3 position, glm::quat rotation);
  // A copy the pool already holds is refused with an error: taking it twice would hand it out
  // twice.
  void Recycle(engine::GameObject* obj);
  // Destroys every inactive copy.
  void CleanUpPooled();

  void OnDestroy() override;

  // The error for a copy that is not out: "Can't recycle object <path>, maybe you already
  // recycled it!".
  static void LogNotOut(const engine::GameObject& obj);
};

}  // namespace zorrel::core
