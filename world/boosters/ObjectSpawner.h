// A pickup spawner of a zone: at random times it places booster pickups around itself, cycling
// through the booster ids of its row in the zone's table. The zone hands it its row when it opens.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {
class Zone;
struct ObjectSpawnerRecord;
}  // namespace zorrel::scene

namespace zorrel::world {

class ObjectSpawner : public engine::Component {
 public:
  const scene::ObjectSpawnerRecord* Record() const { return record_; }
  scene::Zone* Zone() const { return zone_; }

  // Keeps the zone and the row. The pickups themselves come with the boosters; until then a
  // spawner places nothing.
  virtual void Initialise(scene::Zone& zone, const scene::ObjectSpawnerRecord& record);

 private:
  scene::Zone* zone_ = nullptr;
  const scene::ObjectSpawnerRecord* record_ = nullptr;
};

}  // namespace zorrel::world
