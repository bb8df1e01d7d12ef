// A food table of a business station: each customer charged at it eats and leaves one piece of
// waste on the table's waste pile, and the table can serve again only once the player has
// cleared the pile.
#pragma once

#include <vector>

#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"
#include "stations/business/BusinessChargeItem.h"
#include "stations/business/IBusinessParts.h"

namespace zorrel::stations {

class WasteDispenser;

class BusinessFoodTable : public BusinessChargeItem, public IBusinessInputController {
 public:
  // Configured in the scene: the pile next to the table.
  WasteDispenser* wasteDispenser = nullptr;

  const rx::ReactiveProperty<bool>& IsBusinessInputReady() const override {
    return isBusinessInputReady_;
  }

  void OnInitialized() override;
  // Charges like a till, then the customer lets go of what it carries and leaves one piece of
  // waste.
  void Charge(world::ObjectBrain& customer) override;
  void OnDestroy() override { remaining_ = {}; }

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessOutputController, IBusinessInputController>(out);
  }

 private:
  rx::ReactiveProperty<bool> isBusinessInputReady_{false};
  Subscription remaining_;
};
ZORREL_REFLECT_CLASS(BusinessFoodTable, (reflect::Base<BusinessChargeItem>), wasteDispenser)

}  // namespace zorrel::stations
