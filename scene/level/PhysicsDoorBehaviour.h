// Swinging doors of a zone that the actors push open as they walk through: they stand still and
// let nothing through until their zone is open, and swing freely once it is.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::physics {
class Collider;
class Rigidbody;
}  // namespace zorrel::physics

namespace zorrel::scene {

class PhysicsDoorBehaviour : public engine::Component {
 public:
  // Configured in the level scene.
  physics::Collider* leftDoorCollider = nullptr;
  physics::Rigidbody* leftDoorRigidbody = nullptr;
  physics::Collider* rightDoorCollider = nullptr;
  physics::Rigidbody* rightDoorRigidbody = nullptr;

  bool IsActive() const { return isActive_; }
  // Active: the door colliders take part and the bodies swing; inactive: neither.
  virtual void SetState(bool state);

  void Awake() override;

 private:
  bool isActive_ = false;
};
ZORREL_REFLECT(PhysicsDoorBehaviour, leftDoorCollider, leftDoorRigidbody, rightDoorCollider,
               rightDoorRigidbody)

}  // namespace zorrel::scene
