// A box in the world that stations drop items into: random points inside it, and points pulled
// back into it. The box is `center` ± `size` around the object.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::stations {

class BoundArea : public engine::Component {
 public:
  glm::vec3 center{0};  // offset from the object's world position
  glm::vec3 size{0};    // half extents

  // Uniform in the box, drawn x, y, z from the shared generator.
  glm::vec3 GetRandomPositionInRange() const;
  // Ahead of the holder at a random distance, its forward turned by up to ±angleVariation
  // degrees about the vertical, clamped into the box.
  glm::vec3 GetRandomPlacePositionInArea(const engine::Transform& holderTransform,
                                         float angleVariation, float distanceRangeMin,
                                         float distanceRangeMax) const;
  glm::vec3 NormalizePositionInBoundArea(glm::vec3 position) const;
};
ZORREL_REFLECT(BoundArea, center, size)

}  // namespace zorrel::stations
