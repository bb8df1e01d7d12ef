/*
 * Tracks one serve at a time through answer_, which is set exactly while a serve is going on.
 * Begin stores the customer with its life index and hands out the answer; End, called by the
 * counter, the recycle handler or the destructor, clears the state and then resolves it.
 */
#include "stations/business/ServingCustomer.h"

#include <utility>

#include "world/demands/IObjectDemand.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::stations {

bool IsDemandMet(world::ObjectBrain* customer) {
  const world::IObjectDemand* demand = world::DemandOf(customer);
  return demand != nullptr && demand->IsTreated();
}

world::HumanObjectBrain* ServingCustomer::Get() const {
  world::HumanObjectBrain* customer = IsBusy() ? customer_.Get() : nullptr;
  // A pooled customer can live again in the same object, so the life index must match too.
  return customer != nullptr && customer->LifeIndex() == life_ ? customer : nullptr;
}

std::shared_ptr<async::CompletionSource<bool>> ServingCustomer::Begin(
    world::HumanObjectBrain& customer, std::function<void(world::HumanObjectBrain&)> onRetired) {
  // Beginning while busy answers the earlier serve false first, so its awaiter is not left
  // waiting.
  End(false);
  customer_ = &customer;
  life_ = customer.LifeIndex();
  answer_ = std::make_shared<async::CompletionSource<bool>>();
  recycled_ = customer.OnRecycle().Subscribe(
      [this, onRetired = std::move(onRetired)](world::ObjectBrain& brain) {
        if (onRetired)
          onRetired(static_cast<world::HumanObjectBrain&>(brain));
        End(false);
      });
  return answer_;
}

void ServingCustomer::End(bool served) {
  std::shared_ptr<async::CompletionSource<bool>> answer = std::move(answer_);
  answer_ = nullptr;
  recycled_ = {};
  customer_ = nullptr;
  // Last: the serve awaiting it resumes inside this call and may start the next one.
  if (answer != nullptr)
    answer->TrySetResult(served);
}

}  // namespace zorrel::stations
