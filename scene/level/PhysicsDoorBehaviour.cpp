/*
 * Switches both leaves of a door together, starting inactive at Awake until SetState(true) is
 * called.
 */
#include "scene/level/PhysicsDoorBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Colliders.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<PhysicsDoorBehaviour>(), true);
}  // namespace

void PhysicsDoorBehaviour::Awake() {
  SetState(false);
}

void PhysicsDoorBehaviour::SetState(bool state) {
  isActive_ = state;
  // Parts may be unset, so a door with a single leaf works with the other side null.
  for (physics::Collider* collider : {leftDoorCollider, rightDoorCollider}) {
    if (collider != nullptr)
      collider->SetEnabled(state);
  }
  for (physics::Rigidbody* body : {leftDoorRigidbody, rightDoorRigidbody}) {
    // A kinematic body ignores forces, so an inactive leaf cannot be pushed.
    if (body != nullptr)
      body->isKinematic = !state;
  }
}

}  // namespace zorrel::scene
