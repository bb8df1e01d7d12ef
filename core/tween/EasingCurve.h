// Easings made from animation curves: a curve over any time span, played from its start to its
// last key as a tween runs from 0 to 1, and the named custom easings of the game's settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tween/Ease.h"

namespace zorrel::core {

// What an easing reads of an animation curve: its value at a time and the time of its last key.
class IEasingCurve {
 public:
  virtual ~IEasingCurve() = default;
  virtual float Evaluate(float time) const = 0;
  virtual float LastKeyTime() const = 0;
};

class AnimationCurveEasingFunction final : public Ease::IEasingFunction {
 public:
  explicit AnimationCurveEasingFunction(std::shared_ptr<const IEasingCurve> curve);
  float Interpolate(float p) const override;

  std::shared_ptr<const IEasingCurve> easingCurve;
  float totalEasingTime = 0;
};

// A named curve from the easing settings; usable once Initialise has read its length.
class CustomEasingFunction final : public Ease::IEasingFunction {
 public:
  CustomEasingFunction() = default;
  CustomEasingFunction(std::string name, std::shared_ptr<const IEasingCurve> curve)
      : name(std::move(name)), easingCurve(std::move(curve)) {}

  void Initialise();
  float Interpolate(float p) const override;
  const std::string& Name() const { return name; }

  std::string name;
  std::shared_ptr<const IEasingCurve> easingCurve;
  float totalEasingTime = 0;
};

class EasingSettings {
 public:
  std::vector<CustomEasingFunction> customEasingFunctions;
  const std::vector<CustomEasingFunction>& CustomEasingFunctions() const {
    return customEasingFunctions;
  }
};

}  // namespace zorrel::core
