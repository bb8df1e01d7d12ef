// The bases of the tweens that animate a component: one bound to the component's life, and one
// that animates a property of it from its value at creation to a result (the start is taken when
// the tween is made, before any delay).
#pragma once

#include <type_traits>
#include <utility>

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

// How a property tween reads and writes the property it animates: a `Target` component type, a
// `Value` type, and static `Get` and `Set`. The shapes most properties share:
namespace property {

template <class Member>
struct MemberOf;
template <class Class, class Type>
struct MemberOf<Type Class::*> {
  using Target = Class;
};

// Read through the target's getter, written through its setter.
template <auto Getter, auto Setter>
struct Accessor {
  using Target = typename MemberOf<decltype(Getter)>::Target;
  using Value = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const Target&>>;
  static Value Get(const Target& t) { return (t.*Getter)(); }
  static void Set(Target& t, const Value& v) { (t.*Setter)(v); }
};

// A plain data member of the target.
template <auto Member>
struct Field {
  using Target = typename MemberOf<decltype(Member)>::Target;
  using Value = std::remove_cvref_t<decltype(std::declval<Target&>().*Member)>;
  static Value Get(const Target& t) { return t.*Member; }
  static void Set(Target& t, const Value& v) { t.*Member = v; }
};

// A float member blended as a whole number (font sizes): the blend drops its fraction.
template <auto Member>
struct WholeNumber {
  using Target = typename MemberOf<decltype(Member)>::Target;
  using Value = int;
  static Value Get(const Target& t) { return static_cast<int>(t.*Member); }
  static void Set(Target& t, Value v) { t.*Member = static_cast<float>(v); }
};

// The alpha of the target's `color`; the other channels are read as they are at each step and
// kept.
template <class T>
struct ColorAlpha {
  using Target = T;
  using Value = float;
  static Value Get(const Target& t) { return t.color.a; }
  static void Set(Target& t, Value v) { t.color.a = v; }
};

}  // namespace property

// A tween bound to the life of the component it animates: it stops, without its end value, once
// the component is destroyed.
template <class TObject>
class ComponentTweenCase : public TweenCase {
 public:
  explicit ComponentTweenCase(TObject& tweenObject)
      : tweenObject(&tweenObject), object_(&tweenObject) {
    parentObject = &tweenObject.gameObject();
  }

  bool Validate() override { return object_.IsAlive(); }

  TObject* tweenObject;

 protected:
  engine::Ref<TObject> object_;
};

template <class TObject, class TValue>
class TweenCaseFunction : public ComponentTweenCase<TObject> {
 public:
  TweenCaseFunction(TObject& tweenObject, TValue resultValue)
      : ComponentTweenCase<TObject>(tweenObject), resultValue(resultValue) {}

  TValue startValue{};
  TValue resultValue;
};

// A tween of one property of a component, described by `Property` (see above). With
// `OnlyWhileActive` the tween also stops while the component's object is switched off.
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
