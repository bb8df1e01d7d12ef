/*
 * Models an effect as a list of particle ages plus a clock for the emission cycle. Play starts the
 * clock, and Advance ages the particles, removes expired ones, waits out the start delay and then
 * emits. Stopping ends emission, but later Advance calls still age the remaining particles.
 */
#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace zorrel::render {

void ParticleSimulation::Play() {
  // Resuming keeps the clock and particles; a fresh start resets the clock only.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_ && emitting_)
    return;
  playing_ = emitting_ = true;
  time_ = sinceStart_ = pendingEmission_ = 0;
  ages_.reserve(static_cast<std::size_t>(std::max(main.maxParticles, 0)));
}

void ParticleSimulation::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  paused_ = false;
  if (clear)
    Clear();
}

void ParticleSimulation::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(ages_.size()) < main.maxParticles; ++i) {
    ages_.push_back(0);
  }
}

void ParticleSimulation::Advance(float dt) {
  if (paused_ || dt <= 0)
    return;
  dt *= main.simulationSpeed;
  for (float& age : ages_)
    age += dt;
  // Runs before emission, so particles born in this step end it at age 0.
  std::erase_if(ages_, [&](float age) { return age >= main.startLifetime; });
  if (!emitting_) {
    if (ages_.empty())
      playing_ = false;
    return;
  }

  float step = dt;
  if (sinceStart_ < main.startDelay) {
    // With a delay of 1 and 0.9 already waited, a step of 0.25 uses 0.1 here and leaves 0.15 for
    // emission.
    const float wait = std::min(step, main.startDelay - sinceStart_);
    sinceStart_ += wait;
    step -= wait;
    if (step <= 0)
      return;
  }
  // Walk the cycle in pieces so that a loop's bursts fire again each time round.
  while (step > 0 && emitting_) {
    const float cycleLeft = main.duration - time_;
    const float piece = std::min(step, std::max(cycleLeft, 0.0f));
    const float from = time_;
    time_ += piece;
    step -= piece;
    if (main.emissionEnabled) {
      pendingEmission_ += main.rateOverTime * piece;
      // A rate of 10 over 0.25 seconds gives 2.5: two are emitted and 0.5 carries over. The small
      // margin stops rounding from delaying a particle that is due.
      const int whole = static_cast<int>(std::floor(pendingEmission_ + 1e-4f));
      pendingEmission_ -= static_cast<float>(whole);
      Emit(whole);
      for (const auto& burst : main.bursts) {
        // The range excludes its start so a burst on a boundary fires once; time 0 therefore needs
        // its own test.
        const bool crossed =
            (from == 0 && burst.time == 0) || (burst.time > from && burst.time <= time_);
        if (crossed)
          Emit(burst.count);
      }
    }
    if (time_ >= main.duration - 1e-5f) {
      if (main.loop && main.duration > 0) {
        time_ = 0;
      } else {
        emitting_ = false;  // playing until the last particle dies
      }
    }
    if (piece <= 0 && !main.loop)
      break;
  }
  if (!emitting_ && ages_.empty())
    playing_ = false;
}

}  // namespace zorrel::render
