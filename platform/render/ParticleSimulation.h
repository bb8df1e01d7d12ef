// What a particle effect does over time, without drawing it: it emits by rate and bursts for its
// duration (or in a loop), particles live their lifetime, and it stays alive until the last one
// has died. The particle system component runs one of these for itself and each child system.
#pragma once

#include <vector>

namespace zorrel::render {

struct ParticleBurst {
  float time = 0;
  int count = 1;
};

struct ParticleSettings {
  float duration = 5;
  bool loop = true;
  float startDelay = 0;
  float startLifetime = 5;
  float simulationSpeed = 1;
  int maxParticles = 1000;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  bool emissionEnabled = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
};

class ParticleSimulation {
 public:
  ParticleSettings main;

  void Play();
  // Stops emitting; the particles already out live on unless `clear`.
  void Stop(bool clear = false);
  void Pause() { paused_ = playing_; }
  void Clear() { ages_.clear(); }
  void Advance(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return emitting_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool IsAlive() const { return emitting_ || !ages_.empty(); }
  int particleCount() const { return static_cast<int>(ages_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

 private:
  void Emit(int count);

  std::vector<float> ages_;
  float time_ = 0;
  float sinceStart_ = 0;  // counts the start delay
  float pendingEmission_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
};

}  // namespace zorrel::render
