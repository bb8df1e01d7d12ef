// The till of a business station: what a served customer pays lands as money on the station's
// stack, and so does the offline income the welcome-back reward shares out among the stations.
// Each carried item is paid for once, however often its customer is charged.
#pragma once

#include <vector>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessParts.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::scene {
class MoneyStackBehaviour;
}

namespace zorrel::stations {

class BusinessChargeItem : public world::BaseInitObjectController<BusinessModelBrain>,
                           public IBusinessOutputController {
 public:
  // Configured in the station's template.
  scene::MoneyStackBehaviour* moneyStackBehaviour = nullptr;

  // The costs of the items the customer carries and has not paid for yet go onto the stack; a
  // customer without a carrier pays nothing.
  void Charge(world::ObjectBrain& customer) override;
  // Puts the money on the station's stack (logged and lost without one); a negative amount is
  // refused.
  virtual void AddMoney(int cost);

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessOutputController>(out);
  }
};
ZORREL_REFLECT(BusinessChargeItem, moneyStackBehaviour)

}  // namespace zorrel::stations
