// Particle effects played by name from pools: each play takes a pooled copy, runs its particle
// system and, when it has a duration, stops its emission once that has passed; a watcher then
// puts it away once its last particles have died.
#pragma once

#include <deque>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/template/pools/Pool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::render {
class ParticleSystem;
}

namespace zorrel::core {

// On templates whose effect does more than its particle system.
class ParticleBehaviour : public engine::Component {
 public:
  virtual void OnParticleActivated() = 0;
  virtual void OnParticleDisabled() = 0;
};

struct Particle {
  std::string particleName;
  engine::Ref<engine::GameObject> particlePrefab;
  bool specialBehaviour = false;
  std::unique_ptr<Pool> particlePool;
  bool isInitialised = false;

  const std::string& ParticleName() const { return particleName; }
  engine::GameObject* ParticlePrefab() const { return particlePrefab.Get(); }
  bool SpecialBehaviour() const { return specialBehaviour; }
  Pool* ParticlePool() const { return particlePool.get(); }
  void Initialise();
};

// One playing effect.
class ParticleCase {
 public:
  ParticleCase(Particle& particle, engine::GameObject& object);

  ParticleCase& SetPosition(glm::vec3 position);
  ParticleCase& SetScale(glm::vec3 scale);
  ParticleCase& SetRotation(glm::quat rotation);
  // Stops emitting `duration` seconds of game time from now.
  ParticleCase& SetDuration(float duration);
  ParticleCase& SetTarget(engine::Transform& followTarget, glm::vec3 localPosition);
  void ForceDisable();

  engine::GameObject* GameObject() const { return object_.Get(); }
  render::ParticleSystem* ParticleSystem() const { return particleSystem.Get(); }

  engine::Ref<render::ParticleSystem> particleSystem;
  float disableTime = -1;
  bool forceDisable = false;
  Particle* particle = nullptr;
  engine::Ref<ParticleBehaviour> particleBehaviour;

 private:
  friend class ParticlesController;
  void Disable();
  engine::Ref<engine::GameObject> object_;
};

// A visual ring from a pooled template; nothing in the game plays it yet.
struct RingEffectController {
  bool isActive = false;
  engine::Ref<engine::GameObject> ringEffectPrefab;
  std::unique_ptr<Pool> ringEffectPool;
};

class ParticlesController : public engine::Component {
 public:
  std::vector<Particle> particles;
  RingEffectController ringEffectController;

  void Initialise();
  static ParticlesController* Instance();

  // The name's hash, or -1 when a particle of that name is already registered.
  static int RegisterParticle(std::string_view particleName, engine::GameObject& particlePrefab,
                              bool specialBehaviour = false);
  static std::shared_ptr<ParticleCase> PlayParticle(int particleHash);
  static std::shared_ptr<ParticleCase> PlayParticle(std::string_view particleName);
  static int GetHash(std::string_view name);
  static void ClearParticles();
  static int ActiveParticlesCount();

  void OnDestroy() override;

 private:
  static std::shared_ptr<ParticleCase> Activate(Particle& particle);
  static void Watch();
  Subscription watcher_;
};
ZORREL_REFLECT(ParticlesController, (particles, reflect::NotSaved{}))

}  // namespace zorrel::core
