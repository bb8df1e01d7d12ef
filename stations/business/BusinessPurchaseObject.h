// The purchase point of a business station: buying it opens the station and starts its customer
// spawner; while it can be bought but is not yet, the spawner stays silent.
#pragma once

#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::stations {

class BusinessModelBrain;

class BusinessPurchaseObject : public scene::BasePoiObjectOf<scene::BusinessModelData>,
                               public world::IInitObjectController {
 public:
  BusinessModelBrain* businessModel() const { return businessModel_; }

  // The hub must be a station with its saved record; otherwise logged and nothing more.
  void Initialize(world::ObjectBrain& brain, world::ObjectStateMachineController* machine) override;
  void OnInitialized() override {}
  void Uninitialize() override {}
  void SetupUnlockState() override;
  void SetupOpenState() override;

 private:
  BusinessModelBrain* businessModel_ = nullptr;
};
ZORREL_REFLECT_CLASS(BusinessPurchaseObject, (reflect::Base<scene::BasePoiObject>))

// The station hub the point belongs to, or null (logged under `prefix`).
BusinessModelBrain* StationHubOf(world::ObjectBrain& brain, const char* prefix,
                                 const engine::Component& point);

}  // namespace zorrel::stations
