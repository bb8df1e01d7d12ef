// What the zone's spawners share: the point visitors arrive at and leave by.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace zorrel::scene {

class BaseCustomerSpawner : public engine::Component {
 public:
  // Configured in the template.
  float spawnRadius = 1;

  // The spawner's position plus a random offset in [-radius, radius] on X and on Z.
  glm::vec3 GetRandomSpawnShipperPosition() const;
};

// The spawner of the zone's shoppers.
class HumanCustomerSpawner : public BaseCustomerSpawner {};

}  // namespace zorrel::scene
