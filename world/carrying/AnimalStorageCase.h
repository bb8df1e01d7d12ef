// One customer animal on a carrier's stack: the animal, the pooled holder it sits in, and
// whether it has arrived in the hands. The case owns the animal's flight into the hands.
#pragma once

#include "core/tween/TweenCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "world/hub/CustomerObjectBrain.h"

namespace zorrel::world {

class AnimalStorageCase {
 public:
  AnimalStorageCase(world::CustomerObjectBrain& animal, engine::GameObject* storageObject);
  ~AnimalStorageCase();
  AnimalStorageCase(const AnimalStorageCase&) = delete;
  AnimalStorageCase& operator=(const AnimalStorageCase&) = delete;

  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  // nullptr once the animal is gone.
  world::CustomerObjectBrain* CustomerObjectBrain() const { return animal_.Get(); }
  bool IsPicked() const { return isPicked_; }
  void SetPicked(bool value) { isPicked_ = value; }
  engine::GameObject* StorageObject() const { return storageObject_.Get(); }
  engine::Transform* Transform() const;
  void SetFlight(core::TweenCasePtr position, core::TweenCasePtr rotation);
  // Kills the flight; holder detached and hidden (the animal itself is not touched).
  void Reset();

 private:
  void KillFlight();
  int index_ = 0;
  engine::Ref<world::CustomerObjectBrain> animal_;
  bool isPicked_ = false;
  engine::Ref<engine::GameObject> storageObject_;
  core::TweenCasePtr flightPosition_;
  core::TweenCasePtr flightRotation_;
};

}  // namespace zorrel::world
