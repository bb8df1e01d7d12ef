/*
 * Binds a crafter to its record and zone, and builds its technician roster from the record's
 * worker slots in the same call, so TechnicianController is null until then.
 */
#include "stations/crafters/TransformerDispenser.h"

#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "scene/workers/WorkerZoneController.h"
#include "scene/zones/Zone.h"
#include "stations/flow/InteractableZoneBehaviour.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TransformerDispenser>(), true);
}  // namespace

TransformerDispenser::TransformerDispenser() = default;
// Defined here because the header only forward-declares WorkerZoneController, and the unique_ptr
// needs the complete type to delete it.
TransformerDispenser::~TransformerDispenser() = default;

void TransformerDispenser::SetCrafterData(scene::CrafterData& crafterData,
                                          di::Container& instantiator, scene::Zone& zone) {
  BaseDispenser::BindData(crafterData);
  crafterData_ = &crafterData;
  zone_ = &zone;
  technicianController_ =
      scene::WorkerZoneController::Create(instantiator, crafterData.WorkerInCrafterData, zone);
}

}  // namespace zorrel::stations
