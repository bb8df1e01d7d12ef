// The worker roster of a zone or of a crafter: its hireable slots, saved with the zone or the
// crafter, and the workers it brings into the zone. The zone (or the crafter) makes one through
// the scene container, handing it the slots and itself.
#pragma once

#include <memory>
#include <vector>

#include "platform/di/Inject.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::di {
class Container;
class SignalBus;
}  // namespace zorrel::di
namespace zorrel::world {
class PlayerUpgradeController;
}

namespace zorrel::scene {

class Zone;

class WorkerZoneController {
 public:
  using Inject = di::Inject<di::SignalBus, std::vector<WorkerData>, scene::Zone,
                            di::Optional<world::PlayerUpgradeController>>;
  WorkerZoneController(di::SignalBus& signalBus, std::vector<WorkerData>& workerDatas,
                       scene::Zone& zone, world::PlayerUpgradeController* playerUpgradeController);
  virtual ~WorkerZoneController() = default;
  // A roster over the slots, made by the container, which supplies the services (the signal
  // bus too, unless the caller hands over the one it was given).
  static std::unique_ptr<WorkerZoneController> Create(di::Container& instantiator,
                                                      std::vector<WorkerData>& workerDatas,
                                                      scene::Zone& zone,
                                                      di::SignalBus* signalBus = nullptr);
  WorkerZoneController(const WorkerZoneController&) = delete;
  WorkerZoneController& operator=(const WorkerZoneController&) = delete;

  // Called when the zone (or the crafter) opens. The hired workers are spawned here once the
  // worker catalogue that makes them is in the game; until then a roster brings nobody.
  virtual void Initialise() {}
  // The saved slots themselves: hiring changes the save.
  std::vector<WorkerData>& GetWorkerDatas() const { return workerDatas_; }
  scene::Zone& Zone() const { return zone_; }

 private:
  di::SignalBus& signalBus_;
  std::vector<WorkerData>& workerDatas_;
  scene::Zone& zone_;
  world::PlayerUpgradeController* playerUpgradeController_;
};

}  // namespace zorrel::scene
