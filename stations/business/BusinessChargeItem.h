// The till of a business station: what a served customer pays lands as money on the station's
// stack, and so does the offline income the welcome-back reward shares out among the stations.
#pragma once

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "stations/business/BusinessModelBrain.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::scene {
class MoneyStackBehaviour;
}

namespace zorrel::stations {

class BusinessChargeItem : public world::BaseInitObjectController<BusinessModelBrain> {
 public:
  // Configured in the station's template.
  scene::MoneyStackBehaviour* moneyStackBehaviour = nullptr;

  // Puts the money on the station's stack (logged and lost without one).
  virtual void AddMoney(int cost);
};
ZORREL_REFLECT(BusinessChargeItem, moneyStackBehaviour)

}  // namespace zorrel::stations
