#include "scene/spawners/ShipperCustomerSpawner.h"

#include <algorithm>

namespace zorrel::scene {

glm::vec3 ShipperCustomerSpawner::NormalizePositionInSpawnZone(glm::vec3 q) const {
  const glm::vec3 p = transform().position();
  const glm::vec3 c = p + spawnZoneCenter;
  return {c.x + std::clamp(q.x - c.x, -spawnZoneSize.x, spawnZoneSize.x), c.y,
          c.z + std::clamp(q.z - c.z, -spawnZoneSize.z, spawnZoneSize.z)};
}

}  // namespace zorrel::scene
