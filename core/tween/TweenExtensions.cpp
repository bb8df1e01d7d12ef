#include "core/tween/TweenExtensions.h"

#include <limits>
#include <utility>

#include "core/tween/Tween.h"
#include "platform/engine/Transform.h"

namespace zorrel::core::TweenExtensions {
namespace {

constexpr float kForever = std::numeric_limits<float>::max();

// Shortcuts on a component animate the transform of its object.
template <class Case, class... Args>
TweenCasePtr StartOn(engine::Component& component, float time, float delay, bool unscaledTime,
                     TweenType tweenType, Args&&... args) {
  return StartCase<Case>(component.transform(), time, delay, unscaledTime, tweenType,
                         std::forward<Args>(args)...);
}

}  // namespace

TweenCasePtr Start(TweenCasePtr tweenCase, float time, float delay, bool unscaledTime,
                   TweenType tweenType) {
  tweenCase->delay = delay;
  tweenCase->currentDelay = 0;
  tweenCase->duration = time;
  tweenCase->isUnscaled = unscaledTime;
  tweenCase->tweenType = tweenType;
  // Through StartTween, so a case that prepares itself on start (a call on a later frame) does.
  tweenCase->StartTween();
  return tweenCase;
}

bool KillActive(const TweenCasePtr& tweenCase) {
  if (tweenCase == nullptr || !tweenCase->isActive)
    return false;
  tweenCase->Kill();
  return true;
}

TweenCasePtr DOMove(Component& component, const Vec3& resultValue, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomPosition>(component, time, delay, unscaledTime, tweenType,
                                            resultValue);
}
TweenCasePtr DOMoveDelay(Component& component, const Vec3& resultValue, float time, float delay,
                         bool unscaledTime, TweenType tweenType) {
  return DOMove(component, resultValue, time, delay, unscaledTime, tweenType);
}
TweenCasePtr DOMoveX(Component& component, float resultValue, float time, float delay,
                     bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomPositionX>(component, time, delay, unscaledTime, tweenType,
                                             resultValue);
}
TweenCasePtr DOMoveY(Component& component, float resultValue, float time, float delay,
                     bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomPositionY>(component, time, delay, unscaledTime, tweenType,
                                             resultValue);
}
TweenCasePtr DOMoveZ(Component& component, float resultValue, float time, float delay,
                     bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomPositionZ>(component, time, delay, unscaledTime, tweenType,
                                             resultValue);
}
TweenCasePtr DOMoveXZ(Component& component, float resultValueX, float resultValueZ, float time,
                      float delay, bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomPositionXZ>(component, time, delay, unscaledTime, tweenType,
                                              glm::vec2(resultValueX, resultValueZ));
}
TweenCasePtr DOLocalMove(Component& component, const Vec3& resultValue, float time, float delay,
                         bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLocalMove>(component, time, delay, unscaledTime, tweenType,
                                             resultValue);
}
TweenCasePtr DOLocalMoveX(Component& component, float resultValue, float time, float delay,
                          bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLocalPositionX>(component, time, delay, unscaledTime, tweenType,
                                                  resultValue);
}
TweenCasePtr DOLocalMoveY(Component& component, float resultValue, float time, float delay,
                          bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLocalPositionY>(component, time, delay, unscaledTime, tweenType,
                                                  resultValue);
}
TweenCasePtr DOLocalMoveZ(Component& component, float resultValue, float time, float delay,
                          bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLocalPositionZ>(component, time, delay, unscaledTime, tweenType,
                                                  resultValue);
}

TweenCasePtr DOScale(Component& component, const Vec3& resultValue, float time, float delay,
                     bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomScale>(component, time, delay, unscaledTime, tweenType,
                                         resultValue);
}
TweenCasePtr DOScale(Component& component, float resultValue, float time, float delay,
                     bool unscaledTime, TweenType tweenType) {
  return DOScale(component, Vec3(resultValue), time, delay, unscaledTime, tweenType);
}
TweenCasePtr DOScaleX(Component& component, float resultValue, float time, float delay,
                      bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomScaleX>(component, time, delay, unscaledTime, tweenType,
                                          resultValue);
}
TweenCasePtr DOScaleY(Component& component, float resultValue, float time, float delay,
                      bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomScaleY>(component, time, delay, unscaledTime, tweenType,
                                          resultValue);
}
TweenCasePtr DOScaleZ(Component& component, float resultValue, float time, float delay,
                      bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomScaleZ>(component, time, delay, unscaledTime, tweenType,
                                          resultValue);
}

TweenCasePtr DORotate(Component& component, const Quat& resultValue, float time, float delay,
                      bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomRotateQuaternion>(component, time, delay, unscaledTime, tweenType,
                                                    resultValue);
}
TweenCasePtr DOLocalRotate(Component& component, const Quat& resultValue, float time, float delay,
                           bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLocalRotate>(component, time, delay, unscaledTime, tweenType,
                                               resultValue);
}
TweenCasePtr DORotate(Component& component, const Vec3& resultValue, float time, float delay,
                      bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomRotateAngle>(component, time, delay, unscaledTime, tweenType,
                                               resultValue);
}
TweenCasePtr DOLocalRotate(Component& component, const Vec3& resultValue, float time, float delay,
                           bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLocalRotateAngle>(component, time, delay, unscaledTime, tweenType,
                                                    resultValue);
}
TweenCasePtr DORotateConstant(Component& component, const Vec3& rotationVector, float time,
                              float delay, bool unscaledTime, TweenType tweenType) {
  return DOLocalRotate(component, rotationVector, time, delay, unscaledTime, tweenType);
}
TweenCasePtr DOLookAt(Component& component, const Vec3& resultValue, float time, float delay,
                      bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLookAt>(component, time, delay, unscaledTime, tweenType,
                                          resultValue);
}
TweenCasePtr DOLookAt2D(Component& component, const Vec3& resultValue,
                        TweenCaseTransfomLookAt2D::LookAtType type, float time, float delay,
                        bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomLookAt2D>(component, time, delay, unscaledTime, tweenType,
                                            resultValue, type);
}

TweenCasePtr DOBezierMove(Component& component, const Vec3& resultValue, float upOffset,
                          float rightOffset, float time, float delay, bool unscaledTime,
                          TweenType tweenType) {
  return StartOn<TweenCaseBezierTransfomPosition>(component, time, delay, unscaledTime, tweenType,
                                                  resultValue, upOffset, rightOffset);
}
TweenCasePtr DOBezierFollow(Component& component, Transform& resultValue, float upOffset,
                            float rightOffset, float time, float delay, bool unscaledTime,
                            TweenType tweenType) {
  return StartOn<TweenCaseBezierTransfomFollow>(component, time, delay, unscaledTime, tweenType,
                                                resultValue, upOffset, rightOffset);
}
TweenCasePtr DoPath(Component& component, std::vector<Vec3> path, float time, float delay,
                    bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomDoPath>(component, time, delay, unscaledTime, tweenType,
                                          std::move(path));
}
TweenCasePtr DoFollow(Component& component, Transform& target, float speed, float minimumDistance,
                      float delay, bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomFollow>(component, kForever, delay, unscaledTime, tweenType,
                                          target, speed, minimumDistance);
}

TweenCasePtr DOPushScale(Component& component, const Vec3& firstScale, const Vec3& secondScale,
                         float firstScaleTime, float secondScaleTime, Ease::Type firstScaleEasing,
                         Ease::Type secondScaleEasing, float delay, bool unscaledTime,
                         TweenType tweenType) {
  return StartOn<TweenCaseTransfomPushScale>(
      component, firstScaleTime + secondScaleTime, delay, unscaledTime, tweenType, firstScale,
      secondScale, firstScaleTime, secondScaleTime, firstScaleEasing, secondScaleEasing);
}
TweenCasePtr DOPushScale(Component& component, float firstScale, float secondScale,
                         float firstScaleTime, float secondScaleTime, Ease::Type firstScaleEasing,
                         Ease::Type secondScaleEasing, float delay, bool unscaledTime,
                         TweenType tweenType) {
  return DOPushScale(component, Vec3(firstScale), Vec3(secondScale), firstScaleTime,
                     secondScaleTime, firstScaleEasing, secondScaleEasing, delay, unscaledTime,
                     tweenType);
}
TweenCasePtr DOPingPongScale(Component& component, float minValue, float maxValue, float time,
                             Ease::Type positiveScaleEasing, Ease::Type negativeScaleEasing,
                             float delay, bool unscaledTime) {
  return StartOn<TweenCaseTransfomPingPongScale>(component, time, delay, unscaledTime,
                                                 TweenType::PerFrame, minValue, maxValue, time,
                                                 positiveScaleEasing, negativeScaleEasing);
}
TweenCasePtr DOShake(Component& component, float magnitude, float time, float delay,
                     bool unscaledTime, TweenType tweenType) {
  return StartOn<TweenCaseTransfomShake>(component, time, delay, unscaledTime, tweenType,
                                         magnitude);
}

}  // namespace zorrel::core::TweenExtensions
