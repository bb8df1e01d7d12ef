/*
 * Produces a repeatable stream of pseudo-random values from one 64-bit seed. Seeding spreads that
 * seed over four state words, and the integer, float, point and identifier methods all draw from
 * NextU64. Each draw moves the state on, so an added or dropped call changes what later callers
 * get.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Host.h"

#include <cmath>

namespace zorrel::engine {
namespace {
// Advances `x` through the reference, which is why Seed gets four different words from repeated
// calls.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (auto& s : state_)
    s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

double Random::NextDouble() {
  // The top 53 bits fill a double's precision; the largest result is (2^53 - 1) / 2^53, just below
  // 1.
  return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

int Random::Range(int min, int max) {
  if (max <= min)
    return min;
  // Widened first, since the full int range spans 4294967295, too much for an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
}

float Random::Range(float min, float max) {
  if (max <= min)
    return min;
  // Closed interval: 24 random bits mapped onto [0, 1].
  const float t = static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points of the cube outside the ball are redrawn, not scaled in, which keeps the density
    // even.
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f)
      return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f)
      return p;
  }
}

std::string Random::NewGuid() {
  std::uint64_t hi = NextU64();
  std::uint64_t lo = NextU64();
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  // The fourth group therefore starts with 8, 9, a or b.
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  auto put = [&](std::uint64_t v, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i)
      out.push_back(kHex[(v >> (i * 4)) & 0xF]);
  };
  put(hi >> 32, 8);
  out.push_back('-');
  put(hi >> 16, 4);
  out.push_back('-');
  put(hi, 4);
  out.push_back('-');
  put(lo >> 48, 4);
  out.push_back('-');
  put(lo, 12);
  return out;
}

Random& Random::Shared() {
  return Host::Current().random();
}

}  // namespace zorrel::engine
