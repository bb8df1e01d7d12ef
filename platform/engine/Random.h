// The shared random generator of one run. Seedable, so the same seed and input give the same
// game; every random choice of the game goes through it.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zorrel::engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  // The generator of the current run.
  static Random& Shared();
  void Seed(std::uint64_t seed);

  std::uint64_t NextU64();
  // Uniform in [0, 1).
  double NextDouble();
  // Int in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  glm::vec3 InsideUnitSphere();
  glm::vec2 InsideUnitCircle();
  // A random 128-bit identifier in the 36-character form (version 4 layout, lower-case).
  std::string NewGuid();

 private:
  std::uint64_t state_[4];
};

}  // namespace zorrel::engine
