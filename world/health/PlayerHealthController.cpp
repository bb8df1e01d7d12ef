/*
 * Lifts the death mark from a dead unit and leaves living or brainless ones alone.
 */
#include "world/health/PlayerHealthController.h"

#include "world/hub/ObjectBrain.h"

namespace zorrel::world {

void UnitHealthController::RegenWithMaxHealth() {
  ObjectBrain* brain = GetComponent<ObjectBrain>();
  if (brain == nullptr || brain->IsAlive())
    return;
  brain->MarkAsDead(false);
}

}  // namespace zorrel::world
