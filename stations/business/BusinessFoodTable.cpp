/*
 * Adds a readiness condition to the till: the waste pile's remaining count drives
 * isBusinessInputReady_, and Charge adds to that pile. A table without a dispenser becomes ready
 * on initialisation and stays so.
 */
#include "stations/business/BusinessFoodTable.h"

#include "platform/engine/ComponentRegistry.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "stations/dispensers/WasteDispenser.h"
#include "world/hub/ObjectBrain.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessFoodTable>(), true);
}  // namespace

void BusinessFoodTable::OnInitialized() {
  isBusinessInputReady_.SetValue(true);
  // Drops the subscription of an earlier initialisation before a new one is made.
  remaining_ = {};
  if (wasteDispenser == nullptr)
    return;
  wasteDispenser->Initialise();
  remaining_ = wasteDispenser->RemainingItems.Subscribe(
      [this](const int& remaining) { isBusinessInputReady_.SetValue(remaining <= 0); });
}

void BusinessFoodTable::Charge(world::ObjectBrain& customer) {
  // Payment comes first because it is worked out from the carried items, which the signal below
  // makes the customer drop.
  BusinessChargeItem::Charge(customer);
  world::DropAllItemSignal drop;
  drop.IsDisableHands = true;
  customer.Dispatch(drop);
  if (wasteDispenser != nullptr)
    wasteDispenser->AddItem(1);
}

}  // namespace zorrel::stations
