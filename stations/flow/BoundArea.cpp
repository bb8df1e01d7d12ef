/*
 * Picks drop positions inside a world-aligned box; only the object's position moves it, not its
 * rotation or scale. Random points are drawn directly, while points placed ahead of a holder go
 * through the same clamp that outside callers can use.
 */
#include "stations/flow/BoundArea.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BoundArea>("BoundArea"), true);
}  // namespace

glm::vec3 BoundArea::GetRandomPositionInRange() const {
  engine::Random& random = engine::Random::Shared();
  const float x = random.Range(-size.x, size.x);
  const float y = random.Range(-size.y, size.y);
  const float z = random.Range(-size.z, size.z);
  return transform().position() + center + glm::vec3(x, y, z);
}

glm::vec3 BoundArea::GetRandomPlacePositionInArea(const engine::Transform& holderTransform,
                                                  float angleVariation, float distanceRangeMin,
                                                  float distanceRangeMax) const {
  engine::Random& random = engine::Random::Shared();
  const float angle = random.Range(-angleVariation, angleVariation);
  const float distance = random.Range(distanceRangeMin, distanceRangeMax);
  const glm::vec3 direction =
      glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * holderTransform.forward();
  // Clamping comes last, so the result may lie closer to the holder than distanceRangeMin.
  return NormalizePositionInBoundArea(holderTransform.position() + distance * direction);
}

glm::vec3 BoundArea::NormalizePositionInBoundArea(glm::vec3 position) const {
  const glm::vec3 origin = transform().position() + center;
  // Clamps each axis separately: with origin x 10 and size x 2, position x 15 has offset 5, cut to
  // 2, giving 12. Sizes must not be negative, or the limits would cross.
  return origin + glm::clamp(position - origin, -size, size);
}

}  // namespace zorrel::stations
