// The one customer a counter serves at a time (seated at a food table, packed at a till): held
// weakly in the life it was served in, its answer kept until the serve ends. A customer
// recycled mid-serve ends it at once with false, so the counter is free again.
#pragma once

#include <functional>
#include <memory>

#include "platform/async/CompletionSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace zorrel::world {
class HumanObjectBrain;
class ObjectBrain;
}  // namespace zorrel::world

namespace zorrel::stations {

// A counter that serves what a customer already holds (food, packing) takes one whose demand is
// met; false without a demand.
bool IsDemandMet(world::ObjectBrain* customer);

class ServingCustomer {
 public:
  ServingCustomer() = default;
  ServingCustomer(const ServingCustomer&) = delete;
  ServingCustomer& operator=(const ServingCustomer&) = delete;
  ~ServingCustomer() { End(false); }

  bool IsBusy() const { return answer_ != nullptr; }
  // The customer being served, while it is still in the life it was served in.
  world::HumanObjectBrain* Get() const;

  // Starts serving `customer`; `onRetired` runs (before the answer false) when it is recycled
  // first. The answer comes when the serve ends.
  std::shared_ptr<async::CompletionSource<bool>> Begin(
      world::HumanObjectBrain& customer, std::function<void(world::HumanObjectBrain&)> onRetired);
  // Answers the serve and lets the customer go; nothing when no serve is going on.
  void End(bool served);

 private:
  engine::Ref<world::HumanObjectBrain> customer_;
  int life_ = 0;
  std::shared_ptr<async::CompletionSource<bool>> answer_;
  Subscription recycled_;
};

}  // namespace zorrel::stations
