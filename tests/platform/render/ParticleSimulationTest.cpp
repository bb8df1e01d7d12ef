/*
 * Steps a ParticleSimulation by hand in tenths of a second and checks how many particles live, and
 * whether it emits, after playing, stopping, clearing and pausing.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSimulation.h"

namespace zorrel::render {
namespace {

void Simulate(ParticleSimulation& p, float seconds) {
  // Adding 0.5 rounds to the nearest whole step, so 2.8 s gives 28 steps even if the float product
  // falls slightly short.
  for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
    p.Advance(0.1f);
}

TEST(ParticleSimulation, OneShotEffectStaysAliveUntilItsLastParticleDies) {
  ParticleSimulation p;
  p.main = {
      .duration = 1, .loop = false, .startLifetime = 2, .rateOverTime = 10, .bursts = {{0, 5}}};
  p.Play();
  Simulate(p, 1);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.IsAlive());
  // The burst gives 5 and one second at rate 10 gives 10 more. None has reached its 2 s lifetime
  // yet.
  EXPECT_EQ(p.particleCount(), 15);
  Simulate(p, 1.05f);
  EXPECT_TRUE(p.IsAlive());  // the last ones were born at 1 s
  Simulate(p, 1);
  EXPECT_FALSE(p.IsAlive());
  EXPECT_TRUE(p.isStopped());
}

TEST(ParticleSimulation, LoopRepeatsItsBurstsUntilStoppedAndClearEmptiesAtOnce) {
  ParticleSimulation p;
  p.main = {.duration = 1,
            .loop = true,
            .startLifetime = 0.5f,
            .emissionEnabled = true,
            .rateOverTime = 0,
            .bursts = {{0.5f, 3}}};
  p.Play();
  Simulate(p, 2.8f);
  // Bursts come at 0.5, 1.5 and 2.5 s. At 2.8 s the first two have outlived their 0.5 s.
  EXPECT_EQ(p.particleCount(), 3);
  p.Stop();
  EXPECT_TRUE(p.IsAlive());  // particles of the last burst still fly
  p.Clear();
  EXPECT_FALSE(p.IsAlive());
}

TEST(ParticleSimulation, PausedEffectHoldsItsParticles) {
  ParticleSimulation p;
  p.main = {.duration = 5, .startLifetime = 1, .rateOverTime = 10, .bursts = {}};
  p.Play();
  Simulate(p, 0.5f);
  p.Pause();
  const int count = p.particleCount();
  // Five seconds is far beyond the 1 s lifetime, so a pause that still aged particles would show.
  Simulate(p, 5);
  EXPECT_EQ(p.particleCount(), count);
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  EXPECT_TRUE(p.isEmitting());
}

}  // namespace
}  // namespace zorrel::render
