// The player's component, reached class-wide as the current player. Here only what other actors
// ask of it: the floating full-hands text. The controller itself arrives with the player.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::world {

class PlayerController : public engine::Component {
 public:
  // The player of the current run, or nullptr.
  static PlayerController* Current();
  static void SetCurrent(PlayerController* player);

  // Shows the "hands full" text over the player.
  virtual void SpawnMaxText() {}
};

}  // namespace zorrel::world
