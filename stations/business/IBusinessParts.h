// The pluggable parts of a business station besides its queue: the input side that says whether
// the counter can serve now, the processor that serves the customer at the head of the line,
// and the output that turns what a served customer carries into money.
#pragma once

#include "platform/async/Task.h"
#include "platform/engine/Cancellation.h"
#include "platform/rx/ReactiveProperty.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::world {
class ObjectBrain;
}

namespace zorrel::stations {

class IBusinessInputController : public world::IObjectController {
 public:
  // Reports only changes of value (and the current one to a new subscriber).
  virtual const rx::ReactiveProperty<bool>& IsBusinessInputReady() const = 0;
};

class IBusinessProcessor : public world::IObjectController {
 public:
  virtual bool AcceptCustomerDemand(world::ObjectBrain* customer) = 0;
  // True when the customer was served; a processor still busy with another answers false.
  virtual async::Task<bool> TreatCustomer(world::ObjectBrain* customer,
                                          CancellationToken token) = 0;
};

class IBusinessOutputController : public world::IObjectController {
 public:
  virtual void Charge(world::ObjectBrain& customer) = 0;
};

}  // namespace zorrel::stations
