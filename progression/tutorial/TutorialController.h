// The tutorial's hooks that world actors report to, class-wide.
#pragma once

#include "platform/engine/Event.h"

namespace zorrel::world {
class CustomerObjectBrain;
}

namespace zorrel::progression {

class TutorialController {
 public:
  // Raised when a customer animal is picked up.
  static Event<world::CustomerObjectBrain&>& OnCustomerPicked();
  static void OnAnimalPicked(world::CustomerObjectBrain& customer) {
    OnCustomerPicked().Invoke(customer);
  }
};

}  // namespace zorrel::progression
