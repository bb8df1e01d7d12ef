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
  engine::GameObject* prefab = nullptr;
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  bool isDestroying = false;

  engine::GameObject& Spawn(engine::Transform* parent, glm::vec3 position, glm::quat rotation);
  void Recycle(engine::GameObject* obj);
  // Destroys every inactive copy.
  void CleanUpPooled();

  void OnDestroy() override;
};

}  // namespace zorrel::core
