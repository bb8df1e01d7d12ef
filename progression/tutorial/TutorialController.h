// The tutorial's hooks that world actors report to, class-wide.
#pragma once

#include "platform/engine/Event.h"

namespace zorrel::world {
class CustomerObjectBrain;
}
namespace zorrel::scene {
struct ItemRecord;
}

namespace zorrel::progression {

class TutorialController {
 public:
  // Raised when a customer animal is picked up.
  static Event<world::CustomerObjectBrain&>& OnCustomerPicked();
  static void OnAnimalPicked(world::CustomerObjectBrain& customer) {
    OnCustomerPicked().Invoke(customer);
  }
  // Raised when an actor's hands take an item.
  static Event<const scene::ItemRecord&>& OnItemPickedEvent();
  static void OnItemPicked(const scene::ItemRecord& record) { OnItemPickedEvent().Invoke(record); }
  // Raised when a treated customer leaves.
  static Event<world::CustomerObjectBrain&>& OnCustomerLeavingEvent();
  static void OnCustomerLeaving(world::CustomerObjectBrain& customer) {
    OnCustomerLeavingEvent().Invoke(customer);
  }
};

}  // namespace zorrel::progression
