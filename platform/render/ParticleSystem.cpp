/*
 * Connects ParticleSimulation to the component life cycle. Control calls go through Systems, which
 * picks this system alone or those found in its children too, and are applied to each one's
 * simulation. Update advances only the system's own simulation, so every system keeps its own
 * clock.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"

namespace zorrel::render {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterRenderComponents(), true);
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) const {
  if (!withChildren)
    return {const_cast<ParticleSystem*>(this)};
  std::vector<ParticleSystem*> out;
  GetComponentsInChildren(out, true);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Systems(withChildren))
    system->simulation_.Play();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* system : Systems(withChildren)) {
    system->simulation_.Stop(behavior == ParticleSystemStopBehavior::StopEmittingAndClear);
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* system : Systems(withChildren))
    system->simulation_.Pause();
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Systems(withChildren))
    system->simulation_.Clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren)
    return simulation_.IsAlive();
  // Pools ask this of every effect in flight each frame: walk the tree, collect nothing.
  return gameObject().VisitTree<ParticleSystem>(
      true, [](const ParticleSystem* system) { return system->simulation_.IsAlive(); });
}

// Takes the given seconds instead of frame time. It doesn't call Play, so a system that isn't
// emitting only ages the particles it has.
void ParticleSystem::Simulate(float seconds, bool withChildren) {
  for (ParticleSystem* system : Systems(withChildren))
    system->simulation_.Advance(seconds);
}

void ParticleSystem::OnEnable() {
  // Runs on each enable: a paused simulation resumes, and one already emitting carries on without
  // a restart.
  if (simulation_.main.playOnAwake)
    simulation_.Play();
}

void ParticleSystem::Update() {
  const auto& time = engine::Host::Current().time();
  // The choice is read every frame, so changing useUnscaledTime takes effect at the next update.
  simulation_.Advance(simulation_.main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace zorrel::render
