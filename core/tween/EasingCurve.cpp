#include "core/tween/EasingCurve.h"

#include <utility>

namespace zorrel::core {

AnimationCurveEasingFunction::AnimationCurveEasingFunction(animation::AnimationCurve curve)
    : easingCurve(std::move(curve)), totalEasingTime(easingCurve.LastKeyTime()) {}

float AnimationCurveEasingFunction::Interpolate(float p) const {
  return easingCurve.Evaluate(p * totalEasingTime);
}

void CustomEasingFunction::Initialise() {
  totalEasingTime = easingCurve.LastKeyTime();
}

float CustomEasingFunction::Interpolate(float p) const {
  return easingCurve.Evaluate(p * totalEasingTime);
}

}  // namespace zorrel::core
