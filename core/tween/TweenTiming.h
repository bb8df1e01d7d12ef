// When a tween runs: for how long, after what delay, on scaled or unscaled time, and in which of
// the engine's loops. A bare duration converts to it, so most shortcuts read
// `DOScale(item, 1.2f, 0.2f)`; the rest go in braces: `DOFade(group, 0, {0.3f, 0, true})`.
#pragma once

#include "core/tween/TweenType.h"

namespace zorrel::core {

struct TweenTiming {
  // Not explicit: a duration alone is the common timing.
  TweenTiming(float time, float delay = 0, bool unscaledTime = false,
              TweenType tweenType = TweenType::PerFrame)
      : time(time), delay(delay), unscaledTime(unscaledTime), tweenType(tweenType) {}

  float time;
  float delay;
  bool unscaledTime;
  TweenType tweenType;
};

}  // namespace zorrel::core
