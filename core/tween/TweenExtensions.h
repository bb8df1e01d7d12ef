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
#include "core/tween/TweenType.h"

namespace zorrel::engine {
class Component;
class Object;
class Transform;
}  // namespace zorrel::engine

namespace zorrel::core {

namespace TweenExtensions {

// Sets the shared timing of a tween (delay, duration, unscaled time, loop) and starts it; every
// shortcut and every engine call that makes a tween goes through here.
TweenCasePtr Start(TweenCasePtr tweenCase, float time, float delay, bool unscaledTime,
                   TweenType tweenType);
// Makes a `Case` for `target` (and the case's own arguments) and starts it.
template <class Case, class Target, class... Args>
TweenCasePtr StartCase(Target& target, float time, float delay, bool unscaledTime,
                       TweenType tweenType, Args&&... args) {
  return Start(TweenCase::Make<Case>(target, std::forward<Args>(args)...), time, delay,
               unscaledTime, tweenType);
}

using Component = engine::Component;
using Transform = engine::Transform;
using Vec3 = glm::vec3;
using Quat = glm::quat;
inline constexpr TweenType kPerFrame = TweenType::PerFrame;

// World position; DOMoveDelay is the same tween.
TweenCasePtr DOMove(Component& component, const Vec3& resultValue, float time, float delay = 0,
                    bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOMoveDelay(Component& component, const Vec3& resultValue, float time, float delay = 0,
                         bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOMoveX(Component& component, float resultValue, float time, float delay = 0,
                     bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOMoveY(Component& component, float resultValue, float time, float delay = 0,
                     bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOMoveZ(Component& component, float resultValue, float time, float delay = 0,
                     bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOMoveXZ(Component& component, float resultValueX, float resultValueZ, float time,
                      float delay = 0, bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOLocalMove(Component& component, const Vec3& resultValue, float time, float delay = 0,
                         bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOLocalMoveX(Component& component, float resultValue, float time, float delay = 0,
                          bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOLocalMoveY(Component& component, float resultValue, float time, float delay = 0,
                          bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOLocalMoveZ(Component& component, float resultValue, float time, float delay = 0,
                          bool unscaledTime = false, TweenType tweenType = kPerFrame);

// Local scale; a float scales all three axes alike.
TweenCasePtr DOScale(Component& component, const Vec3& resultValue, float time, float delay = 0,
                     bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOScale(Component& component, float resultValue, float time, float delay = 0,
                     bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOScaleX(Component& component, float resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOScaleY(Component& component, float resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOScaleZ(Component& component, float resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = kPerFrame);

// World or local rotation: quaternions blend, euler angles (degrees) blend axis by axis.
TweenCasePtr DORotate(Component& component, const Quat& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOLocalRotate(Component& component, const Quat& resultValue, float time,
                           float delay = 0, bool unscaledTime = false,
                           TweenType tweenType = kPerFrame);
TweenCasePtr DORotate(Component& component, const Vec3& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOLocalRotate(Component& component, const Vec3& resultValue, float time,
                           float delay = 0, bool unscaledTime = false,
                           TweenType tweenType = kPerFrame);
TweenCasePtr DORotateConstant(Component& component, const Vec3& rotationVector, float time,
                              float delay = 0, bool unscaledTime = false,
                              TweenType tweenType = kPerFrame);
TweenCasePtr DOLookAt(Component& component, const Vec3& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DOLookAt2D(Component& component, const Vec3& resultValue,
                        TweenCaseTransfomLookAt2D::LookAtType type, float time, float delay = 0,
                        bool unscaledTime = false, TweenType tweenType = kPerFrame);

// Flights, paths and chases.
TweenCasePtr DOBezierMove(Component& component, const Vec3& resultValue, float upOffset,
                          float rightOffset, float time, float delay = 0, bool unscaledTime = false,
                          TweenType tweenType = kPerFrame);
TweenCasePtr DOBezierFollow(Component& component, Transform& resultValue, float upOffset,
                            float rightOffset, float time, float delay = 0,
                            bool unscaledTime = false, TweenType tweenType = kPerFrame);
TweenCasePtr DoPath(Component& component, std::vector<Vec3> path, float time, float delay = 0,
                    bool unscaledTime = false, TweenType tweenType = kPerFrame);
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
TweenCasePtr DOShake(Component& component, float magnitude, float time, float delay = 0,
                     bool unscaledTime = false, TweenType tweenType = kPerFrame);

// Calls `action(start, result, eased progress)` each step, and with 1 at the end; stops when
// `tweenObject` (if any) is destroyed.
template <class T>
TweenCasePtr DOAction(engine::Object* tweenObject, typename TweenCaseAction<T>::Action action,
                      T startValue, T resultValue, float time, float delay = 0,
                      bool unscaledTime = false, TweenType tweenType = kPerFrame) {
  return Start(TweenCase::Make<TweenCaseAction<T>>(tweenObject, std::move(action),
                                                   std::move(startValue), std::move(resultValue)),
               time, delay, unscaledTime, tweenType);
}

// Kills the tween when there is one still running; false when there was nothing to kill.
bool KillActive(const TweenCasePtr& tweenCase);

}  // namespace TweenExtensions

}  // namespace zorrel::core
