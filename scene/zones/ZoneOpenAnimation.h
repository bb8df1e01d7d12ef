// The optional look-changer on a zone's object: it dresses the zone as bought or not when the
// level loads, and plays the transformation when the zone is bought. The kinds of animation
// derive it.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {

class Zone;

class ZoneOpenAnimation : public engine::Component {
 public:
  Zone* zone = nullptr;

  // Called before the zone follows its state: dresses it as bought or not.
  virtual void OnZoneInitialised(Zone& zone) = 0;
  // Called once the zone's own open animation has started.
  virtual void OnZoneOpened() = 0;
};

}  // namespace zorrel::scene
