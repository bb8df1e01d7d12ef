// The customer queue of a business station: it takes a customer in and says how many wait.
#pragma once

#include "world/hub/ObjectComponents.h"

namespace zorrel::world {
class ObjectBrain;
}

namespace zorrel::stations {

class IBusinessCustomerManager : public world::IObjectController {
 public:
  // Appends the customer and walks it to its slot (the courier queue of online orders ignores it).
  virtual void AddNewCustomer(world::ObjectBrain& customer) = 0;
  virtual int GetCurrentNumberCustomer() const = 0;
};

}  // namespace zorrel::stations
