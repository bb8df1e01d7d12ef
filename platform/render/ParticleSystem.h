// A particle effect on an object. Playing, stopping and clearing reach its child effects too
// (unless told otherwise), and it is alive while it or any child still emits or shows
// particles, so a finished effect can go back to its pool.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/ParticleSimulation.h"

namespace zorrel::render {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public engine::Component {
 public:
  ParticleSettings& main() { return simulation_.main; }
  const ParticleSettings& main() const { return simulation_.main; }
  float duration() const { return simulation_.main.duration; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return simulation_.isPlaying(); }
  bool isEmitting() const { return simulation_.isEmitting(); }
  bool isPaused() const { return simulation_.isPaused(); }
  bool isStopped() const { return simulation_.isStopped(); }
  int particleCount() const { return simulation_.particleCount(); }
  float time() const { return simulation_.time(); }
  // Runs the effect forward by `seconds` at once.
  void Simulate(float seconds, bool withChildren = true);

  void OnEnable() override;
  void Update() override;

 private:
  friend void RegisterRenderComponents();
  // This effect and, when asked, every effect below it (active or not).
  std::vector<ParticleSystem*> Systems(bool withChildren) const;
  ParticleSimulation simulation_;
};

}  // namespace zorrel::render
