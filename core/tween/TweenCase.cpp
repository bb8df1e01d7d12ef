/*
 * Chained setters and end-of-life steps of a tween case. The setters only change fields and return
 * the shared handle, so calls can be strung together until StartTween hands the case to the
 * engine. Complete merely marks the end, whereas Kill runs the kill callback inside the call.
 */
#include "core/tween/TweenCase.h"

#include "core/tween/EasingCurve.h"
#include "core/tween/Tween.h"

namespace zorrel::core {

TweenCasePtr TweenCase::StartTween() {
  TweenCasePtr self = Self();
  if (self != nullptr)
    Tween::AddTween(self, tweenType);
  return self;
}

TweenCasePtr TweenCase::SetEasing(Ease::Type ease) {
  easeFunction = &Ease::GetFunction(ease);
  ownedEasing_.reset();
  return Self();
}

TweenCasePtr TweenCase::SetCurveEasing(const animation::AnimationCurve& curve) {
  auto easing = std::make_unique<AnimationCurveEasingFunction>(curve);
  // Repointed before the assignment below frees any earlier owned curve, so easeFunction does not
  // dangle.
  easeFunction = easing.get();
  ownedEasing_ = std::move(easing);
  return Self();
}

TweenCasePtr TweenCase::SetCustomEasing(const Ease::IEasingFunction* easing) {
  if (easing != nullptr) {
    easeFunction = easing;
    ownedEasing_.reset();
  }
  return Self();
}

void CombineCallbacks(TweenCallback& into, TweenCallback callback) {
  // Calling an empty std::function throws, so neither half of a combined pair may be empty.
  if (!callback)
    return;
  if (!into) {
    into = std::move(callback);
    return;
  }
  into = [first = std::move(into), second = std::move(callback)] {
    first();
    second();
  };
}

TweenCasePtr TweenCase::OnComplete(TweenCallback callback) {
  CombineCallbacks(onCompleteCallback, std::move(callback));
  return Self();
}

TweenCasePtr TweenCase::OnKill(TweenCallback callback) {
  CombineCallbacks(onKillCallback, std::move(callback));
  return Self();
}

// Progress is a fraction and is kept: at state 0.5, a new time of 4 leaves 2 seconds.
TweenCasePtr TweenCase::SetTime(float time) {
  duration = time;
  return Self();
}

TweenCasePtr TweenCase::SetDelay(float newDelay) {
  delay = newDelay;
  currentDelay = 0;
  return Self();
}

TweenCasePtr TweenCase::SetUnscaledMode(bool unscaled) {
  isUnscaled = unscaled;
  return Self();
}

TweenCasePtr TweenCase::SetType(TweenType type) {
  tweenType = type;
  return Self();
}

TweenCasePtr TweenCase::SetLifetime(CancellationToken lifetime) {
  lifetime_ = std::move(lifetime);
  return Self();
}

TweenCasePtr TweenCase::Pause() {
  isPaused = true;
  return Self();
}

TweenCasePtr TweenCase::Resume() {
  isPaused = false;
  return Self();
}

TweenCasePtr TweenCase::Complete() {
  isPaused = false;
  state = 1;
  isCompleted = true;
  return Self();
}

TweenCasePtr TweenCase::Kill() {
  MarkKilled();
  return Self();
}

void TweenCase::MarkKilled() {
  if (isKilling)
    return;
  isActive = false;
  if (engine_ != nullptr)
    engine_->MarkForKilling(*this);
  isKilling = true;
  if (onKillCallback) {
    // Moved out so it runs once and its captures are released afterwards. isKilling is already
    // set, so a Kill from inside the callback returns at once.
    TweenCallback callback = std::move(onKillCallback);
    onKillCallback = nullptr;
    callback();
  }
}

}  // namespace zorrel::core
