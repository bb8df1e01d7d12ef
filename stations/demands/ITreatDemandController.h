// A worker's choice of work: which demand it serves next, and the next work state it enters
// (fetching an item or picking up an animal).
#pragma once

#include "world/hub/ObjectComponents.h"

namespace zorrel::world {
class ObjectBrain;
}

namespace zorrel::stations {

class ITreatDemandController : public world::IObjectController {
 public:
  // Picks the demand the worker serves next; false when there is none.
  virtual bool FindTargetDemandObject(world::ObjectBrain*& target) = 0;
  // Sets PickingItem or PickingCustomerObject and answers true, or false when there is no work.
  virtual bool SwitchNextTreatDemandState(bool isRandom) = 0;
};

}  // namespace zorrel::stations
