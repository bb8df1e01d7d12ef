/*
 * Ties an animal and its holder to the two tweens that fly it into the hands. Replacing the
 * flight, Reset and destruction all go through KillFlight, so no flight set here outlives the
 * case.
 */
#include "world/carrying/AnimalStorageCase.h"

#include "core/tween/TweenExtensions.h"
#include "platform/engine/Transform.h"
#include "world/hub/CustomerObjectBrain.h"

namespace zorrel::world {

AnimalStorageCase::AnimalStorageCase(world::CustomerObjectBrain& animal,
                                     engine::GameObject* storageObject)
    : animal_(&animal), storageObject_(storageObject) {}

AnimalStorageCase::~AnimalStorageCase() {
  KillFlight();
}

engine::Transform* AnimalStorageCase::Transform() const {
  world::CustomerObjectBrain* animal = animal_.Get();
  return animal != nullptr ? &animal->transform() : nullptr;
}

void AnimalStorageCase::SetFlight(core::TweenCasePtr position, core::TweenCasePtr rotation) {
  // The old pair must stop before its handles are overwritten, or it would run on with nothing
  // here able to end it.
  KillFlight();
  flightPosition_ = std::move(position);
  flightRotation_ = std::move(rotation);
}

void AnimalStorageCase::KillFlight() {
  core::TweenExtensions::KillActive(flightPosition_);
  core::TweenExtensions::KillActive(flightRotation_);
  flightPosition_.reset();
  flightRotation_.reset();
}

void AnimalStorageCase::Reset() {
  KillFlight();
  // With no holder left there is nothing to detach or hide.
  if (engine::GameObject* holder = storageObject_.Get()) {
    holder->transform().SetParent(nullptr, true);
    holder->SetActive(false);
  }
}

}  // namespace zorrel::world
