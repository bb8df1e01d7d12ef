// The hub of a customer animal: its row of the customer table, how high it stacks when carried
// and whether its demand is met.
#pragma once

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::scene {
struct CustomerRecord;
}

namespace zorrel::world {

class CustomerObjectBrain : public ObjectBrain {
 public:
  using ObjectBrain::Initialise;
  void Initialise(const scene::CustomerRecord* record, scene::Zone* zone);

  const scene::CustomerRecord* Customer() const { return customer_; }
  // The row's carrying height plus what the sickness look adds.
  float GetCarryingHeight() const;
  // False without a demand component.
  bool IsTreated() const;

 private:
  const scene::CustomerRecord* customer_ = nullptr;
};
ZORREL_REFLECT_CLASS(CustomerObjectBrain, (reflect::Base<ObjectBrain>))

}  // namespace zorrel::world
