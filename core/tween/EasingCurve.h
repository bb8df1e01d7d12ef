// Easings made from animation curves: a curve over any time span, played from its start to its
// last key as a tween runs from 0 to 1, and the named custom easings of the game's settings.
#pragma once

#include <string>
#include <vector>

#include "core/tween/Ease.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::core {
// Registers the text form of a curve with the serializer (once): a list of keys,
// [{ "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 }, ...].
void RegisterCurveJson();
}  // namespace zorrel::core

namespace zorrel::reflect {
// Easing curves are set in the project's settings, so they are read from scene documents.
template <>
struct ValueTraits<animation::AnimationCurve> : CustomValue<animation::AnimationCurve> {
  static ValueType Make() {
    core::RegisterCurveJson();
    return CustomValue<animation::AnimationCurve>::Make();
  }
};
}  // namespace zorrel::reflect

namespace zorrel::core {

class AnimationCurveEasingFunction final : public Ease::IEasingFunction {
 public:
  explicit AnimationCurveEasingFunction(animation::AnimationCurve curve);
  float Interpolate(float p) const override;

  animation::AnimationCurve easingCurve;
  float totalEasingTime = 0;
};

// A named curve from the easing settings; usable once Initialise has read its length.
class CustomEasingFunction final : public Ease::IEasingFunction {
 public:
  CustomEasingFunction() = default;
  CustomEasingFunction(std::string name, animation::AnimationCurve curve)
      : name(std::move(name)), easingCurve(std::move(curve)) {}

  void Initialise();
  float Interpolate(float p) const override;
  const std::string& Name() const { return name; }

  std::string name;
  animation::AnimationCurve easingCurve;
  float totalEasingTime = 0;
};
ZORREL_REFLECT(CustomEasingFunction, name, easingCurve)

class EasingSettings {
 public:
  std::vector<CustomEasingFunction> customEasingFunctions;
  const std::vector<CustomEasingFunction>& CustomEasingFunctions() const {
    return customEasingFunctions;
  }
};
ZORREL_REFLECT(EasingSettings, customEasingFunctions)

}  // namespace zorrel::core
