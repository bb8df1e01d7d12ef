// The zone around a thief in which the player fights it. Here only what the player asks of it:
// the thief gives up the money it took. The thief's zone arrives with the thieves.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::scene {

class ThiefInteractableZone : public engine::Component {
 public:
  virtual void PickMoney() {}
};

}  // namespace zorrel::scene
