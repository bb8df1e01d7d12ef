/*
 * Turns linear progress into eased progress with closed formulas that keep no state between calls.
 * Evaluate picks the formula; the back and bounce families each grow out of one helper by flipping
 * time and value, and several in-out forms come from InOut. The curves run from 0 to 1, though
 * back and elastic leave that range on the way.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace zorrel::tween {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, shifted so that each piece ends on 1 where the next begins.
// At t = 1 the last gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d)
    return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The in-out form of an in curve: the first half eases in, the second mirrors it.
template <class In>
float InOut(float t, In in) {
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

// Below 0 until t passes kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088.
float InBack(float t) {
  return t * t * ((kBack + 1) * t - kBack);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
      return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart:
      return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return 1 - InBack(1 - t);
    case Ease::InOutBack:
      return InOut(t, InBack);
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    case Ease::InElastic:
    case Ease::OutElastic: {
      // The formulas can miss the ends slightly (OutElastic at 1 would give about 1.0005), so both
      // ends are returned exactly.
      if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
      constexpr float c = 2 * kPi / 3;
      if (ease == Ease::InElastic)
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
  }
  return t;
}

}  // namespace zorrel::tween
