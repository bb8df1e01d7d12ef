// A list demand: the items a shopper, thief or courier is sent out to get. The wanted map is
// shared with whoever set it (the online-order spawner keeps reading it), and is changed in place
// as items arrive.
#pragma once

#include <memory>
#include <string>

#include "core/collections/OrderedMap.h"
#include "platform/engine/Event.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::world {

// Item type id to count, walked in the order the item types were added: the first type on a
// list is the one served, fetched and searched for first.
using RequirementMap = core::OrderedMap<std::string, int>;

class IInputRequirement : public IObjectController {
 public:
  virtual const std::shared_ptr<RequirementMap>& InputRequirements() const = 0;
  // Raised when the whole list is ended at once.
  virtual EventSink<> OnTreatedAllRequirements() = 0;
  virtual void SetInputRequirements(std::shared_ptr<RequirementMap> requirements) = 0;
  virtual const RequirementMap& GetRequiredItems() const = 0;
  virtual void TreatAllRequirements() = 0;
};

}  // namespace zorrel::world
