/*
 * Turns three boxes, set as a centre relative to the spawner and a size, into world positions for
 * the spawner's users. Sizes act as half-extents, so a size of 1 spans 2 units, and the spawner's
 * rotation is ignored.
 */
#include "scene/spawners/ShipperCustomerSpawner.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ShipperCustomerSpawner>(), true);

glm::vec3 RandomOffset(glm::vec3 size) {
  engine::Random& random = engine::Random::Shared();
  return {random.Range(-size.x, size.x), 0, random.Range(-size.z, size.z)};
}
}  // namespace

// Clamps the offset from the centre, not the point itself: with c.x 10 and size 1, q.x 14 gives 10
// + 1 = 11. Sizes must not be negative, because std::clamp needs its low bound below its high one.
glm::vec3 ShipperCustomerSpawner::NormalizePositionInSpawnZone(glm::vec3 q) const {
  const glm::vec3 p = transform().position();
  const glm::vec3 c = p + spawnZoneCenter;
  return {c.x + std::clamp(q.x - c.x, -spawnZoneSize.x, spawnZoneSize.x), c.y,
          c.z + std::clamp(q.z - c.z, -spawnZoneSize.z, spawnZoneSize.z)};
}

glm::vec3 ShipperCustomerSpawner::GetRandomPlaceCustomerPosition() const {
  const glm::vec3 p = transform().position();
  glm::vec3 point = p + placingAreaCenter + RandomOffset(placingAreaSize);
  // Replaces the height from the sum above: a spawner at 1 with a centre at 0.5 gives 2, not 1.5.
  point.y = p.y + 2 * placingAreaCenter.y;
  return point;
}

glm::vec3 ShipperCustomerSpawner::GetRandomPositionWalkPosition() const {
  return transform().position() + walkingAreaCenter + RandomOffset(walkingAreaSize);
}

}  // namespace zorrel::scene
