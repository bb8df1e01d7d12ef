// The courier spawner of a zone: where couriers arrive and leave, the drop-off box animals they
// bring are set down in, and the area waiting customers stroll in.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/spawners/BaseCustomerSpawner.h"

namespace zorrel::scene {

class ShipperCustomerSpawner : public BaseCustomerSpawner {
 public:
  glm::vec3 spawnZoneCenter{0};
  glm::vec3 spawnZoneSize{1, 0, 1};
  glm::vec3 placingAreaCenter{0};
  glm::vec3 placingAreaSize{1, 0, 1};
  glm::vec3 walkingAreaCenter{0};
  glm::vec3 walkingAreaSize{1, 0, 1};

  // x and z clamped into the box, y at the box's centre height.
  glm::vec3 NormalizePositionInSpawnZone(glm::vec3 point) const;
  // A random point of the placing area, at the spawner's height plus twice the centre's.
  glm::vec3 GetRandomPlaceCustomerPosition() const;
  // A random point of the walking area.
  glm::vec3 GetRandomPositionWalkPosition() const;
};
ZORREL_REFLECT_CLASS(ShipperCustomerSpawner, (reflect::Base<BaseCustomerSpawner>), spawnZoneCenter,
                     spawnZoneSize, placingAreaCenter, placingAreaSize, walkingAreaCenter,
                     walkingAreaSize)

}  // namespace zorrel::scene
