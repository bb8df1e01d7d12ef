/*
 * Starts a customer's life from its table row and zone, and answers questions about it by asking
 * its components at the time of the call.
 */
#include "world/hub/CustomerObjectBrain.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "scene/blueprint/CustomerRecord.h"
#include "stations/demands/SicknessDemandController.h"
#include "world/demands/IObjectDemand.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<CustomerObjectBrain>(), true);
}  // namespace

void CustomerObjectBrain::Initialise(const scene::CustomerRecord* record, scene::Zone* zone) {
  customer_ = record;
  zone_ = zone;
  Initialise();
}

float CustomerObjectBrain::GetCarryingHeight() const {
  // Without a row the base is 0, yet the sickness extra still counts: a row of 1.5 with an extra
  // of 0.25 gives 1.75.
  float height = customer_ != nullptr ? customer_->CarryingHeight : 0.0f;
  if (auto* sickness = GetComponent<stations::SicknessDemandController>())
    height += sickness->GetExtraCarryingHeight();
  return height;
}

bool CustomerObjectBrain::IsTreated() const {
  IObjectDemand* demand = nullptr;
  return TryGetController(demand) && demand->IsTreated();
}

}  // namespace zorrel::world
