// A group of treatment tables in a zone, bought as a whole on its own pad: once open it shows its
// tables and offers the next group. The zone binds each group to its saved record by position and
// asks its tables when it looks for a free one.
#pragma once

#include <vector>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"

namespace zorrel::scene {

class TableBehaviour;
class Zone;

class TableZoneBehaviour : public BasePoiObjectOf<TableGroupData> {
 public:
  using BasePoiObjectOf<TableGroupData>::BindData;

  // Configured in the level scene: the group's tables, in the order of the record's tables.
  std::vector<TableBehaviour*> tableBehaviours;

  const std::vector<TableBehaviour*>& TableBehaviours() const { return tableBehaviours; }
  scene::Zone* Zone() const { return zone_; }

  // Binds the group's record and keeps its zone.
  virtual void BindData(TableGroupData& data, scene::Zone& zone);
  // Called when the zone opens. The group's lock, pads and table set-up come with the group's
  // purchase; until then a group shows what its scene document shows.
  virtual void Initialise() {}

 private:
  scene::Zone* zone_ = nullptr;
};
ZORREL_REFLECT_CLASS(TableZoneBehaviour, (reflect::Base<BasePoiObject>), tableBehaviours)

}  // namespace zorrel::scene
