// An item source a worker fetches from (a supplier shelf, a crafter, a waste pile): it reserves
// items for a worker, says where they are picked up and hands them over one at a time.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/async/Task.h"
#include "scene/points/BasePoiObject.h"

namespace zorrel::world {
class IItemCarrying;
}

namespace zorrel::stations {

class BaseDispenser : public scene::BasePoiObject {
 public:
  // Reserves up to `amount` items of the type for a worker and answers how many it reserved; a
  // negative amount gives a reservation back.
  virtual int MarkItemOrdered(const std::string& type, int amount) = 0;
  virtual glm::vec3 GetPickupPosition() const = 0;
  // True while the dispenser is open.
  virtual bool CanPickItem(const std::string& /*type*/) const { return IsOpen(); }
  // Whether it gives items of this type at all.
  virtual bool SuppliesItem(const std::string& type) const = 0;
  // Hands one item of the type to the carrier when it can, then plays the pick-up sound when asked.
  virtual async::Task<> OnItemPicked(world::IItemCarrying& itemCarrying, std::string type,
                                     bool playSound) = 0;
};

}  // namespace zorrel::stations
