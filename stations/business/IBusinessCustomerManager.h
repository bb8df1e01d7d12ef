// The customer queue of a business station: it takes customers in, says who is served next and
// whether that customer stands ready, and lets the served one go.
#pragma once

#include "platform/engine/Event.h"
#include "platform/rx/ReactiveProperty.h"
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
  // The customer to serve next, left in place; null when there is none.
  virtual world::ObjectBrain* GetNextCustomer() = 0;
  // The given customer leaves (a customer not queued changes nothing).
  virtual void RemoveCustomer(world::ObjectBrain& customer) = 0;
  // True while the next customer stands where it is served.
  virtual const rx::ReactiveProperty<bool>& IsCustomerReady() const = 0;
  virtual EventSink<world::ObjectBrain&> OnAddNewCustomer() = 0;
};

}  // namespace zorrel::stations
