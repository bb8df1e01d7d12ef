/*
 * Builds a worker roster through the container, which fills in the constructor arguments that the
 * caller does not pass.
 */
#include "scene/workers/WorkerZoneController.h"

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "world/upgrades/PlayerUpgradeController.h"

namespace zorrel::scene {

std::unique_ptr<WorkerZoneController> WorkerZoneController::Create(
    di::Container& instantiator, std::vector<WorkerData>& workerDatas, scene::Zone& zone,
    di::SignalBus* signalBus) {
  // A bus given by the caller is passed on explicitly; with null, the container has to supply one,
  // since the constructor takes it by reference.
  if (signalBus != nullptr)
    return instantiator.Instantiate<WorkerZoneController>(*signalBus, workerDatas, zone);
  return instantiator.Instantiate<WorkerZoneController>(workerDatas, zone);
}

// Keeps references to the bus, the slots and the zone without copying them, so all three must
// outlive the roster. The upgrade controller is optional and may be null.
WorkerZoneController::WorkerZoneController(di::SignalBus& signalBus,
                                           std::vector<WorkerData>& workerDatas, scene::Zone& zone,
                                           world::PlayerUpgradeController* playerUpgradeController)
    : signalBus_(signalBus),
      workerDatas_(workerDatas),
      zone_(zone),
      playerUpgradeController_(playerUpgradeController) {
  // Kept for the hires, which come with the worker catalogue.
  (void)signalBus_;
  (void)playerUpgradeController_;
}

}  // namespace zorrel::scene
