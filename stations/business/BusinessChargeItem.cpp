#include "stations/business/BusinessChargeItem.h"

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "scene/zones/MoneyStackBehaviour.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessChargeItem>(), true);
}  // namespace

void BusinessChargeItem::AddMoney(int cost) {
  if (moneyStackBehaviour == nullptr) {
    engine::Debug::LogError(fmt::format("[BusinessChargeItem] {0} has no money stack: {1} is lost",
                                        gameObject().name(), cost));
    return;
  }
  moneyStackBehaviour->AddMoney(cost);
}

}  // namespace zorrel::stations
