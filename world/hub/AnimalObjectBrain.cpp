/*
 * Starts an animal's life with its spawner and spawn point already stored, and turns a requested
 * animation state into one attack flag on the animator.
 */
#include "world/hub/AnimalObjectBrain.h"

#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<AnimalObjectBrain>(), true);
}  // namespace

int AnimalObjectBrain::IsAttacking() {
  static const int hash = animation::Animator::StringToHash("isAttacking");
  return hash;
}

void AnimalObjectBrain::Initialise(scene::AnimalSpawner* spawner) {
  startPos_ = transform().position();
  animalSpawner_ = spawner;
  Initialise();
}

void AnimalObjectBrain::InitController(engine::GameObject& object) {
  // Goes in before the base indexes the components, so the brain itself holds this key; a
  // component declaring the same interface is logged and not registered under it.
  Register(typeid(IObjectAnimationController), this, "controller interface");
  ObjectBrain::InitController(object);
}

void AnimalObjectBrain::PlayAnimation(AnimationState state) {
  if (animator != nullptr)
    animator->SetBool(IsAttacking(), state == AnimationState::Attack);
}

}  // namespace zorrel::world
