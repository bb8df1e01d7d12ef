// The hub of a wild animal of the hunting mode: the spawner whose herd it belongs to, the point
// it was spawned at and roams back to, and its animator, which shows whether it attacks.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectBrain.h"
#include "world/player/IObjectAnimationController.h"

namespace zorrel::scene {
class AnimalSpawner;
}

namespace zorrel::world {

class AnimalObjectBrain : public ObjectBrain, public IObjectAnimationController {
 public:
  // Configured in the template.
  animation::Animator* animator = nullptr;

  static int IsAttacking();

  scene::AnimalSpawner* AnimalSpawner() const { return animalSpawner_; }
  glm::vec3 StartPos() const { return startPos_; }

  using ObjectBrain::Initialise;
  // Remembers the spawner and where the animal stands now, then brings it to life.
  void Initialise(scene::AnimalSpawner* spawner);
  using ObjectBrain::InitController;
  void InitController(engine::GameObject& object) override;

  animation::Animator* Animator() const override { return animator; }
  void PlayAnimation(AnimationState state) override;

 private:
  scene::AnimalSpawner* animalSpawner_ = nullptr;
  glm::vec3 startPos_{0};
};
ZORREL_REFLECT_CLASS(AnimalObjectBrain, (reflect::Base<ObjectBrain>), animator)

}  // namespace zorrel::world
