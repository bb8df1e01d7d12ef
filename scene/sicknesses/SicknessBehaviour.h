// The look of a sick animal: a pooled object that swaps the animal's material, plays a particle
// system and, for some sicknesses, sits a hat or an ice block on the animal or freezes it. The
// sickness demand spawns it, parents it and activates it; the cure disables it again.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "world/hub/CustomerObjectBrain.h"

namespace zorrel::render {
class ParticleSystem;
}

namespace zorrel::scene {

class SicknessController;
struct SicknessRecord;

class SicknessBehaviour : public engine::Component {
 public:
  // Configured in the template.
  float extraCarryingHeight = 0;
  render::ParticleSystem* sicknessParticleSystem = nullptr;
  render::MaterialPtr sicknessMaterial;
  // The hat or the ice block, for the looks that have one.
  engine::GameObject* extraObject = nullptr;

  float ExtraCarryingHeight() const { return extraCarryingHeight; }
  world::CustomerObjectBrain* CustomerObjectBrain() const { return customerObjectBrain_.Get(); }
  bool IsActive() const { return active_; }

  virtual void Activate(world::CustomerObjectBrain& customer);
  // Safe to repeat; the look then waits in its pool.
  virtual void DisableSickness();
  void PlayCureParticle(SicknessController& controller, const SicknessRecord& record);

 protected:
  // Which steps the kind of look performs.
  struct Steps {
    bool hasExtraObject = false;
    bool freezes = false;
  };
  explicit SicknessBehaviour(Steps steps) : steps_(steps) {}
  SicknessBehaviour() = default;

 private:
  Steps steps_;
  engine::Ref<world::CustomerObjectBrain> customerObjectBrain_;
  bool active_ = false;
  glm::vec3 extraPosition_{0};
  glm::quat extraRotation_{1, 0, 0, 0};
  glm::vec3 extraScale_{1};
};
ZORREL_REFLECT(SicknessBehaviour, extraCarryingHeight, sicknessParticleSystem,
               (sicknessMaterial, reflect::NotSaved{}), extraObject)

#define ZORREL_SICKNESS_LOOK(Name, ...)               \
  class Name final : public SicknessBehaviour {       \
   public:                                            \
    Name() : SicknessBehaviour(Steps{__VA_ARGS__}) {} \
  };                                                  \
  ZORREL_REFLECT_CLASS(Name, (reflect::Base<SicknessBehaviour>))

ZORREL_SICKNESS_LOOK(DirtSicknessBehaviour, false, false)
ZORREL_SICKNESS_LOOK(DirtWithHatSicknessBehaviour, true, false)
ZORREL_SICKNESS_LOOK(IceSicknessBehaviour, true, true)
ZORREL_SICKNESS_LOOK(InfectionSicknessBehaviour, false, false)
ZORREL_SICKNESS_LOOK(InfectionWithHatSicknessBehaviour, true, false)
ZORREL_SICKNESS_LOOK(InstallSicknessBehaviour, false, false)
ZORREL_SICKNESS_LOOK(SystemOverhaulSicknessBehaviour, false, false)
ZORREL_SICKNESS_LOOK(UpgradeSicknessBehaviour, false, false)

#undef ZORREL_SICKNESS_LOOK

}  // namespace zorrel::scene
