// The courier's fetching behaviours, as far as the carriers fill them in: the item case or the
// animal to fetch. Their walking arrives with the courier behaviours.
#pragma once

#include "world/states/ObjectStateMachineController.h"

namespace zorrel::world {

class ItemStorageCase;
class CustomerObjectBrain;

class ShipperPickingItemStateBehaviour : public BaseObjectStateBehaviour {
 public:
  ItemStorageCase* itemStorage = nullptr;
};
ZORREL_REFLECT_CLASS(ShipperPickingItemStateBehaviour, (reflect::Base<BaseObjectStateBehaviour>))

class ShipperPickingObjectStateBehaviour : public BaseObjectStateBehaviour {
 public:
  CustomerObjectBrain* objectBrain = nullptr;
};
ZORREL_REFLECT_CLASS(ShipperPickingObjectStateBehaviour,
                     (reflect::Base<BaseObjectStateBehaviour>))

}  // namespace zorrel::world
