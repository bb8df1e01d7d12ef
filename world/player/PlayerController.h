// The player's component, reached class-wide as the current player. Here only what other actors
// ask of it: the floating full-hands text. The controller itself arrives with the player.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::world {

class PlayerController : public engine::Component {
 public:
  // The player of the current run, or nullptr.
  static PlayerController* Current();
  static void SetCurrent(PlayerController* player);

  // Shows the "hands full" text over the player.
  virtual void SpawnMaxText() {}

  // Configured: the point the camera rig follows.
  engine::Transform* cameraTarget = nullptr;
  engine::Transform* CameraTarget() const { return cameraTarget; }
  // Puts the player at `position` at once (its agent too, when it has one).
  virtual void Teleport(glm::vec3 position);
};

}  // namespace zorrel::world
