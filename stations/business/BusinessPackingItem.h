// The processor of a packing till: the cashier packs what the head customer carries into a paper
// bag, in the station's serve time, and the customer leaves with the bag. One customer at a
// time; a customer recycled mid-packing ends it at once and frees the till (its bag goes back
// to the pool with it).
#pragma once

#include <vector>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessParts.h"
#include "stations/business/ServingCustomer.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::animation {
class Animator;
}
namespace zorrel::economy {
class InventoryManager;
}

namespace zorrel::stations {

class PaperBagBehaviour;

class BusinessPackingItem : public world::BaseInitObjectController<BusinessModelBrain>,
                            public IBusinessProcessor {
 public:
  // The cashier's "go" trigger.
  static const int Go;

  // Configured in the scene.
  animation::Animator* CashierAnimator = nullptr;
  engine::Transform* PageBagHolder = nullptr;
  PaperBagBehaviour* paperBagPrefab = nullptr;
  // Taken from the scene's container when the till initialises (one already set is kept).
  economy::InventoryManager* inventoryManager = nullptr;

  world::HumanObjectBrain* currentCustomer() const { return serving_.Get(); }

  // The customer's demand is met (false without one).
  bool AcceptCustomerDemand(world::ObjectBrain* customer) override;
  async::Task<bool> TreatCustomer(world::ObjectBrain* customer, CancellationToken token) override;

  void OnDestroy() override { serving_.End(false); }

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessProcessor>(out);
  }

 protected:
  void Initialize() override;

 private:
  void Packed();

  ServingCustomer serving_;
};
ZORREL_REFLECT(BusinessPackingItem, CashierAnimator, PageBagHolder, paperBagPrefab)

}  // namespace zorrel::stations
