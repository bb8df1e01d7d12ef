/*
 * Plays animation curves as easings: progress from 0 to 1 is stretched over the curve's time span,
 * and the curve's value there is the eased result. The converter registered here lets settings
 * documents hold such curves as lists of keys. A custom easing read that way has its curve but not
 * its length, so its Initialise must run before Interpolate.
 */
#include "core/tween/EasingCurve.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/serial/Json.h"

namespace zorrel::core {

void RegisterCurveJson() {
  // The static's initialiser runs once, so a call from each ValueTraits Make still adds a single
  // converter.
  static const bool registered = [] {
    serial::AddConverter<animation::AnimationCurve>(
        [](const animation::AnimationCurve& curve, serial::WriteContext&) {
          serial::Json keys = serial::Json::array();
          for (const animation::Keyframe& key : curve.keys()) {
            keys.push_back({{"time", key.time},
                            {"value", key.value},
                            {"inTangent", key.inTangent},
                            {"outTangent", key.outTangent}});
          }
          return keys;
        },
        [](const serial::Json& json, animation::AnimationCurve& curve,
           serial::ReadContext& context) {
          if (!json.is_array())
            context.Fail("a curve is a list of keys");
          std::vector<animation::Keyframe> keys;
          for (const serial::Json& entry : json) {
            if (!entry.is_object())
              context.Fail("a curve key is { \"time\": t, \"value\": v, ... }");
            // A field missing from the entry keeps Keyframe's own default.
            animation::Keyframe key;
            for (const auto& [name, value] : entry.items()) {
              if (!value.is_number())
                context.Fail("the curve key's '" + name + "' is not a number");
              const float number = value.get<float>();
              if (name == "time")
                key.time = number;
              else if (name == "value")
                key.value = number;
              else if (name == "inTangent")
                key.inTangent = number;
              else if (name == "outTangent")
                key.outTangent = number;
              else
                context.Fail("a curve key has no '" + name + "'");
            }
            keys.push_back(key);
          }
          curve = animation::AnimationCurve(std::move(keys));
        });
    return true;
  }();
  (void)registered;
}

// The length is read from the member because the parameter has been moved from by then. This
// relies on easingCurve being declared before totalEasingTime.
AnimationCurveEasingFunction::AnimationCurveEasingFunction(animation::AnimationCurve curve)
    : easingCurve(std::move(curve)), totalEasingTime(easingCurve.LastKeyTime()) {}

float AnimationCurveEasingFunction::Interpolate(float p) const {
  // With the last key at time 2, a progress of 0.25 reads the curve at 0.5.
  return easingCurve.Evaluate(p * totalEasingTime);
}

// Until this runs the length is 0 and every progress reads the curve at time 0. Run it again if
// easingCurve is replaced.
void CustomEasingFunction::Initialise() {
  totalEasingTime = easingCurve.LastKeyTime();
}

float CustomEasingFunction::Interpolate(float p) const {
  return easingCurve.Evaluate(p * totalEasingTime);
}

}  // namespace zorrel::core
