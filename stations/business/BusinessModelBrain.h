// A business station of the zone: the hub of a shop counter where customers queue, are served
// and pay. The zone hands it its saved record before it initialises it.
#pragma once

#include "scene/records/LevelProgressionData.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::stations {

class BusinessModelBrain : public world::ObjectBrain {
 public:
  // Set in the scene: finds the station's saved record in the zone's.
  int BusinessIndexInZone = 0;

  void BindData(scene::BusinessModelData& data) { businessModelData_ = &data; }
  scene::BusinessModelData* BusinessModelData() const { return businessModelData_; }

 private:
  scene::BusinessModelData* businessModelData_ = nullptr;
};

}  // namespace zorrel::stations
