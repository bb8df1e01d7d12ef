// The tween shortcuts game code calls on its objects: each makes a tween of one property from
// its current value to a result, starts it and returns it (keep it only to kill it early).
// Shortcuts on a component animate the transform of its object. The shortcuts on UI elements,
// renderers, materials and sounds join the same namespace from their own headers.
//
//   TweenExtensions::DOScale(*item, 1.2f, 0.2f)->SetEasing(Ease::Type::BackOut);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/tween/Ease.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenCase.h"
#include "core/tween/TweenTiming.h"
#include "core/tween/TweenType.h"

namespace zorrel::engine {
class Component;
class Object;
class Transform;
}  // namespace zorrel::engine

namespace zorrel::core {

namespace TweenExtensions {

// Sets the timing of a tween and starts it; every shortcut and every engine call that makes a
// tween goes through here.
TweenCasePtr Start(TweenCasePtr tweenCase, TweenTiming timing);
// Makes a `Case` for `target` (and the case's own arguments) and starts it.
template <class Case, class Target, class... Args>
TweenCasePtr StartCase(Target& target, TweenTiming timing, Args&&... args) {
  return Start(TweenCase::Make<Case>(target, std::forward<Args>(args)...), timing);
}

using Component = engine::Component;
using Transform = engine::Transform;
using Vec3 = glm::vec3;
using Quat = glm::quat;
inline constexpr TweenType kPerFrame = TweenType::PerFrame;

// World position; DOMoveDelay is the same tween.
TweenCasePtr DOMove(Component& component, const Vec3& resultValue, TweenTiming timing);
TweenCasePtr DOMoveDelay(Component& component, const Vec3& resultValue, TweenTiming timing);
TweenCasePtr DOMoveX(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOMoveY(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOMoveZ(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOMoveXZ(Component& component, float resultValueX, float resultValueZ,
                      TweenTiming timing);
TweenCasePtr DOLocalMove(Component& component, const Vec3& resultValue, TweenTiming timing);
TweenCasePtr DOLocalMoveX(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOLocalMoveY(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOLocalMoveZ(Component& component, float resultValue, TweenTiming timing);

// Local scale; a float scales all three axes alike.
TweenCasePtr DOScale(Component& component, const Vec3& resultValue, TweenTiming timing);
TweenCasePtr DOScale(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOScaleX(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOScaleY(Component& component, float resultValue, TweenTiming timing);
TweenCasePtr DOScaleZ(Component& component, float resultValue, TweenTiming timing);

// World or local rotation: quaternions blend, euler angles (degrees) blend axis by axis.
TweenCasePtr DORotate(Component& component, const Quat& resultValue, TweenTiming timing);
TweenCasePtr DOLocalRotate(Component& component, const Quat& resultValue, TweenTiming timing);
TweenCasePtr DORotate(Component& component, const Vec3& resultValue, TweenTiming timing);
TweenCasePtr DOLocalRotate(Component& component, const Vec3& resultValue, TweenTiming timing);
TweenCasePtr DORotateConstant(Component& component, const Vec3& rotationVector, TweenTiming timing);
TweenCasePtr DOLookAt(Component& component, const Vec3& resultValue, TweenTiming timing);
TweenCasePtr DOLookAt2D(Component& component, const Vec3& resultValue,
                        TweenCaseTransfomLookAt2D::LookAtType type, TweenTiming timing);

// Flights, paths and chases.
TweenCasePtr DOBezierMove(Component& component, const Vec3& resultValue, float upOffset,
                          float rightOffset, TweenTiming timing);
TweenCasePtr DOBezierFollow(Component& component, Transform& resultValue, float upOffset,
                            float rightOffset, TweenTiming timing);
TweenCasePtr DoPath(Component& component, std::vector<Vec3> path, TweenTiming timing);
// Runs until the target is within `minimumDistance`.
TweenCasePtr DoFollow(Component& component, Transform& target, float speed, float minimumDistance,
                      float delay = 0, bool unscaledTime = false, TweenType tweenType = kPerFrame);

// Scale pops and shakes.
TweenCasePtr DOPushScale(Component& component, const Vec3& firstScale, const Vec3& secondScale,
                         float firstScaleTime, float secondScaleTime,
                         Ease::Type firstScaleEasing = Ease::Type::Linear,
                         Ease::Type secondScaleEasing = Ease::Type::Linear, float delay = 0,
                         bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOPushScale(Component& component, float firstScale, float secondScale,
                         float firstScaleTime, float secondScaleTime,
                         Ease::Type firstScaleEasing = Ease::Type::Linear,
                         Ease::Type secondScaleEasing = Ease::Type::Linear, float delay = 0,
                         bool unscaledTime = false, TweenType tweenType = kPerFrame);
// Always on the per-frame loop.
TweenCasePtr DOPingPongScale(Component& component, float minValue, float maxValue, float time,
                             Ease::Type positiveScaleEasing, Ease::Type negativeScaleEasing,
                             float delay = 0, bool unscaledTime = false);
TweenCasePtr DOShake(Component& component, float magnitude, TweenTiming timing);

// Calls `action(start, result, eased progress)` each step, and with 1 at the end; stops when
// `tweenObject` (if any) is destroyed.
template <class T>
TweenCasePtr DOAction(engine::Object* tweenObject, typename TweenCaseAction<T>::Action action,
                      T startValue, T resultValue, TweenTiming timing) {
  return Start(TweenCase::Make<TweenCaseAction<T>>(tweenObject, std::move(action),
                                                   std::move(startValue), std::move(resultValue)),
               timing);
}

// Kills the tween when there is one still running; false when there was nothing to kill.
bool KillActive(const TweenCasePtr& tweenCase);

}  // namespace TweenExtensions

}  // namespace zorrel::core
