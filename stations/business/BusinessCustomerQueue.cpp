/*
 * Wraps line_ for the station: it places the slots, announces newcomers and keeps the ready flag
 * that the line's head callbacks switch.
 */
#include "stations/business/BusinessCustomerQueue.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessCustomerQueue>(), true);
}  // namespace

glm::vec3 BusinessCustomerQueue::GetQueuePosition(int index) const {
  const glm::vec3 head = QueuePoint != nullptr ? QueuePoint->position() : transform().position();
  // With the default axis and spacing, slot 2 lies 10 units along x from the head.
  return head + QueueAxis * SpaceBetweenCustomers * static_cast<float>(index);
}

void BusinessCustomerQueue::AddNewCustomer(world::ObjectBrain& customer) {
  // Listeners hear only of customers the line accepted.
  if (line_.Enqueue(customer))
    onAddNewCustomer_(customer);
}

world::ObjectBrain* BusinessCustomerQueue::GetNextCustomer() {
  // Stale customers go first, so that one of them is not answered as the head.
  line_.DropStaleCustomers();
  return line_.At(0);
}

void BusinessCustomerQueue::RemoveCustomer(world::ObjectBrain& customer) {
  if (!line_.Remove(customer) && line_.Length() == 0)
    isCustomerReady_.SetValue(false);
}

}  // namespace zorrel::stations
