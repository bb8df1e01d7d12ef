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
// Whole numbers (font sizes) blend and drop the fraction, toward zero.
inline int LerpUnclamped(int start, int result, float t) {
  return static_cast<int>(static_cast<float>(start) + static_cast<float>(result - start) * t);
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

// A tween of one property of a component, described by `Property`: its `Target` component type,
// its `Value` type, and how to `Get` and `Set` it. With `OnlyWhileActive` the tween also stops
// while the component's object is switched off.
template <class Property, bool OnlyWhileActive = false>
class PropertyTweenCase final
    : public TweenCaseFunction<typename Property::Target, typename Property::Value> {
  using Base = TweenCaseFunction<typename Property::Target, typename Property::Value>;

 public:
  PropertyTweenCase(typename Property::Target& target, typename Property::Value resultValue)
      : Base(target, resultValue) {
    this->startValue = Property::Get(target);
  }

  bool Validate() override {
    if (!Base::Validate())
      return false;
    return !OnlyWhileActive || this->tweenObject->gameObject().activeInHierarchy();
  }
  void Invoke(float) override {
    Property::Set(*this->tweenObject, LerpUnclamped(this->startValue, this->resultValue,
                                                    this->Interpolate(this->state)));
  }
  void DefaultComplete() override { Property::Set(*this->tweenObject, this->resultValue); }
};

}  // namespace zorrel::core
