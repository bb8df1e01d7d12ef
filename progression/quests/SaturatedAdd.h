// Counters of quests and tracking stop at the 32-bit range instead of wrapping: a long game's
// collected money, or a finishing delivery of the largest count, must not turn a total negative.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zorrel::progression {

inline int SaturatedAdd(int a, int b) {
  const std::int64_t sum = std::int64_t(a) + std::int64_t(b);
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

inline int SaturatedMultiply(int a, int b) {
  const std::int64_t product = std::int64_t(a) * std::int64_t(b);
  return static_cast<int>(std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace zorrel::progression
