// A point of a zone that, once bought, does something for the player (a secretary desk, a hire
// point, a spawner point). The zone finds its upgrade points among its children, binds each to
// its saved record by `IndexInZone` and initialises them when it opens.
#pragma once

#include <string>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::scene {

class Zone;

class BaseUpgradePoiBehaviour : public BasePoiObjectOf<UpgradePoiData> {
 public:
  using BasePoiObjectOf<UpgradePoiData>::BindData;

  // Configured: the key of the point's record in the zone's and the id of its row.
  std::string IndexInZone = "0";
  bool isInTutorial = false;

  scene::Zone* Zone() const { return zone_; }

  virtual void BindData(scene::Zone& zone, UpgradePoiData& data);
  // Follows the record's state (a point saved as Opened opens without animation).
  virtual void Initialise();
  virtual void OnUpgradeZoneActivated() {}

 private:
  scene::Zone* zone_ = nullptr;
};
ZORREL_REFLECT_CLASS(BaseUpgradePoiBehaviour, (reflect::Base<BasePoiObject>), IndexInZone)

}  // namespace zorrel::scene
