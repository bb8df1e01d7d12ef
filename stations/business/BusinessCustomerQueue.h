// The line of shoppers at a business station: first come, first served. The station may serve
// while the head stands at the front slot; the served customer leaves and the line moves up.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/IBusinessCustomerManager.h"
#include "stations/queue/CustomerLine.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::stations {

class BusinessCustomerQueue : public world::BaseInitObjectController<BusinessModelBrain>,
                              public IBusinessCustomerManager,
                              private CustomerLine::Owner {
 public:
  // Configured in the scene: slot 0 and the direction the line grows in.
  engine::Transform* QueuePoint = nullptr;
  glm::vec3 QueueAxis{1, 0, 0};
  float SpaceBetweenCustomers = 5;

  BusinessCustomerQueue() : line_(*this) {}

  glm::vec3 GetQueuePosition(int index) const override;
  world::ObjectBrain* CustomerAt(int index) const { return line_.At(index); }

  // IBusinessCustomerManager
  void AddNewCustomer(world::ObjectBrain& customer) override;
  int GetCurrentNumberCustomer() const override { return line_.Length(); }
  world::ObjectBrain* GetNextCustomer() override;
  void RemoveCustomer(world::ObjectBrain& customer) override;
  const rx::ReactiveProperty<bool>& IsCustomerReady() const override { return isCustomerReady_; }
  EventSink<world::ObjectBrain&> OnAddNewCustomer() override { return onAddNewCustomer_.Sink(); }

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<IBusinessCustomerManager>(out);
  }

  void OnDestroy() override { line_.Clear(); }

 private:
  void OnHeadWalking() override { isCustomerReady_.SetValue(false); }
  void OnHeadArrived() override { isCustomerReady_.SetValue(true); }
  void OnLineEmptied() override { isCustomerReady_.SetValue(false); }

  CustomerLine line_;
  rx::ReactiveProperty<bool> isCustomerReady_{false};
  Event<world::ObjectBrain&> onAddNewCustomer_;
};
ZORREL_REFLECT(BusinessCustomerQueue, QueuePoint, QueueAxis, SpaceBetweenCustomers)

}  // namespace zorrel::stations
