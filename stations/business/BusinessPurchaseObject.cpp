/*
 * Ties a purchase point to its station's saved record and lets the point's state decide whether
 * the station's customer spawner runs. Initialize keeps the hub and binds the data first, and the
 * two setup overrides then reach the spawner through that hub. StationHubOf is shared with the
 * upgrade point, so both accept and refuse a hub on the same grounds.
 */
#include "stations/business/BusinessPurchaseObject.h"

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "stations/business/BusinessModelBrain.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessPurchaseObject>(), true);
}  // namespace

// A non-null result also promises that BusinessModelData() was non-null, which is why callers
// dereference it unchecked. The two log texts tell a hub of the wrong type from a station without
// a record.
BusinessModelBrain* StationHubOf(world::ObjectBrain& brain, const char* prefix,
                                 const engine::Component& point) {
  auto* station = dynamic_cast<BusinessModelBrain*>(&brain);
  if (station == nullptr) {
    engine::Debug::LogError(fmt::format("[{0}] {1}: the hub {2} is not a business station", prefix,
                                        point.gameObject().name(), brain.gameObject().name()));
    return nullptr;
  }
  if (station->BusinessModelData() == nullptr) {
    engine::Debug::LogError(fmt::format("[{0}] {1}: the station {2} has no saved record", prefix,
                                        point.gameObject().name(), brain.gameObject().name()));
    return nullptr;
  }
  return station;
}

void BusinessPurchaseObject::Initialize(world::ObjectBrain& brain,
                                        world::ObjectStateMachineController* /*machine*/) {
  businessModel_ = StationHubOf(brain, "BusinessPurchaseObject", *this);
  if (businessModel_ == nullptr)
    return;
  scene::BusinessModelData& data = *businessModel_->BusinessModelData();
  BindData(data);
  if (scene::HumanCustomerSpawner* spawner = businessModel_->HumanCustomerSpawner()) {
    if (const scene::BusinessModelRecord* record = data.BusinessModelRecord())
      spawner->BindData(*record);
  }
  // Comes last so that state setup finds the hub, the data and the spawner's record already in
  // place.
  InitialisePoiState();
}

void BusinessPurchaseObject::SetupUnlockState() {
  BasePoiObject::SetupUnlockState();
  // The hub is null when Initialize refused it, and a station may have no spawner; in both cases
  // only the base setup takes effect.
  if (businessModel_ != nullptr && businessModel_->HumanCustomerSpawner() != nullptr)
    businessModel_->HumanCustomerSpawner()->DisableAutoSpawn();
}

void BusinessPurchaseObject::SetupOpenState() {
  BasePoiObject::SetupOpenState();
  if (businessModel_ != nullptr && businessModel_->HumanCustomerSpawner() != nullptr)
    businessModel_->HumanCustomerSpawner()->Initialise(businessModel_->Zone());
}

}  // namespace zorrel::stations
