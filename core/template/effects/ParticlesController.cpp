/*
 * Registers particle templates under their name hash, plays pooled copies of them and puts
 * finished ones away. PlayParticle finds the template, and Activate takes a copy, wraps it in a
 * ParticleCase and adds that to the active list. Initialise starts a routine that calls Watch,
 * which walks this list and disables effects whose particles have died. The tables and the list
 * sit in the host's state, so the static calls need no controller pointer, but a template must be
 * registered before it can be played.
 */
#include "core/template/effects/ParticlesController.h"

#include <fmt/format.h>

#include <map>

#include "core/tween/Tween.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

// A scene document lists the controller's particles as
// { "particleName": "...", "particlePrefab": { "asset": key } or { "ref": path },
//   "specialBehaviour": false }; a copy shares the prefabs and makes its own pools.
namespace zorrel::engine {
template <>
struct FieldValue<core::Particle> {
  static void Read(const serial::Json& j, core::Particle& out, FieldContext& context) {
    if (!j.is_object() || !j.contains("particleName") || !j["particleName"].is_string() ||
        !j.contains("particlePrefab")) {
      context.Fail("a particle needs a \"particleName\" text and a \"particlePrefab\"");
    }
    out.particleName = j["particleName"].get<std::string>();
    FieldValue<Ref<GameObject>>::Read(j["particlePrefab"], out.particlePrefab, context);
    // Optional: without the key the field keeps the value it had, false for a new Particle.
    if (const auto special = j.find("specialBehaviour"); special != j.end()) {
      if (!special->is_boolean())
        context.Fail("a particle's \"specialBehaviour\" is true or false");
      out.specialBehaviour = special->get<bool>();
    }
  }
  // The pool and isInitialised are left out together. Copying the flag alone would make Initialise
  // return early and leave the copy without a pool.
  static void Copy(const core::Particle& from, core::Particle& to, const CloneMap& map) {
    to.particleName = from.particleName;
    to.specialBehaviour = from.specialBehaviour;
    FieldValue<Ref<GameObject>>::Copy(from.particlePrefab, to.particlePrefab, map);
  }
};
}  // namespace zorrel::engine

namespace zorrel::core {

namespace {

[[maybe_unused]] const bool kParticlesControllerRegistered =
    (engine::ComponentRegistry::Global().Register<ParticlesController>(), true);

// The run's registered particles and playing effects; cleared with their controller.
struct ParticlesState {
  engine::Ref<ParticlesController> instance;
  // A deque, because registerParticles and the playing cases keep pointers to its elements.
  // emplace_back on a deque leaves existing elements where they are; a vector could move them.
  std::deque<Particle> registered;
  std::map<int, Particle*> registerParticles;
  std::vector<std::shared_ptr<ParticleCase>> activeParticles;
  // Kept equal to the size of activeParticles, so code that adds or removes an entry has to change
  // both.
  int activeParticlesCount = 0;
  int watcherFrame = 0;
};
ParticlesState& State() {
  return engine::Host::Current().Get<ParticlesState>();
}

constexpr int kWatcherIdleFrames = 4;
}  // namespace

// Runs once per particle; later calls keep the existing pool. Without a prefab the pool takes the
// particle's own name.
void Particle::Initialise() {
  if (isInitialised)
    return;
  engine::GameObject* prefab = particlePrefab.Get();
  particlePool = std::make_unique<Pool>(
      PoolSettings(prefab != nullptr ? prefab->name() : particleName, prefab, 0, true, nullptr));
  isInitialised = true;
}

// The particle system may sit on a child, but the behaviour is looked for on the copy's root, and
// just for templates marked specialBehaviour. For other templates particleBehaviour stays null and
// the notifications are skipped.
ParticleCase::ParticleCase(Particle& particle, engine::GameObject& object)
    : particle(&particle), object_(object) {
  particleSystem = object.GetComponentInChildren<render::ParticleSystem>(true);
  if (particle.specialBehaviour)
    particleBehaviour = object.GetComponent<ParticleBehaviour>();
}

ParticleCase& ParticleCase::SetPosition(glm::vec3 position) {
  if (engine::GameObject* object = object_.Get())
    object->transform().SetPosition(position);
  return *this;
}
ParticleCase& ParticleCase::SetScale(glm::vec3 scale) {
  if (engine::GameObject* object = object_.Get())
    object->transform().SetLocalScale(scale);
  return *this;
}
ParticleCase& ParticleCase::SetRotation(glm::quat rotation) {
  if (engine::GameObject* object = object_.Get())
    object->transform().SetRotation(rotation);
  return *this;
}
// Stores an end time, not a length: called at time 12 with a duration of 3, it stores 15, and the
// first Watch pass after that stops the system. A second call replaces the earlier end time.
ParticleCase& ParticleCase::SetDuration(float duration) {
  disableTime = engine::Time::time() + duration;
  return *this;
}
ParticleCase& ParticleCase::SetTarget(engine::Transform& followTarget, glm::vec3 localPosition) {
  if (engine::GameObject* object = object_.Get()) {
    // Parented first, because the local position is measured from the new parent.
    object->transform().SetParent(&followTarget);
    object->transform().SetLocalPosition(localPosition);
  }
  return *this;
}

// Ends the effect softly: it leaves its target and stops emitting, but the copy stays active so
// that living particles can finish. Watch calls Disable once the system is no longer alive.
void ParticleCase::ForceDisable() {
  forceDisable = true;
  if (engine::GameObject* object = object_.Get())
    object->transform().SetParent(nullptr);
  if (render::ParticleSystem* system = particleSystem.Get())
    system->Stop();
}

// Puts the copy away at once. It does not touch the active list, so the caller removes the entry.
// The behaviour is told last, when the copy is already detached and inactive; if the copy is gone,
// nothing is called.
void ParticleCase::Disable() {
  engine::GameObject* object = object_.Get();
  if (object == nullptr)
    return;
  object->transform().SetParent(nullptr);
  if (render::ParticleSystem* system = particleSystem.Get())
    system->Stop();
  object->SetActive(false);
  if (ParticleBehaviour* behaviour = particleBehaviour.Get())
    behaviour->OnParticleDisabled();
}

ParticlesController* ParticlesController::Instance() {
  return State().instance.Get();
}

int ParticlesController::GetHash(std::string_view name) {
  return animation::Animator::StringToHash(name);
}

// Makes this controller the current one and adds its templates to the shared table. Entries
// without a prefab are skipped, and a name that is already registered keeps its earlier template
// because the -1 is ignored here.
void ParticlesController::Initialise() {
  ParticlesState& state = State();
  state.instance = this;
  for (Particle& particle : particles) {
    if (engine::GameObject* prefab = particle.particlePrefab.Get())
      RegisterParticle(particle.particleName, *prefab, particle.specialBehaviour);
  }
  if (ringEffectController.isActive) {
    engine::GameObject* prefab = ringEffectController.ringEffectPrefab.Get();
    ringEffectController.ringEffectPool = std::make_unique<Pool>(
        PoolSettings(prefab != nullptr ? prefab->name() : "RingEffect", prefab, 1, true, nullptr));
  }
  state.watcherFrame = 0;
  watcher_ = Tween::StartRoutine([] {
    Watch();
    return true;
  });
}

int ParticlesController::RegisterParticle(std::string_view particleName,
                                          engine::GameObject& particlePrefab,
                                          bool specialBehaviour) {
  ParticlesState& state = State();
  const int hash = GetHash(particleName);
  // The comparison is by hash, so a different name with an equal hash also counts as registered.
  if (state.registerParticles.contains(hash))
    return -1;
  Particle& particle = state.registered.emplace_back();
  particle.particleName = particleName;
  particle.particlePrefab = particlePrefab;
  particle.specialBehaviour = specialBehaviour;
  particle.Initialise();
  // The entry points to the element in the deque, not to the caller's data, so it holds until
  // OnDestroy clears both.
  state.registerParticles.emplace(hash, &particle);
  return hash;
}

// Returns null for an unknown hash, which is logged, and also when the pool gives no copy, which
// is not. Callers have to check before chaining setters.
std::shared_ptr<ParticleCase> ParticlesController::PlayParticle(int particleHash) {
  ParticlesState& state = State();
  const auto it = state.registerParticles.find(particleHash);
  if (it == state.registerParticles.end()) {
    engine::Debug::LogError(
        fmt::format("[Particles System]: Particle with hash {0} is missing!", particleHash));
    return nullptr;
  }
  return Activate(*it->second);
}

std::shared_ptr<ParticleCase> ParticlesController::PlayParticle(std::string_view particleName) {
  ParticlesState& state = State();
  const auto it = state.registerParticles.find(GetHash(particleName));
  if (it == state.registerParticles.end()) {
    engine::Debug::LogError(
        fmt::format("[Particles System]: Particle with type {0} is missing!", particleName));
    return nullptr;
  }
  return Activate(*it->second);
}

// Starts the system before telling the behaviour, then lists the case for Watch. The list and the
// caller share ownership, so a caller's handle stays valid after the effect has been put away.
std::shared_ptr<ParticleCase> ParticlesController::Activate(Particle& particle) {
  engine::GameObject* object = particle.particlePool->GetPooledObject(true);
  if (object == nullptr)
    return nullptr;
  auto particleCase = std::make_shared<ParticleCase>(particle, *object);
  if (render::ParticleSystem* system = particleCase->particleSystem.Get())
    system->Play();
  if (ParticleBehaviour* behaviour = particleCase->particleBehaviour.Get())
    behaviour->OnParticleActivated();
  ParticlesState& state = State();
  state.activeParticles.push_back(particleCase);
  ++state.activeParticlesCount;
  return particleCase;
}

void ParticlesController::Watch() {
  ParticlesState& state = State();
  // The counter lets four calls pass, at 0, 1, 2 and 3, and the fifth does the work and resets it.
  // Ends are therefore noticed up to a few calls late.
  if (state.watcherFrame++ < kWatcherIdleFrames)
    return;
  state.watcherFrame = 0;
  const double now = engine::Time::timeAsDouble();
  auto& active = state.activeParticles;
  // Walks backwards, so erasing an entry shifts just those already visited.
  for (std::size_t i = active.size(); i-- > 0;) {
    ParticleCase* particleCase = active[i].get();
    render::ParticleSystem* system =
        particleCase == nullptr ? nullptr : particleCase->ParticleSystem();
    if (system == nullptr) {
      // An empty entry, or an effect whose copy was destroyed by someone else.
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      --state.activeParticlesCount;
      continue;
    }
    // A disableTime of -1 means no time limit; such an effect ends when its system dies by itself
    // or ForceDisable is called.
    if (particleCase->forceDisable ||
        (particleCase->disableTime != -1 && now > particleCase->disableTime))
      system->Stop();
    // Stopping does not put the copy away by itself: particles still in flight keep the system
    // alive, and a later pass finishes the job.
    if (!system->IsAlive(true)) {
      particleCase->Disable();
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      --state.activeParticlesCount;
    }
  }
}

// Puts playing effects away at once, without waiting for their last particles. Registered
// templates and their pools stay, so playing can go on afterwards.
void ParticlesController::ClearParticles() {
  ParticlesState& state = State();
  auto& active = state.activeParticles;
  while (!active.empty()) {
    if (active.back())
      active.back()->Disable();
    active.pop_back();
  }
  state.activeParticlesCount = 0;
}

int ParticlesController::ActiveParticlesCount() {
  return State().activeParticlesCount;
}

void ParticlesController::OnDestroy() {
  ParticlesState& state = State();
  // The shared state belongs to the current controller; one that has been replaced must not wipe
  // its successor's particles.
  if (state.instance != this)
    return;
  watcher_.Reset();
  state.instance.Reset();
  state.activeParticles.clear();
  state.activeParticlesCount = 0;
  state.registerParticles.clear();
  // Cleared last, since the table and the cases point into it. A ParticleCase still held by a
  // caller must not use its particle pointer after this.
  state.registered.clear();
}

}  // namespace zorrel::core
