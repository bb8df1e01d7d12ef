#include "core/tween/EasingCurve.h"

namespace zorrel::core {

AnimationCurveEasingFunction::AnimationCurveEasingFunction(
    std::shared_ptr<const IEasingCurve> curve)
    : easingCurve(std::move(curve)),
      totalEasingTime(easingCurve != nullptr ? easingCurve->LastKeyTime() : 0.0f) {}

float AnimationCurveEasingFunction::Interpolate(float p) const {
  return easingCurve != nullptr ? easingCurve->Evaluate(p * totalEasingTime) : p;
}

void CustomEasingFunction::Initialise() {
  totalEasingTime = easingCurve != nullptr ? easingCurve->LastKeyTime() : 0.0f;
}

float CustomEasingFunction::Interpolate(float p) const {
  return easingCurve != nullptr ? easingCurve->Evaluate(p * totalEasingTime) : p;
}

}  // namespace zorrel::core
