// The processor of a selling station: hands the head customer one item of each id it wants
// from the station's own stock, waiting the station's serve time after each, and answers
// whether the stock has nothing more the customer wants.
#pragma once

#include <vector>

#include "platform/reflect/Reflect.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessParts.h"
#include "world/demands/IInputRequirement.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::stations {

class BusinessDeliveryItem : public world::BaseInitObjectController<BusinessModelBrain>,
                             public IBusinessProcessor {
 public:
  static constexpr const char* CANCELLED = "BusinessDeliveryItem TreatCustomer cancelled";

  bool IsTreating() const { return isTreating_; }

  bool AcceptCustomerDemand(world::ObjectBrain* customer) override;
  async::Task<bool> TreatCustomer(world::ObjectBrain* customer, CancellationToken token) override;

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessProcessor>(out);
  }

 private:
  bool isTreating_ = false;
  // The wanted ids of the customer served, copied: its own list changes as items arrive.
  world::RequirementMap wanted_;
};
ZORREL_REFLECT(BusinessDeliveryItem)

// The station hub's serve time in seconds (its ServeSpeed stat); 0 without a hub.
float ServeSpeedOf(const world::ObjectBrain* station);

}  // namespace zorrel::stations
