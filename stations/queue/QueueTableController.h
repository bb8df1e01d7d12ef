// A queue table: customers line up at it for the item it sells and the money they leave piles
// up on it.
#pragma once

#include <string>

#include "world/hub/ObjectComponents.h"

namespace zorrel::world {
class ObjectBrain;
}

namespace zorrel::stations {

class QueueTableController : public world::IObjectController {
 public:
  // Configured in the template: the item id it sells.
  std::string allowedItem;

  // Appends the customer to the queue and walks it to its slot.
  virtual void EnqueueCustomer(world::ObjectBrain& customer) = 0;
  // To the table's money stack, or the zone's money when it has none.
  virtual void AddMoney(int amount) = 0;
};

}  // namespace zorrel::stations
