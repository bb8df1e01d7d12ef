// The health of an actor that can be hit, and the player's own, which asks for a revive when it
// runs out instead of leaving the world. Here only the revive and the health bar the player
// refreshes.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace zorrel::world {

class UnitHealthController : public engine::Component {
 public:
  // Brings a fallen actor back at full health; an actor that lives is left as it is.
  void RegenWithMaxHealth();

  float BarMaximum() const { return barMaximum_; }
  float BarValue() const { return barValue_; }
  // Shows `currentHealth` of `maxHealth` on the bar.
  void RefreshHealth(float maxHealth, float currentHealth) {
    barMaximum_ = maxHealth;
    barValue_ = currentHealth;
  }

 private:
  float barMaximum_ = 0;
  float barValue_ = 0;
};

class PlayerHealthController : public UnitHealthController {
 public:
  // Told when the player's death has played out.
  EventSink<> OnPlayerDie() { return onPlayerDie_.Sink(); }

 protected:
  // Raised by whatever plays the death out: that is a kind of this controller.
  Event<> onPlayerDie_;
};

}  // namespace zorrel::world
