/*
 * Builds tween cases for a component's transform and starts them. A shortcut chooses the case type
 * and hands its result values to StartOn, which swaps the component for its transform; StartCase
 * then constructs the case, and Start writes the timing into it before calling StartTween.
 * Construction therefore comes before timing, and timing before the start. The returned pointer
 * lets the caller chain settings or kill the tween later. Several shortcuts only convert their
 * arguments and forward to another shortcut.
 */
#include "core/tween/TweenExtensions.h"

#include <limits>
#include <utility>

#include "core/tween/Tween.h"
#include "platform/engine/Transform.h"

namespace zorrel::core::TweenExtensions {
namespace {

// The largest finite float, given as the duration where a tween has no end time. Elapsed time will
// not reach it in practice, so such a case has to end by its own condition.
constexpr float kForever = std::numeric_limits<float>::max();

// Shortcuts on a component animate the transform of its object.
template <class Case, class... Args>
TweenCasePtr StartOn(engine::Component& component, TweenTiming timing, Args&&... args) {
  // Callers name Case and let Args be deduced, so forwarding keeps each argument's kind: the
  // vector DoPath moves in stays movable, and a Transform& target stays a reference to that same
  // transform.
  return StartCase<Case>(component.transform(), timing, std::forward<Args>(args)...);
}

}  // namespace

TweenCasePtr Start(TweenCasePtr tweenCase, TweenTiming timing) {
  // All timing fields are written before StartTween, so whatever runs on start already sees the
  // final duration, delay and loop. Values set on the case earlier are overwritten.
  tweenCase->delay = timing.delay;
  // The delay counter goes back to zero, so the whole of timing.delay lies ahead from this start.
  tweenCase->currentDelay = 0;
  tweenCase->duration = timing.time;
  tweenCase->isUnscaled = timing.unscaledTime;
  tweenCase->tweenType = timing.tweenType;
  // Through StartTween, so a case that prepares itself on start (a call on a later frame) does.
  tweenCase->StartTween();
  return tweenCase;
}

// The null test comes first and short-circuits, so a pointer that was never assigned can be
// passed. The caller's pointer is not reset: it still refers to the case after the kill.
bool KillActive(const TweenCasePtr& tweenCase) {
  if (tweenCase == nullptr || !tweenCase->isActive)
    return false;
  tweenCase->Kill();
  return true;
}

TweenCasePtr DOMove(Component& component, const Vec3& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomPosition>(component, timing, resultValue);
}
// Adds no wait of its own; the tween is delayed only when timing.delay is set.
TweenCasePtr DOMoveDelay(Component& component, const Vec3& resultValue, TweenTiming timing) {
  return DOMove(component, resultValue, timing);
}
TweenCasePtr DOMoveX(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomPositionX>(component, timing, resultValue);
}
TweenCasePtr DOMoveY(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomPositionY>(component, timing, resultValue);
}
TweenCasePtr DOMoveZ(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomPositionZ>(component, timing, resultValue);
}
// The target z travels in the y of the vec2: x 3 and z 7 are passed as (3, 7). The height is not
// among the arguments.
TweenCasePtr DOMoveXZ(Component& component, float resultValueX, float resultValueZ,
                      TweenTiming timing) {
  return StartOn<TweenCaseTransfomPositionXZ>(component, timing,
                                              glm::vec2(resultValueX, resultValueZ));
}
TweenCasePtr DOLocalMove(Component& component, const Vec3& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLocalMove>(component, timing, resultValue);
}
TweenCasePtr DOLocalMoveX(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLocalPositionX>(component, timing, resultValue);
}
TweenCasePtr DOLocalMoveY(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLocalPositionY>(component, timing, resultValue);
}
TweenCasePtr DOLocalMoveZ(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLocalPositionZ>(component, timing, resultValue);
}

TweenCasePtr DOScale(Component& component, const Vec3& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomScale>(component, timing, resultValue);
}
// The single value fills all three axes, so 1.2 is passed on as (1.2, 1.2, 1.2). It is the scale
// to end at and is not multiplied by the current one here.
TweenCasePtr DOScale(Component& component, float resultValue, TweenTiming timing) {
  return DOScale(component, Vec3(resultValue), timing);
}
TweenCasePtr DOScaleX(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomScaleX>(component, timing, resultValue);
}
TweenCasePtr DOScaleY(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomScaleY>(component, timing, resultValue);
}
TweenCasePtr DOScaleZ(Component& component, float resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomScaleZ>(component, timing, resultValue);
}

TweenCasePtr DORotate(Component& component, const Quat& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomRotateQuaternion>(component, timing, resultValue);
}
TweenCasePtr DOLocalRotate(Component& component, const Quat& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLocalRotate>(component, timing, resultValue);
}
// The argument type selects the kind of blend: a Vec3 of euler angles comes here, a Quat goes to
// the quaternion overload. Changing the type at a call site therefore changes the path of the
// turn, even when the end orientation is the same.
TweenCasePtr DORotate(Component& component, const Vec3& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomRotateAngle>(component, timing, resultValue);
}
TweenCasePtr DOLocalRotate(Component& component, const Vec3& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLocalRotateAngle>(component, timing, resultValue);
}
// The vector becomes the resultValue of the euler DOLocalRotate, so it holds the local angles to
// end at and not a speed per second.
TweenCasePtr DORotateConstant(Component& component, const Vec3& rotationVector,
                              TweenTiming timing) {
  return DOLocalRotate(component, rotationVector, timing);
}
TweenCasePtr DOLookAt(Component& component, const Vec3& resultValue, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLookAt>(component, timing, resultValue);
}
TweenCasePtr DOLookAt2D(Component& component, const Vec3& resultValue,
                        TweenCaseTransfomLookAt2D::LookAtType type, TweenTiming timing) {
  return StartOn<TweenCaseTransfomLookAt2D>(component, timing, resultValue, type);
}

TweenCasePtr DOBezierMove(Component& component, const Vec3& resultValue, float upOffset,
                          float rightOffset, TweenTiming timing) {
  return StartOn<TweenCaseBezierTransfomPosition>(component, timing, resultValue, upOffset,
                                                  rightOffset);
}
// The end is given as a Transform, where DOBezierMove takes a fixed point. It is passed along by
// reference, so the object itself is handed on and not a copy of its position.
TweenCasePtr DOBezierFollow(Component& component, Transform& resultValue, float upOffset,
                            float rightOffset, TweenTiming timing) {
  return StartOn<TweenCaseBezierTransfomFollow>(component, timing, resultValue, upOffset,
                                                rightOffset);
}
// Taken by value, so a caller can move a path in without a copy or pass one it wants to keep.
TweenCasePtr DoPath(Component& component, std::vector<Vec3> path, TweenTiming timing) {
  return StartOn<TweenCaseTransfomDoPath>(component, timing, std::move(path));
}
// There is no duration parameter because the pace comes from speed. The braces fill TweenTiming in
// its own order: time, delay, unscaledTime, tweenType.
TweenCasePtr DoFollow(Component& component, Transform& target, float speed, float minimumDistance,
                      float delay, bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomFollow>(component, {kForever, delay, unscaledTime, tweenType},
                                          target, speed, minimumDistance);
}

// The tween lasts as long as both phases together: 0.1 and 0.25 give a duration of 0.35. The two
// times are also passed separately, since the sum alone does not tell where the first phase ends.
TweenCasePtr DOPushScale(Component& component, const Vec3& firstScale, const Vec3& secondScale,
                         float firstScaleTime, float secondScaleTime, Ease::Type firstScaleEasing,
                         Ease::Type secondScaleEasing, float delay, bool unscaledTime,
                         TweenType tweenType) {
  return StartOn<TweenCaseTransfomPushScale>(
      component, {firstScaleTime + secondScaleTime, delay, unscaledTime, tweenType}, firstScale,
      secondScale, firstScaleTime, secondScaleTime, firstScaleEasing, secondScaleEasing);
}
// Both scales are widened to Vec3, which selects the overload above, so the call does not come
// back to this one.
TweenCasePtr DOPushScale(Component& component, float firstScale, float secondScale,
                         float firstScaleTime, float secondScaleTime, Ease::Type firstScaleEasing,
                         Ease::Type secondScaleEasing, float delay, bool unscaledTime,
                         TweenType tweenType) {
  return DOPushScale(component, Vec3(firstScale), Vec3(secondScale), firstScaleTime,
                     secondScaleTime, firstScaleEasing, secondScaleEasing, delay, unscaledTime,
                     tweenType);
}
// The time is used twice, as the tween's duration and as an argument of the case, and the two must
// agree. The loop is left out of the braces and falls to TweenTiming's default.
TweenCasePtr DOPingPongScale(Component& component, float minValue, float maxValue, float time,
                             Ease::Type positiveScaleEasing, Ease::Type negativeScaleEasing,
                             float delay, bool unscaledTime) {
  return StartOn<TweenCaseTransfomPingPongScale>(component, {time, delay, unscaledTime}, minValue,
                                                 maxValue, time, positiveScaleEasing,
                                                 negativeScaleEasing);
}
TweenCasePtr DOShake(Component& component, float magnitude, TweenTiming timing) {
  return StartOn<TweenCaseTransfomShake>(component, timing, magnitude);
}

}  // namespace zorrel::core::TweenExtensions
