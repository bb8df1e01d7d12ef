/*
 * Binds the hire spot to its station's hire data, sets up its state and then initialises the
 * optional upgrade object with the same brain and machine.
 */
#include "stations/business/BusinessHireObject.h"

#include "platform/engine/ComponentRegistry.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/business/BusinessUpgradeObject.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessHireObject>(), true);
}  // namespace

void BusinessHireObject::Initialize(world::ObjectBrain& brain,
                                    world::ObjectStateMachineController* machine) {
  BusinessModelBrain* hub = StationHubOf(brain, "BusinessHireObject", *this);
  // Without a station hub there is no hire data, so the upgrade object is not initialised either.
  if (hub == nullptr)
    return;
  BindData(hub->BusinessModelData()->HireData);
  InitialisePoiState();
  if (businessUpgradeObject != nullptr)
    businessUpgradeObject->Initialize(brain, machine);
}

}  // namespace zorrel::stations
