// The zone hub an actor belongs to: here, the list of customer animals waiting to be picked up
// and the zone's courier spawner. The rest of the zone arrives with the level.
#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace zorrel::world {
class ObjectBrain;
}

namespace zorrel::scene {

class ShipperCustomerSpawner;

class Zone : public engine::Component {
 public:
  ShipperCustomerSpawner* animalSpawner = nullptr;
  std::vector<world::ObjectBrain*> waitingObjectList;

  // At the front when high priority, else at the end; no check for duplicates.
  void AddWaitingCustomerObject(world::ObjectBrain* customer, bool isHighPriority);
  // Removes its first occurrence.
  void RemoveWaitingCustomerObject(world::ObjectBrain* customer);
};

}  // namespace zorrel::scene
