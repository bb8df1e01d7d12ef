// Tweens of a transform: moves, turns and scales of items, animals, money and lids, the bezier
// flights of items into storages and onto the player's stack, paths, chases, scale pops and
// shakes.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/tween/Ease.h"
#include "core/tween/TweenCaseFunction.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {

// How a property tween reads and writes its transform property.
namespace transform_property {

using Transform = engine::Transform;
using WorldPosition = property::Accessor<&Transform::position, &Transform::SetPosition>;
using LocalPosition = property::Accessor<&Transform::localPosition, &Transform::SetLocalPosition>;
using LocalScale = property::Accessor<&Transform::localScale, &Transform::SetLocalScale>;
using WorldRotation = property::Accessor<&Transform::rotation, &Transform::SetRotation>;
using LocalRotation = property::Accessor<&Transform::localRotation, &Transform::SetLocalRotation>;
// Euler angles in degrees, blended component by component (no wrap to the shorter way round).
using WorldEulerAngles = property::Accessor<&Transform::eulerAngles, &Transform::SetEulerAngles>;
using LocalEulerAngles =
    property::Accessor<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>;
// One axis of a vector property; the other axes are read as they are at each step and kept.
template <class Vector, int Axis>
struct AxisOf {
  using Target = engine::Transform;
  using Value = float;
  static Value Get(const engine::Transform& t) { return Vector::Get(t)[Axis]; }
  static void Set(engine::Transform& t, Value v) {
    auto whole = Vector::Get(t);
    whole[Axis] = v;
    Vector::Set(t, whole);
  }
};
// World x and z (a walk on the floor); y is kept.
struct WorldPositionXZ {
  using Target = engine::Transform;
  using Value = glm::vec2;
  static Value Get(const engine::Transform& t) { return {t.position().x, t.position().z}; }
  static void Set(engine::Transform& t, const Value& v) {
    t.SetPosition({v.x, t.position().y, v.y});
  }
};

}  // namespace transform_property

namespace tp = transform_property;
using TweenCaseTransfomPosition = PropertyTweenCase<tp::WorldPosition>;
using TweenCaseTransfomPositionX = PropertyTweenCase<tp::AxisOf<tp::WorldPosition, 0>>;
using TweenCaseTransfomPositionY = PropertyTweenCase<tp::AxisOf<tp::WorldPosition, 1>>;
using TweenCaseTransfomPositionZ = PropertyTweenCase<tp::AxisOf<tp::WorldPosition, 2>>;
using TweenCaseTransfomPositionXZ = PropertyTweenCase<tp::WorldPositionXZ>;
using TweenCaseTransfomLocalMove = PropertyTweenCase<tp::LocalPosition>;
using TweenCaseTransfomLocalPositionX = PropertyTweenCase<tp::AxisOf<tp::LocalPosition, 0>>;
using TweenCaseTransfomLocalPositionY = PropertyTweenCase<tp::AxisOf<tp::LocalPosition, 1>>;
using TweenCaseTransfomLocalPositionZ = PropertyTweenCase<tp::AxisOf<tp::LocalPosition, 2>>;
using TweenCaseTransfomScale = PropertyTweenCase<tp::LocalScale>;
using TweenCaseTransfomScaleX = PropertyTweenCase<tp::AxisOf<tp::LocalScale, 0>>;
using TweenCaseTransfomScaleY = PropertyTweenCase<tp::AxisOf<tp::LocalScale, 1>>;
using TweenCaseTransfomScaleZ = PropertyTweenCase<tp::AxisOf<tp::LocalScale, 2>>;
using TweenCaseTransfomRotateQuaternion = PropertyTweenCase<tp::WorldRotation>;
using TweenCaseTransfomLocalRotate = PropertyTweenCase<tp::LocalRotation>;
using TweenCaseTransfomRotateAngle = PropertyTweenCase<tp::WorldEulerAngles>;
// A lid or a wheel turning by local angles stops while its object is switched off.
using TweenCaseTransfomLocalRotateAngle = PropertyTweenCase<tp::LocalEulerAngles, true>;

// Turns from the rotation at creation towards a point seen from the position at creation.
class TweenCaseTransfomLookAt final : public TweenCaseFunction<engine::Transform, glm::quat> {
 public:
  TweenCaseTransfomLookAt(engine::Transform& transform, const glm::vec3& point);
  void Invoke(float) override;
  void DefaultComplete() override;

  glm::vec3 point;
};

// Turns about z only, for flat sprites and UI arrows that point at something.
class TweenCaseTransfomLookAt2D final : public TweenCaseFunction<engine::Transform, glm::vec3> {
 public:
  enum class LookAtType : std::int32_t { Up = 0, Right = 1, Forward = 2 };
  TweenCaseTransfomLookAt2D(engine::Transform& transform, const glm::vec3& point, LookAtType type);
  void Invoke(float) override;
  void DefaultComplete() override;

  LookAtType type;
  float rotationZ = 0;  // the angle to turn to, in degrees
  float startZ = 0;
};

// An item's flight to a fixed point along a cubic curve lifted by `upOffset` and bent sideways
// by `rightOffset`, with a little random give along the way.
class TweenCaseBezierTransfomPosition final
    : public TweenCaseFunction<engine::Transform, glm::vec3> {
 public:
  TweenCaseBezierTransfomPosition(engine::Transform& transform, const glm::vec3& resultValue,
                                  float upOffset, float rightOffset);
  void Invoke(float) override;
  void DefaultComplete() override;

  glm::vec3 keyPoint1{0.0f};
  glm::vec3 keyPoint2{0.0f};
};

// The same flight to a target that keeps moving (the player's stack): the curve's end follows
// the target, its bend is fixed at creation.
class TweenCaseBezierTransfomFollow final : public TweenCase {
 public:
  TweenCaseBezierTransfomFollow(engine::Transform& fromTransform, engine::Transform& toTransform,
                                float upOffset, float rightOffset);
  bool Validate() override;
  void Invoke(float) override;
  void DefaultComplete() override;

  glm::vec3 startPosition{0.0f};
  engine::Transform* fromTransform;
  engine::Transform* toTransform;
  glm::vec3 keyPoint1{0.0f};
  glm::vec3 keyPoint2{0.0f};
  float upOffset;
  float rightOffset;

 private:
  engine::Ref<engine::Transform> from_;
  engine::Ref<engine::Transform> to_;
};

// Chases a moving target at a set speed until it is within a distance, then completes.
class TweenCaseTransfomFollow final : public ComponentTweenCase<engine::Transform> {
 public:
  TweenCaseTransfomFollow(engine::Transform& transform, engine::Transform& target, float speed,
                          float minimumDistance);
  bool Validate() override;
  void Invoke(float deltaTime) override;
  void DefaultComplete() override {}

  engine::Transform* target;
  float sqrMinimumDistance;
  float speed;

 private:
  engine::Ref<engine::Transform> target_;
};

// Walks a polyline at a constant speed: each leg takes its share of the time by its length.
class TweenCaseTransfomDoPath final : public ComponentTweenCase<engine::Transform> {
 public:
  TweenCaseTransfomDoPath(engine::Transform& transform, std::vector<glm::vec3> path);
  void Invoke(float) override;
  void DefaultComplete() override;

  std::vector<glm::vec3> path;
  std::vector<float> maxStateValues;
  glm::vec3 startValue;
  int index = 0;
};

// A scale pop in two phases, each with its own easing: up to the first scale, then to the
// second.
class TweenCaseTransfomPushScale final : public ComponentTweenCase<engine::Transform> {
 public:
  TweenCaseTransfomPushScale(engine::Transform& transform, const glm::vec3& firstScale,
                             const glm::vec3& secondScale, float firstTime, float secondTime,
                             Ease::Type firstScaleEasing, Ease::Type secondScaleEasing);
  void Invoke(float) override;
  void DefaultComplete() override;

  glm::vec3 startValue;
  glm::vec3 firstScaleValue;
  glm::vec3 secondScaleValue;
  float firstTime;
  float secondTime;
  Ease::Type firstScaleEasing;
  Ease::Type secondScaleEasing;
  float relativeState = 0;
};

// Grows to the maximum and shrinks back to the minimum once, uniformly.
class TweenCaseTransfomPingPongScale final : public ComponentTweenCase<engine::Transform> {
 public:
  TweenCaseTransfomPingPongScale(engine::Transform& transform, float minValue, float maxValue,
                                 float time, Ease::Type positiveScaleEasing,
                                 Ease::Type negativeScaleEasing);
  void Invoke(float deltaTime) override;
  void DefaultComplete() override;

  float minValue;
  float maxValue;
  float totalTime = 0;  // seconds elapsed
  float halfTime;
  float tempScaleValue = 0;
  bool direction = true;  // growing
  const Ease::IEasingFunction* negativeEaseFunction;
};

// Jitters around the position at creation, growing with the eased progress; ends where it began.
class TweenCaseTransfomShake final : public ComponentTweenCase<engine::Transform> {
 public:
  TweenCaseTransfomShake(engine::Transform& transform, float magnitude);
  void Invoke(float) override;
  void DefaultComplete() override;

  glm::vec3 startPosition;
  float magnitude;
};

// Calls an action with the start, the result and the eased progress; for values the other
// tweens do not cover. It lives as long as the object it is bound to.
template <class T>
class TweenCaseAction final : public TweenCase {
 public:
  using Action = std::function<void(const T&, const T&, float)>;
  TweenCaseAction(engine::Object* tweenObject, Action action, T startValue, T resultValue)
      : action(std::move(action)),
        startValue(std::move(startValue)),
        resultValue(std::move(resultValue)),
        object_(tweenObject),
        bound_(tweenObject != nullptr) {}

  bool Validate() override { return !bound_ || object_.IsAlive(); }
  void Invoke(float) override {
    if (action)
      action(startValue, resultValue, Interpolate(state));
  }
  void DefaultComplete() override {
    if (action)
      action(startValue, resultValue, 1.0f);
  }

  Action action;
  T startValue;
  T resultValue;

 private:
  engine::Ref<engine::Object> object_;
  bool bound_;
};

}  // namespace zorrel::core
