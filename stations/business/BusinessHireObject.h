// The hire point of a business station: buying it hires the station's cashier, after which the
// counter serves with nobody standing at it. It also initialises the upgrade point beside it.
#pragma once

#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::stations {

class BusinessUpgradeObject;

class BusinessHireObject : public scene::BasePoiObjectOf<scene::BusinessModelUpgradeData>,
                           public world::IInitObjectController {
 public:
  // Configured in the scene.
  BusinessUpgradeObject* businessUpgradeObject = nullptr;

  void Initialize(world::ObjectBrain& brain, world::ObjectStateMachineController* machine) override;
  void OnInitialized() override {}
  void Uninitialize() override {}
};
ZORREL_REFLECT_CLASS(BusinessHireObject, (reflect::Base<scene::BasePoiObject>),
                     businessUpgradeObject)

}  // namespace zorrel::stations
