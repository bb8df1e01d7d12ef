#include "stations/business/BusinessChargeItem.h"

#include "platform/engine/ComponentRegistry.h"
#include "scene/zones/MoneyStackBehaviour.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessChargeItem>(), true);
}  // namespace

void BusinessChargeItem::AddMoney(int cost) {
  scene::AddMoneyToStack(moneyStackBehaviour, cost, false, "BusinessChargeItem", *this);
}

}  // namespace zorrel::stations
