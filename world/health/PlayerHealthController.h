// The health of an actor that can be hit, and the player's own, which asks for a revive when it
// runs out instead of leaving the world.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace zorrel::world {

class UnitHealthController : public engine::Component {
 public:
  // Brings a fallen actor back at full health; an actor that lives is left as it is.
  void RegenWithMaxHealth();
};

class PlayerHealthController : public UnitHealthController {
 public:
  // Told when the player's death has played out.
  Event<> OnPlayerDie;
};

}  // namespace zorrel::world
