/*
 * Turns what a customer carries into money on the station's stack. Charge works out the cost and
 * passes it to the virtual AddMoney, so an override of that also sees the money customers pay.
 */
#include "stations/business/BusinessChargeItem.h"

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "stations/queue/QueueTableController.h"
#include "world/carrying/IItemCarrying.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessChargeItem>(), true);
}  // namespace

void BusinessChargeItem::Charge(world::ObjectBrain& customer) {
  world::IItemCarrying* carrier = customer.GetController<world::IItemCarrying>();
  if (carrier == nullptr)
    return;
  const int cost = QueueTableController::ChargeCarriedItems(*carrier);
  // A customer with nothing left to pay adds nothing to the stack.
  if (cost > 0)
    AddMoney(cost);
}

void BusinessChargeItem::AddMoney(int cost) {
  // Only amounts below zero are refused here; a zero goes on to the stack call.
  if (cost < 0) {
    engine::Debug::LogError(
        fmt::format("[BusinessChargeItem] {0} refused {1} money", gameObject().name(), cost));
    return;
  }
  scene::AddMoneyToStack(moneyStackBehaviour, cost, false, "BusinessChargeItem", *this);
}

}  // namespace zorrel::stations
