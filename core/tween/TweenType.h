// Which of the engine's loops advances a tween: every frame, every fixed physics step, or every
// frame after all per-frame work.
#pragma once

#include <cstdint>

namespace zorrel::core {

enum class TweenType : std::int32_t {
  PerFrame = 0,
  FixedStep = 1,
  LateFrame = 2,
};

}  // namespace zorrel::core
