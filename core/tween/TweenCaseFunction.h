// The base of every tween that animates one property of a scene object from its value at
// creation to a result: the start is taken when the tween is made (before any delay), and the
// tween stops, without its end value, once the object it animates is destroyed.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/tween/TweenCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zorrel::core {

// start + (result - start) * t, without clamping, so overshooting easings overshoot.
template <class V>
V LerpUnclamped(const V& start, const V& result, float t) {
  return start + (result - start) * t;
}
// Rotations blend along the shorter arc and stay unit length.
inline glm::quat LerpUnclamped(const glm::quat& start, const glm::quat& result, float t) {
  const glm::quat to = glm::dot(start, result) < 0 ? -result : result;
  const glm::quat blended = start + (to - start) * t;
  const float length = glm::length(blended);
  return length > 0 ? blended / length : to;
}

template <class TObject, class TValue>
class TweenCaseFunction : public TweenCase {
 public:
  TweenCaseFunction(TObject& tweenObject, TValue resultValue)
      : tweenObject(&tweenObject), resultValue(resultValue), target_(&tweenObject) {
    parentObject = &tweenObject.gameObject();
  }

  bool Validate() override { return target_.IsAlive(); }

  TObject* tweenObject;
  TValue startValue{};
  TValue resultValue;

 protected:
  engine::Ref<TObject> target_;
};

}  // namespace zorrel::core
