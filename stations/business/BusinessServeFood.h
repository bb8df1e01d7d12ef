// The processor of a food table: the head customer sits at the table while the serving timeline
// plays, stretched to the station's serve time, and is served once it ends. One customer at a
// time; a customer recycled while it eats gets up at once and frees the table.
#pragma once

#include <vector>

#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessParts.h"
#include "stations/business/ServingCustomer.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::animation {
class TimelinePlayer;
}

namespace zorrel::stations {

class BusinessServeFood : public world::BaseInitObjectController<BusinessModelBrain>,
                          public IBusinessProcessor {
 public:
  static constexpr const char* CUSTOMER_TRACK = "CustomerTrack";
  static constexpr const char* CUSTOMER_STORAGE_TRACK = "CustomerStorageTransform";

  // Configured in the scene: the serving timeline and the seat.
  animation::TimelinePlayer* timelinePlayer = nullptr;
  engine::Transform* characterHolder = nullptr;

  world::HumanObjectBrain* currentCustomer() const { return serving_.Get(); }

  // The customer's demand is met (false without one).
  bool AcceptCustomerDemand(world::ObjectBrain* customer) override;
  async::Task<bool> TreatCustomer(world::ObjectBrain* customer, CancellationToken token) override;

  void OnDestroy() override;

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessProcessor>(out);
  }

 private:
  // The customer stands up where it sits, the table is free and the serve answers `served`.
  void Finish(bool served);

  ServingCustomer serving_;
  Subscription stopped_;
};
ZORREL_REFLECT(BusinessServeFood, timelinePlayer, characterHolder)

}  // namespace zorrel::stations
