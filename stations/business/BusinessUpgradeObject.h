// The upgrade point of a business station: once bought, its row's stat values replace the
// station's base stats (serve speed, capacity), again at every load. A station row without an
// upgrade row leaves the point closed for good.
#pragma once

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::render {
class ParticleSystem;
}

namespace zorrel::stations {

class BusinessModelBrain;

class BusinessUpgradeObject : public scene::BasePoiObjectOf<scene::BusinessModelUpgradeData>,
                              public world::IInitObjectController {
 public:
  // Configured in the scene.
  int Id = 0;
  render::ParticleSystem* upgradeParticle = nullptr;

  BusinessModelBrain* objectBrain() const { return objectBrain_; }
  scene::BusinessModelUpgradeData* UpgradeData() const { return Data; }

  // Once per life of the station hub, whoever calls it (the hub and the hire point both do).
  void Initialize(world::ObjectBrain& brain, world::ObjectStateMachineController* machine) override;
  void OnInitialized() override {}
  void Uninitialize() override {}
  void SetupOpenState() override;
  void OnPurchaseCompleted() override;
  // Refused (logged) without an upgrade row.
  void SetUnlockState(bool value) override;
  // The row's values become the station's base stats, in the row's order; a stat the station
  // lacks is logged and skipped.
  void UpgradeStat();

 private:
  BusinessModelBrain* objectBrain_ = nullptr;
  int initialisedLife_ = 0;
};
ZORREL_REFLECT_CLASS(BusinessUpgradeObject, (reflect::Base<scene::BasePoiObject>), Id,
                     upgradeParticle)

}  // namespace zorrel::stations
