// Something that wants items from carriers (a customer's demand, a station): what it still needs,
// where carriers deliver, and the hand-over from a carrier's stack. Only some demands also take
// single items a station hands over from its own storage.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "world/demands/IInputRequirement.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::world {

class IItemCarrying;
class ItemStorageCase;
class ObjectBrain;

class IObjectDemand : public IObjectController {
 public:
  // Needs nothing more.
  virtual bool IsTreated() const = 0;
  // The carrier holds an item it can take now.
  virtual bool IsMeetRequire(IItemCarrying& /*carrying*/) { return false; }
  // Takes what it needs from the carrier, possibly over time.
  virtual void TreatRequirement(IItemCarrying& /*carrying*/) {}
  // Takes everything it needs from the carrier at once.
  virtual void TreatAllRequirements(IItemCarrying& /*carrying*/) {}
  // Stops a timed hand-over in progress.
  virtual void StopTreatRequirement() {}
  virtual glm::vec3 GetDemandPosition() const { return glm::vec3(0); }
  // Item id to count still wanted; a negative count means unlimited. The map is the demand's
  // own: it may change with the next call or hand-over, so copy what must outlive those.
  virtual const RequirementMap& GetRequiredItems() const {
    static const RequirementMap none;
    return none;
  }
  // Adds `value` to the items workers are fetching for it (negative gives back).
  virtual void MarkItemPreparing(const std::string& /*itemType*/, int /*value*/) {}
  virtual void ShowIndicator() {}
};

// A demand that also receives single items a station already took out of its own storage (a
// customer's list). Tables and sick animals take from carriers only, so they do not offer it.
class IItemCaseDemand : public IObjectController {
 public:
  // The demand owns the case from here on (a wanted one goes onto the customer's stack, any
  // other is used up).
  virtual void TreatRequirement(std::unique_ptr<ItemStorageCase> itemCase) = 0;
};

// The brain's demand, or null (for a null brain too).
IObjectDemand* DemandOf(const ObjectBrain* brain);

// Hands a case a station took out of its storage to the demand. A demand that takes no single
// cases is a fault: it is logged, and the case stays with the caller (false).
bool HandOverItemCase(IObjectDemand& demand, std::unique_ptr<ItemStorageCase>& itemCase);

}  // namespace zorrel::world
