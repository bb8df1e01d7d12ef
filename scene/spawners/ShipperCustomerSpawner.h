// The courier spawner of a zone: here, the drop-off box that animals set down by a courier are
// kept inside.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace zorrel::scene {

class ShipperCustomerSpawner : public engine::Component {
 public:
  glm::vec3 spawnZoneCenter{0};
  glm::vec3 spawnZoneSize{1, 0, 1};

  // x and z clamped into the box, y at the box's centre height.
  glm::vec3 NormalizePositionInSpawnZone(glm::vec3 point) const;
};

}  // namespace zorrel::scene
